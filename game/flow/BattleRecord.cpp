/*
 * Turns a battle record into text and back, and works out the content version a record carries.
 * Parse reads line by line and gives up at the first fault, so in a record it accepts the
 * decisions run forward, their scenes are already named and their verbs have the right number of
 * values. Format writes lines in an order that Parse takes back. ContentVersion hashes the text
 * files of the content folder and keeps the result until the folder changes.
 */
#include "game/flow/BattleRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/platform/Files.h"

namespace BattleRecord {

namespace {
constexpr const char* kMagic = "quillstone-record";

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "7x" is refused because the stop is not the end of the text. The range is checked in long long
// before the cast, so the limits passed in must fit T. On failure out keeps its old value.
template <typename T>
bool Whole(const std::string& text, T& out, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = static_cast<T>(v);
    return true;
}

// strtod also takes "inf" and "nan", hence the finite test. Unlike Whole, this overwrites out even
// when it returns false.
bool Seconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out < 1e9;
}

// A new verb needs an entry here, or Parse refuses its lines, and a branch in
// BattleReplayer::Apply, which does nothing for a verb it has no branch for.
const std::map<std::string, int>& Verbs() {
    static const std::map<std::string, int> verbs{{"slot", 3}, {"unslot", 2}, {"dir", 2},     {"act", 0},  {"take", 1},
                                                  {"buy", 1},  {"remove", 1}, {"upgrade", 1}, {"close", 0}};
    return verbs;
}

// Matched exactly, case included. The replayer finds the direction again by comparing with
// ToString, and a name that ToString does not produce ends up as None there.
const char* const kDirs[] = {"None", "LeftUp", "Up", "LeftDown", "RightDown", "RightUp", "Down"};

// What is wrong with a decision's values, or nothing.
std::string CheckArgs(const Decision& d) {
    auto index = [](const std::string& s, int hi) {
        int v = 0;
        return Whole(s, v, 0, hi);
    };
    // Indexes args without testing its size, so the number of values has to be checked first, as
    // Parse does. Card ids pass unchecked, since only the running battle knows which cards are on
    // offer.
    if (d.verb == "slot") {
        if (!index(d.args[0], 1) || !index(d.args[1], 99) || !index(d.args[2], 1))
            return "slot takes a slot (0 or 1), a hand position and 0 or 1";
    } else if (d.verb == "unslot") {
        if (!index(d.args[0], 1) || !index(d.args[1], 99)) return "unslot takes a slot (0 or 1) and a card position";
    } else if (d.verb == "dir") {
        if (!index(d.args[0], 1) || std::find(std::begin(kDirs), std::end(kDirs), d.args[1]) == std::end(kDirs))
            return "dir takes a slot (0 or 1) and a direction (LeftUp Up LeftDown RightDown RightUp Down None)";
    }
    return {};
}
}  // namespace

int ArgumentCount(const std::string& verb) {
    auto it = Verbs().find(verb);
    return it == Verbs().end() ? -1 : it->second;
}

