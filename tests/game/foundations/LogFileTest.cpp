/*
 * Follows a message from Debuger or the engine log into Log.txt: the banner, the time stamp, the
 * padding, the switches that hold a line back, and the previous run's file. LogManager's state is
 * static, so the fixture closes it around each test and points the data path at a temporary
 * directory. A test then calls Init, logs, and reads the file back. The last test covers the text
 * formatting helper alone.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/LogManager.h"
#include "game/foundations/TextFormat.h"
#include "tests/support/EngineTest.h"

namespace {

class LogFile : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedDataPath = quill::Paths::PersistentDataPath();
        dir = quill::test::MakeTempDir("logfile");
        quill::Paths::SetPersistentDataPath(dir);
        // Init on an open log carries on with the same file, so whatever an earlier test left open
        // has to be closed for the next Init to start a new one.
        LogManager::Close();
    }
    // The log is closed while the path still points at the temporary directory. DebugEnable is
    // restored here and not only in the test that clears it, because a failed ASSERT leaves a test
    // early.
    void TearDown() override {
        LogManager::Close();
        Debuger::DebugEnable = true;
        quill::Paths::SetPersistentDataPath(savedDataPath);
        EngineTest::TearDown();
    }
    // A file that cannot be read gives no lines, so the size checks in the tests fail before an
    // index goes out of range. Blank lines are kept and counted.
    std::vector<std::string> FileLines() const {
        std::string text;
        if (!quill::Files::ReadAllText(LogManager::FilePath(), text)) return {};
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string savedDataPath, dir;
};

// Month, day and hour may have one digit, minutes and seconds have two. It is a pattern because
// the stamp comes from the real clock.
const std::string kDate = R"(\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}:\d{2})";

TEST_F(LogFile, BannerThenStampedLinesWithTheTwelveWideField) {
    LogManager::Init(true, true, 1);
    EXPECT_EQ(LogManager::FilePath(), dir + "/Log.txt");
    quill::Time::Advance(3.25);
    Debuger::Log("走到了终点");
    quill::Time::Advance(10);
    Debuger::LogWarning("warn");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(kDate + " : QuillstoneGame Log!"))) << lines[0];
    // The seconds and their closing bracket share a field of twelve: "3.25)" has five characters
    // and gets seven spaces, "13.25)" has six and gets six. One more space belongs to the " : "
    // that follows.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(kDate + R"(\(3\.25\)        : 走到了终点)"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(kDate + R"(\(13\.25\)       : warn)"))) << lines[2];
}

TEST_F(LogFile, AnErrorTakesTwoLines) {
    LogManager::Init(true, true, 1);
    Debuger::LogError("没有BaseHex : 3");
    quill::Log::Write(quill::LogType::Exception, "bad");
    auto lines = FileLines();
    // The banner plus two lines for each of the two errors. The second line of a pair carries the
    // stamp and no text.
    ASSERT_EQ(lines.size(), 5u);
    // "0)" padded to twelve characters.
    const std::string stamp = kDate + R"(\(0\))" + std::string(10, ' ') + " : ";
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "Error : 没有BaseHex : 3"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(stamp))) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(stamp + "Exception : bad"))) << lines[3];
}

TEST_F(LogFile, ASecondInitNeitherEmptiesTheFileNorCopiesTwice) {
    LogManager::Init(true, true, 1);
    Debuger::Log("first");
    LogManager::Init(true, false, 2);
    Debuger::Log("second");
    auto lines = FileLines();
    // Banner, first, second. A file started afresh would have lost "first", and a second listener
    // on the log would have written "second" twice.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(" : first"), std::string::npos);
    EXPECT_NE(lines[2].find(" : second"), std::string::npos);
}

TEST_F(LogFile, ANewRunKeepsThePreviousRunsLogBesideIt) {
    LogManager::Init(true, true, 1);
    Debuger::Log("run one");
    LogManager::Close();  // the program ends
    LogManager::Init(true, true, 1);
    Debuger::Log("run two");
    LogManager::Close();
    // The old file is moved aside when the next run starts, so this third Init puts run two where
    // run one was.
    LogManager::Init(true, true, 1);
    Debuger::Log("run three");

    EXPECT_EQ(LogManager::PreviousFilePath(), dir + "/Log.prev.txt");
    std::string prev, now;
    ASSERT_TRUE(quill::Files::ReadAllText(dir + "/Log.prev.txt", prev));
    ASSERT_TRUE(quill::Files::ReadAllText(dir + "/Log.txt", now));
    // Only the last run is kept: an older one is replaced, never appended to.
    EXPECT_EQ(prev.find("run one"), std::string::npos);
    EXPECT_NE(prev.find("run two"), std::string::npos);
    EXPECT_EQ(now.find("run two"), std::string::npos);
    EXPECT_NE(now.find("run three"), std::string::npos);
    EXPECT_EQ(now.rfind("QuillstoneGame Log!"), now.find("QuillstoneGame Log!"));
}

TEST_F(LogFile, SwitchesAndLinesBeforeTheFileExists) {
    LogManager::Init(false, true, 1);
    Debuger::Log("not copied");
    EXPECT_FALSE(quill::Files::Exists(LogManager::FilePath()));
    // With its first switch off, Init neither creates the file nor counts as done, which is why
    // the later Init can still open one.
    EXPECT_FALSE(LogManager::IsInitialised());

    // Given straight to the file log, a line waits until there is a file to append to.
    LogManager::LogToFile("early");
    EXPECT_FALSE(quill::Files::Exists(LogManager::FilePath()));
    LogManager::Init(true, true, 1);
    Debuger::DebugEnable = false;
    Debuger::Log("muted");
    Debuger::LogError("muted");
    Debuger::LogFormat("muted {0}", 1);
    // The switch stops a message before it reaches the engine log, errors included, so it is
    // missing there as well as in the file.
    EXPECT_EQ(CountLog("muted"), 0);
    Debuger::DebugEnable = true;
    Debuger::LogFormat("{0}-{1}", "late", 2);
    auto lines = FileLines();
    // Banner, "early" and "late-2". The waiting line is written after the banner, while "not
    // copied" was not kept for later.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(" : early"), std::string::npos);
    EXPECT_NE(lines[2].find(" : late-2"), std::string::npos);
}

// A negative width pads on the right and a positive one on the left. An item whose index has no
// argument, or is no number, stays in the text as written, as does a brace left open. Counted in
// bytes, the two Chinese characters would already exceed the width of 4 and get no padding.
TEST(CompositeFormat, ItemsAlignmentAndBraces) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* want;
    } cases[] = {
        {"{0,-12}|", {"3.25)"}, "3.25)       |"},
        {"{0,4}|", {"7"}, "   7|"},
        {"{0,-4}|", {"训练"}, "训练  |"},  // pads by characters, not bytes
        {"{1} : {0}/{2}", {"3", "训练营", "5"}, "训练营 : 3/5"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"{3} {x}", {"a"}, "{3} {x}"},
        {"open {0", {"a"}, "open {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.format, c.args), c.want) << c.format;
    EXPECT_EQ(TextFormat::ToText(3.25f), "3.25");
    EXPECT_EQ(TextFormat::ToText(0.1f), "0.1");
    EXPECT_EQ(TextFormat::ToText(HexDir::RightUp), "RightUp");
    // A value without a name falls back to its number.
    EXPECT_EQ(TextFormat::ToText(static_cast<HexDir>(42)), "42");
}

}  // namespace
