// The pointer script reader: what a well-formed script turns into, and a clear file:line for
// every way a line can be wrong, found before anything is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/input/InputScript.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScriptReader, ReadsEveryCommandWithItsLineAndDefaults) {
    const char* text =
        "\xEF\xBB\xBF# a bug report, replayed\r\n"
        "\n"
        "tap 540 1700   # the action button\r\n"
        "tap Canvas/BottomArea/BtnBeginAction\n"
        "press \"Canvas/Main Camera/Pin\"\n"
        "move 10.5 20\n"
        "release\n"
        "release 0 1920\n"
        "drag Canvas/Hand/Card(Clone)[1] to 300 900\n"
        "drag 1080 0 to Canvas/Slot1 frames 3\n"
        "wait 30\n"
        "wait-until round Planning\n"
        "wait-until active Canvas/ChoosePanel within 90\n"
        "back\n";
    InputScript s;
    ScriptError e;
    ASSERT_TRUE(ParseInputScript(text, "bug.txt", s, e)) << e.ToString();
    ASSERT_EQ(s.steps.size(), 12u);
    std::vector<int> lines;
    for (const auto& st : s.steps) lines.push_back(st.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    EXPECT_EQ(s.steps[0].kind, Kind::Tap);
    EXPECT_FALSE(s.steps[0].at.isPath);
    EXPECT_EQ(s.steps[0].at.position, (Vector2{540, 1700}));
    EXPECT_TRUE(s.steps[1].at.isPath);
    EXPECT_EQ(s.steps[1].at.path, "Canvas/BottomArea/BtnBeginAction");
    EXPECT_EQ(s.steps[2].kind, Kind::Press);
    EXPECT_EQ(s.steps[2].at.path, "Canvas/Main Camera/Pin");
    EXPECT_EQ(s.steps[3].at.position, (Vector2{10.5f, 20}));
    EXPECT_EQ(s.steps[4].kind, Kind::Release);
    EXPECT_FALSE(s.steps[4].hasPlace);
    EXPECT_TRUE(s.steps[5].hasPlace);
    EXPECT_EQ(s.steps[5].at.position, (Vector2{0, 1920}));  // the reference's edges are on it

    EXPECT_EQ(s.steps[6].kind, Kind::Drag);
    EXPECT_EQ(s.steps[6].at.path, "Canvas/Hand/Card(Clone)[1]");
    // A step keeps its path as written, index included; SplitScriptPath is the separate stage that
    // breaks it up. Here "Card(Clone)[1]" becomes name "Card(Clone)" with index 1, a bare "[0]"
    // becomes an empty name with index 0, and a part with no index, such as "Canvas", gets -1.
    // Round brackets are plain characters of the name.
    std::vector<ScriptPathPart> parts;
    std::string why;
    ASSERT_TRUE(SplitScriptPath("Canvas/Hand/Card(Clone)[1]/[0]", parts, why)) << why;
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2].name, "Card(Clone)");
    EXPECT_EQ(parts[2].index, 1);
    EXPECT_EQ(parts[3].name, "");
    EXPECT_EQ(parts[3].index, 0);
    EXPECT_EQ(parts[0].index, -1);
    EXPECT_EQ(s.steps[6].to.position, (Vector2{300, 900}));
    // Without a frames clause the step carries the default, so whoever plays it need not know
    // whether the script gave one.
    EXPECT_EQ(s.steps[6].frames, kDefaultDragFrames);
    EXPECT_EQ(s.steps[7].to.path, "Canvas/Slot1");
    EXPECT_EQ(s.steps[7].frames, 3);

    EXPECT_EQ(s.steps[8].kind, Kind::Wait);
    EXPECT_EQ(s.steps[8].frames, 30);
    EXPECT_EQ(s.steps[9].kind, Kind::WaitUntil);
    EXPECT_EQ(s.steps[9].condition, "round");
    EXPECT_EQ(s.steps[9].argument, "Planning");
    EXPECT_EQ(s.steps[9].frames, kDefaultWaitUntilFrames);
    // The path of an active condition is stored in argument, the same field that holds "Planning"
    // for round, and not in a place.
    EXPECT_EQ(s.steps[10].argument, "Canvas/ChoosePanel");
    EXPECT_EQ(s.steps[10].frames, 90);
    EXPECT_EQ(s.steps[11].kind, Kind::Back);
}