bool Parse(const std::string& text, Record& out, std::string& error) {
    out = Record{};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool header = false;
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A comment may follow values on the same line. Lines left blank are skipped but still
        // counted, so the number in an error matches the text.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        if (!header) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic) return fail("not a battle record (it starts with \"quillstone-record 1\")");
            if (!Whole(w[1], version, 0, 1 << 30) || version != kVersion)
                return fail(fmt::format("record version {} is not the one this game reads ({})", w[1], kVersion));
            header = true;
            continue;
        }
        if (w[0] == "content") {
            if (w.size() != 2) return fail("content takes one version");
            out.content = w[1];
        } else if (w[0] == "seed") {
            if (w.size() != 2 || !Whole(w[1], out.seed, 0, 4294967295LL)) return fail("seed takes a whole number from 0 to 4294967295");
        } else if (w[0] == "difficulty") {
            if (w.size() != 2 || !Whole(w[1], out.difficulty, 0, 5)) return fail("difficulty takes 0 to 5");
        } else if (w[0] == "scene") {
            size_t index = 0;
            // Only the next number passes: after scenes 0 and 1 it must be 2. That keeps the
            // position in out.scenes equal to the load number decisions refer to.
            if (w.size() != 3 || !Whole(w[1], index, 0, 1 << 20) || index != out.scenes.size())
                return fail(fmt::format("scene takes the load number ({} next) and a scene name", out.scenes.size()));
            out.scenes.push_back(w[2]);
        } else {
            Decision d;
            d.line = lineNo;
            if (w.size() < 5 || !Whole(w[0], d.at.scene, 0, 1 << 20) || !Whole(w[1], d.at.planning, 0, 1 << 30) ||
                !Whole(w[2], d.at.panel, 0, 1 << 30) || !Seconds(w[3], d.seconds))
                return fail("a decision is: scene planning panel seconds verb [values]");
            d.verb = w[4];
            const int count = ArgumentCount(d.verb);
            if (count < 0) return fail(fmt::format("unknown decision \"{}\"", d.verb));
            d.args.assign(w.begin() + 5, w.end());
            if (static_cast<int>(d.args.size()) != count)
                return fail(fmt::format("{} takes {} value{}, not {}", d.verb, count, count == 1 ? "" : "s", d.args.size()));
            if (std::string why = CheckArgs(d); !why.empty()) return fail(why);
            if (d.at.scene >= static_cast<int>(out.scenes.size()))
                return fail(fmt::format("scene {} has not been loaded by this line", d.at.scene));
            // Points compare by scene, then planning, then panel, so 0 3 1 may follow 0 3 0, and 1
            // 0 0 may follow 0 9 2. Equal points pass, as several decisions can share one; their
            // seconds are not compared.
            if (!out.decisions.empty() && d.at < out.decisions.back().at)
                return fail("decisions go forward: this one is at an earlier point than the line before");
            out.decisions.push_back(std::move(d));
        }
    }
    if (!header) {
        error = "the record is empty";
        return false;
    }
    if (out.content.empty()) {
        error = "the record names no content version";
        return false;
    }
    if (out.scenes.empty()) {
        error = "the record names no scene";
        return false;
    }
    return true;
}

std::string FormatDecision(const Decision& d) {
    // Four decimals can round a time up: 0.23456 becomes 0.2346. The replayer's tolerance of 1e-4
    // absorbs that.
    std::string out = fmt::format("{} {} {} {:.4f} {}", d.at.scene, d.at.planning, d.at.panel, d.seconds, d.verb);
    for (const std::string& a : d.args) out += " " + a;
    return out + '\n';
}

std::string Format(const Record& r) {
    std::string out = fmt::format("{} {}\ncontent {}\nseed {}\ndifficulty {}\n", kMagic, kVersion, r.content, r.seed, r.difficulty);
    size_t scene = 0;
    // Writes the scenes not yet written, up to index, because Parse wants a scene named before its
    // decisions. With three scenes and a first decision in scene 1, scenes 0 and 1 come out before
    // it and scene 2 later.
    auto scenesUpTo = [&](int index) {
        for (; scene < r.scenes.size() && static_cast<int>(scene) <= index; ++scene)
            out += fmt::format("scene {} {}\n", scene, r.scenes[scene]);
    };
    for (const Decision& d : r.decisions) {
        scenesUpTo(d.at.scene);
        out += FormatDecision(d);
    }
    // Scenes after the last decision still belong in the record, and so do all of them when there
    // are no decisions.
    scenesUpTo(static_cast<int>(r.scenes.size()));
    return out;
}

const std::string& ContentVersion() {
    static std::string folder, version;
    const std::string& content = quill::Paths::ContentPath();
    // The reference returned is to a static that a call with another content folder overwrites, so
    // copy the text to keep it.
    if (folder == content && !version.empty()) return version;
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".json" || ext == ".txt" || ext == ".csv" || ext == ".xml")) files.push_back(it->path());
    }
    // Directory order is unspecified and the hash depends on order, so without the sort the same
    // content could give different versions.
    std::sort(files.begin(), files.end());
    // FNV-1a over each file's name under the folder and its bytes.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const std::string& bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        // Closes each piece with an extra byte, so that "ab" then "c" does not feed in the same
        // bytes as "a" then "bc".
        h ^= 0xff;
        h *= 1099511628211ULL;
    };
    for (const fs::path& f : files) {
        std::string text;
        // The path relative to the folder keeps the version the same when the content sits
        // elsewhere, while renaming a file changes it. The name counts even if the file cannot be
        // read.
        mix(fs::relative(f, content, ec).generic_string());
        if (quill::Files::ReadAllText(f.string(), text)) mix(text);
    }
    folder = content;
    version = fmt::format("{:016x}", h);
    return version;
}

}  // namespace BattleRecord
