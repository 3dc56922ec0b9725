/*
 * Turns script text into a list of steps, stopping at the first bad line. LoadInputScript reads
 * the file and hands its text to ParseInputScript, which cuts it into lines, has Tokenize split
 * each into tokens and lets ParseLine fill one ScriptStep per line that has tokens. ParseLine
 * walks them through a LineReader, whose cursor and problem text its parsing methods share.
 * Failure travels upward as false plus a reason, to which ParseInputScript adds file and line
 * number. Object paths are checked for form here but kept as text.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Decimal.h"
#include "engine/platform/Files.h"

namespace quill {

// Cuts at each slash and peels an optional index off the part: "Card[1]" gives name "Card" with
// index 1, and "[0]" gives an empty name with index 0. On false, out may still hold the parts
// before the bad one.
bool SplitScriptPath(std::string_view path, std::vector<ScriptPathPart>& out, std::string& why) {
    out.clear();
    if (path.empty()) {
        why = "an empty object path";
        return false;
    }
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        ScriptPathPart p;
        size_t open = part.find('[');
        if (open != std::string_view::npos) {
            std::string_view digits = part.substr(open + 1);
            bool closed = !digits.empty() && digits.back() == ']';
            if (closed) digits.remove_suffix(1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p.index);
            // from_chars leaves p.index at -1 when it reads nothing, and the end test refuses
            // leftovers: "B[1][2]" hands it "1][2", it stops at the first bracket, and the part
            // fails.
            if (!closed || digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || p.index < 0) {
                why = fmt::format("\"{}\" in {}: an index is written [0], [1], ... at the end of a name", part, path);
                return false;
            }
            part = part.substr(0, open);
        }
        p.name = std::string(part);
        // Empty parts come from a leading, doubled or trailing slash; "A/" leaves an empty last
        // part and is refused here.
        if (p.name.empty() && p.index < 0) {
            why = fmt::format("\"{}\" is no object path (names joined by single /)", path);
            return false;
        }
        out.push_back(std::move(p));
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string ScriptError::ToString() const {
    if (line <= 0) return fmt::format("{}: {}", file, message);
    return fmt::format("{}:{}: {}", file, line, message);
}

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits on blanks; "..." keeps blanks in one token; # starts a comment outside quotes.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& problem) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A bare token also ends at # or a quote, so "tap A#b" reads as tap, A and a comment, and
        // a name containing # has to be quoted.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                problem = "a quoted path has no closing \"";
                return false;
            }
            t.text = std::string(line.substr(i + 1, close - i - 1));
            // The quotes are dropped but remembered, so that a quoted "to" or number is not taken
            // for a keyword or a coordinate.
            t.quoted = true;
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#' && line[end] != '"') ++end;
            t.text = std::string(line.substr(i, end - i));
            i = end;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool ReadNumber(const Token& t, float& v) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    // from_chars for floats rejects a leading '+', as we want; strtod would read "inf" and "0x1p3".
    for (const char* p = b; p != e; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == '-')) return false;
    double d = 0;
    auto [end, ec] = Decimal::Read(b, e, d);
    // The character filter lets "1-2" and "1.2.3" through; they fail because reading stops before
    // the end of the token. v is written only on success.
    if (ec != std::errc() || end != e || !std::isfinite(d)) return false;
    v = static_cast<float>(d);
    return true;
}

// Decides by the first character alone whether a place is a coordinate or a path: "12abc" is
// reported as a bad number, and a path starting with a digit, minus or dot needs quotes.
bool LooksNumeric(const Token& t) {
    if (t.quoted || t.text.empty()) return false;
    char c = t.text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool ReadFrames(const Token& t, int& v) {
    if (t.quoted) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    // Parsed wider than int so the range test sees the real value before the narrowing cast; a
    // number too big even for long long comes back in ec.
    long long n = 0;
    auto [end, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || end != e || n < 1 || n > kMaxScriptFrames) return false;
    v = static_cast<int>(n);
    return true;
}

// Cursor over one line's tokens. It holds a reference to the vector, which must outlive it, and
// Peek and Next index without a check, so AtEnd has to be tested first.
class LineReader {
public:
    LineReader(const std::vector<Token>& tokens, Vector2 reference) : t_(tokens), reference_(reference) {}

    bool AtEnd() const { return i_ >= t_.size(); }
    const Token& Peek() const { return t_[i_]; }
    const Token& Next() { return t_[i_++]; }
    const std::string& problem() const { return problem_; }

    bool Fail(std::string why) {
        problem_ = std::move(why);
        return false;
    }

    // X Y in reference pixels, or one object path.
    bool Place(const std::string& command, ScriptPlace& out) {
        if (AtEnd()) return Fail(command + " needs a place: X Y in reference pixels, or an object path");
        const Token& first = Next();
        if (!LooksNumeric(first)) {
            out.isPath = true;
            out.path = first.text;
            std::vector<ScriptPathPart> parts;
            std::string why;
            if (!SplitScriptPath(out.path, parts, why)) return Fail(command + ": " + why);
            return true;
        }
        float x = 0, y = 0;
        if (!ReadNumber(first, x)) return Fail(fmt::format("{}: \"{}\" is not a number", command, first.text));
        if (AtEnd()) return Fail(fmt::format("{}: {} needs a y after it", command, first.text));
        const Token& second = Next();
        if (!ReadNumber(second, y)) return Fail(fmt::format("{}: \"{}\" is not a number", command, second.text));
        // Both edges count as inside: with a 1080 × 1920 reference, "1080 1920" passes and "1081
        // 0" fails.
        if (x < 0 || x > reference_.x || y < 0 || y > reference_.y)
            return Fail(fmt::format("{}: {} {} lies outside the {} × {} reference", command, first.text, second.text,
                                    reference_.x, reference_.y));
        out.isPath = false;
        out.position = {x, y};
        return true;
    }

    // "KEYWORD N" at the end of a line, if present.
    bool OptionalFrames(const std::string& command, const char* keyword, int& frames) {
        // With nothing left, frames keeps the default the caller put there.
        if (AtEnd()) return true;
        const Token& k = Next();
        if (k.quoted || k.text != keyword) return Fail(fmt::format("{}: unexpected \"{}\" (expected {} N or the end of the line)", command, k.text, keyword));
        if (AtEnd()) return Fail(fmt::format("{}: {} needs a number of frames", command, keyword));
        const Token& n = Next();
        if (!ReadFrames(n, frames))
            return Fail(fmt::format("{}: {} wants a whole number of frames from 1 to {}, not \"{}\"", command, keyword,
                                    kMaxScriptFrames, n.text));
        return true;
    }

    bool End(const std::string& command) {
        if (AtEnd()) return true;
        return Fail(fmt::format("{}: unexpected \"{}\" at the end of the line", command, Peek().text));
    }

private:
    const std::vector<Token>& t_;
    Vector2 reference_;
    size_t i_ = 0;
    std::string problem_;
};

// Needs at least one token, since the head is taken without an AtEnd test. Readers joined with &&
// stop at the first failure, so the reason kept is that of the first problem on the line. problem
// is written only on false.
bool ParseLine(const std::vector<Token>& tokens, Vector2 reference, ScriptStep& step, std::string& problem) {
    LineReader r(tokens, reference);
    const Token& head = r.Next();
    const std::string& cmd = head.text;
    bool ok = false;
    if (head.quoted) {
        ok = r.Fail("a line starts with a command, not a quoted path");
    } else if (cmd == "tap" || cmd == "press" || cmd == "move") {
        step.kind = cmd == "tap" ? ScriptStep::Kind::Tap : cmd == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Move;
        ok = r.Place(cmd, step.at) && r.End(cmd);
    } else if (cmd == "release") {
        step.kind = ScriptStep::Kind::Release;
        // Settled before Place moves the cursor, since afterwards the end of the line would not
        // tell whether a place was given.
        step.hasPlace = !r.AtEnd();
        ok = (!step.hasPlace || r.Place(cmd, step.at)) && r.End(cmd);
    } else if (cmd == "drag") {
        step.kind = ScriptStep::Kind::Drag;
        step.frames = kDefaultDragFrames;
        ok = r.Place(cmd, step.at);
        if (ok) {
            // In "drag 100 200 to A/B frames 5" the first Place takes two tokens and leaves the
            // cursor on the keyword, which must be there unquoted.
            if (r.AtEnd() || r.Peek().quoted || r.Peek().text != "to")
                ok = r.Fail("drag: write it as \"drag FROM to TO\"");
            else r.Next();
        }
        ok = ok && r.Place(cmd, step.to) && r.OptionalFrames(cmd, "frames", step.frames);
    } else if (cmd == "back") {
        step.kind = ScriptStep::Kind::Back;
        ok = r.End(cmd);
    } else if (cmd == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (r.AtEnd()) ok = r.Fail("wait needs a number of frames");
        else if (const Token& n = r.Next(); !ReadFrames(n, step.frames))
            ok = r.Fail(fmt::format("wait wants a whole number of frames from 1 to {}, not \"{}\"", kMaxScriptFrames, n.text));
        else ok = r.End(cmd);
    } else if (cmd == "wait-until") {
        step.kind = ScriptStep::Kind::WaitUntil;
        step.frames = kDefaultWaitUntilFrames;
        if (r.AtEnd() || r.Peek().quoted) {
            ok = r.Fail("wait-until needs a condition, e.g. \"wait-until active Canvas/ChoosePanel\"");
        } else {
            step.condition = r.Next().text;
            if (r.AtEnd()) ok = r.Fail(fmt::format("wait-until {} needs what to wait for after it", step.condition));
            else {
                step.argument = r.Next().text;
                ok = r.OptionalFrames(cmd, "within", step.frames);
            }
        }
    } else {
        ok = r.Fail(fmt::format("unknown command \"{}\" (tap, press, move, release, drag, back, wait, wait-until)", cmd));
    }
    if (!ok) problem = r.problem();
    return ok;
}

}  // namespace

bool ParseInputScript(std::string_view text, const std::string& file, InputScript& out, ScriptError& error,
                      Vector2 reference) {
    out = InputScript{};
    out.file = file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // an editor's byte-order mark
    int lineNo = 0;
    // The lineNo test lets empty text pass through once, giving a script without steps and not an
    // error. A final newline leaves text empty and so adds no extra line.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) {
            error = {file, lineNo, "a NUL byte: this is not a text file"};
            return false;
        }
        std::vector<Token> tokens;
        std::string problem;
        if (!Tokenize(line, tokens, problem)) {
            error = {file, lineNo, problem};
            return false;
        }
        // Blank and comment lines are skipped after lineNo has counted them, so steps and errors
        // keep the file's numbering.
        if (tokens.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        if (!ParseLine(tokens, reference, step, problem)) {
            error = {file, lineNo, problem};
            return false;
        }
        // If a later line fails, the steps read so far stay in out; only a true result means the
        // list is complete.
        out.steps.push_back(std::move(step));
    }
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, ScriptError& error, Vector2 reference) {
    std::string text;
    if (Files::DirectoryExists(path) || !Files::ReadAllText(path, text)) {
        error = {path, 0, "cannot read the input script"};
        return false;
    }
    return ParseInputScript(text, path, out, error, reference);
}

}  // namespace quill