TEST(InputScriptReader, AnEmptyOrCommentOnlyScriptHasNoSteps) {
    // The last text is a byte order mark with nothing after it, which must count as empty and not
    // as an unknown command.
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", "\xEF\xBB\xBF"}) {
        InputScript s;
        ScriptError e;
        EXPECT_TRUE(ParseInputScript(text, "f", s, e)) << e.ToString();
        EXPECT_TRUE(s.steps.empty());
    }
}

// Each text is refused, and the error must carry the line at fault, a telling piece of the message
// and the "bug.txt:N: " prefix. The message is matched by fragment, so its wording can grow around
// the fragment without breaking a case.
TEST(InputScriptReader, AMalformedLineIsNamedWithWhatIsWrong) {
    struct Case {
        // A view with its own length, because the last case holds a NUL. "tap 1 2\n\0" is 9
        // characters; read as a plain C string it would end after the newline and be a valid
        // script.
        std::string_view text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"wait 1\ntapp 1 2", 2, "unknown command \"tapp\""},
        {"tap", 1, "tap needs a place"},
        {"tap 100", 1, "100 needs a y after it"},
        {"tap 100 abc", 1, "\"abc\" is not a number"},
        {"tap 1e3 5", 1, "\"1e3\" is not a number"},
        {"tap nan 5", 1, "unexpected \"5\""},  // a name, then a stray token
        {"tap 1081 5", 1, "outside the 1080 × 1920 reference"},
        {"move 5 -1", 1, "outside the 1080 × 1920 reference"},
        {"tap 1 2 3", 1, "unexpected \"3\" at the end of the line"},
        {"back now", 1, "unexpected \"now\" at the end of the line"},
        {"tap /Canvas", 1, "is no object path"},
        {"tap Canvas//Slot", 1, "is no object path"},
        {"tap \"Canvas/Main Camera", 1, "no closing \""},
        {"tap Canvas/Hand/Card[x]", 1, "an index is written [0], [1]"},
        {"tap Canvas/Hand/Card[1", 1, "an index is written [0], [1]"},
        {"tap Canvas/Hand/[]", 1, "an index is written [0], [1]"},
        {"drag Canvas/Hand/[0] to Canvas/Slot[-1]", 1, "an index is written [0], [1]"},
        {"\"tap\" 1 2", 1, "starts with a command"},
        {"drag 1 2 3 4", 1, "drag FROM to TO"},
        {"drag 1 2 to", 1, "drag needs a place"},
        {"drag 1 2 to 3 4 steps 5", 1, "expected frames N"},
        {"drag 1 2 to 3 4 frames 0", 1, "whole number of frames from 1"},
        {"wait", 1, "wait needs a number of frames"},
        {"wait -3", 1, "not \"-3\""},
        {"wait 2.5", 1, "not \"2.5\""},
        {"wait 99999999999", 1, "from 1 to 1000000"},
        {"wait 5 more", 1, "unexpected \"more\""},
        {"wait-until", 1, "needs a condition"},
        {"wait-until round", 1, "needs what to wait for"},
        {"wait-until round Planning within", 1, "within needs a number"},
        {"wait-until round Planning for 5", 1, "expected within N"},
        {std::string_view("tap 1 2\n\0", 9), 2, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        InputScript s;
        ScriptError e;
        EXPECT_FALSE(ParseInputScript(c.text, "bug.txt", s, e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
        // rfind with start position 0 can match at index 0 and nowhere else, so this is a
        // starts-with check.
        EXPECT_EQ(e.ToString().rfind("bug.txt:" + std::to_string(c.line) + ": ", 0), 0u) << e.ToString();
    }
}

// Scrambled scripts, as a fuzzer would make them: the reader never reads past its text and
// either names a line of the text or returns only steps that can be played.
TEST(InputScriptReader, ScrambledTextIsReadOrRefusedNeverMisread) {
    // "#" and "" are in the list so that some lines become comments, stay blank, or begin with
    // what should have been an argument.
    const std::string_view commands[] = {"tap", "press", "move", "release", "drag", "wait", "wait-until", "#", ""};
    // Order matters: the generator below picks by position, and entries 11 to 22 ("0" to
    // "Canvas/A") are its plausible ones. Adding an entry before "0" shifts that slice. The NUL
    // needs its explicit length of 1, or the view would be empty.
    const std::string_view args[] = {"to", "frames", "within", "active", "round", "\"", "\"A B\"", "#", "\t", "\r",
                                     std::string_view("\0", 1), "0", "1", "7", "-1", "12.5", "1080", "1921", "1e9",
                                     "99999999999999999999", ".", "-", "Canvas/A", "/", "A//B", "\xEF\xBB\xBF", "\xff"};
    uint32_t seed = 12345;
    // A linear congruential generator on wrapping 32-bit arithmetic, so every run makes the same
    // scripts. The low bits of such a generator repeat after short cycles, hence the shift that
    // throws away the lowest eight.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    int read = 0, steps = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        int lines = 1 + static_cast<int>(next() % 4);
        for (int l = 0; l < lines; ++l) {
            // The break goes between lines and not after the last, so the text has exactly as many
            // lines as were drawn, which the line checks below rely on. A lone "\r" among the
            // arguments must not count as a line end, or a reported line could exceed that number.
            if (l) text += next() % 4 ? "\n" : "\r\n";
            text += commands[next() % std::size(commands)];
            // Mostly plausible arguments, sometimes none or too many.
            for (uint32_t n = next() % 6; n > 0; --n) {
                text += ' ';
                // Two draws in three take a number or simple path from the plausible slice; the
                // rest take any entry, including quotes, the NUL and the broken byte.
                text += next() % 3 ? args[11 + next() % 12] : args[next() % std::size(args)];
            }
        }
        InputScript s;
        ScriptError e;
        if (!ParseInputScript(text, "fuzz", s, e)) {
            EXPECT_GE(e.line, 1) << text;
            EXPECT_LE(e.line, lines) << text;
            EXPECT_FALSE(e.message.empty()) << text;
            continue;
        }
        ++read;
        steps += static_cast<int>(s.steps.size());
        for (const ScriptStep& st : s.steps) {
            EXPECT_GE(st.line, 1);
            EXPECT_LE(st.line, lines);
            // Both places are checked on every step, even on a wait that has none. A place the
            // script did not write must therefore keep a default that is no path and lies inside
            // the reference.
            for (const ScriptPlace* p : {&st.at, &st.to}) {
                if (p->isPath) {
                    EXPECT_FALSE(p->path.empty()) << text;
                } else {
                    EXPECT_TRUE(p->position.x >= 0 && p->position.x <= 1080) << text;
                    EXPECT_TRUE(p->position.y >= 0 && p->position.y <= 1920) << text;
                }
            }
            // Frames are checked just for the kinds that last or time out; a tap or move makes no
            // promise about the field.
            if (st.kind == Kind::Wait || st.kind == Kind::Drag || st.kind == Kind::WaitUntil) {
                EXPECT_TRUE(st.frames >= 1 && st.frames <= kMaxScriptFrames) << text;
            }
        }
    }
    // The scrambling must still reach the reading side often enough to mean something.
    EXPECT_GT(read, 100);
    // A script of nothing but comments or blanks counts as read yet adds no step, so the steps
    // need a floor of their own.
    EXPECT_GT(steps, 50);
}

TEST(InputScriptReader, AFileThatCannotBeReadIsNamed) {
    InputScript s;
    ScriptError e;
    std::string dir = test::MakeTempDir("script");
    // The failure concerns the whole file, so the text is "path: message" with no line number
    // between them.
    EXPECT_FALSE(LoadInputScript(dir + "/none.txt", s, e));
    EXPECT_EQ(e.ToString(), dir + "/none.txt: cannot read the input script");
    // On some systems a folder can be opened like a file and fails only when read, so a successful
    // open is not enough for the loader to go on.
    EXPECT_FALSE(LoadInputScript(dir, s, e)) << "a folder";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the load below. The script and error objects are the ones the two failed loads used,
    // so a later success must not be spoilt by them.
    std::ofstream(dir + "/ok.txt") << "wait 2\n";
    EXPECT_TRUE(LoadInputScript(dir + "/ok.txt", s, e)) << e.ToString();
    EXPECT_EQ(s.file, dir + "/ok.txt");
    EXPECT_EQ(s.steps.size(), 1u);
}

}  // namespace
}  // namespace quill
