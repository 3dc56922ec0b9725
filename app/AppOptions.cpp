/*
 * Turns the command line into an AppOptions with CLI11 and decides whether the program may go on.
 * Validators judge an option's text before it is converted, answering with an empty string to
 * accept it or a message to refuse it. Values are bound straight to the members of `out`, except
 * the seed and the renderer, which pass through locals and are moved over once parsing has
 * succeeded. Rules that involve two options come last, and they stop the program through the same
 * exit code and message as a parse error.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace quill::app {

namespace {
// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for the non-ASCII bytes of a path.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// CLI11's own range messages print the type's limits in full; these say what is wanted.
CLI::Validator WholeNumber(long long lo, long long hi, const std::string& what) {
    // Captures by copy: the option keeps the validator and runs it during parse(), when the
    // arguments of this call are long gone.
    return CLI::Validator(
        [=](std::string& text) {
            long long v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The three tests cover different failures. "12x" yields 12 but stops before the end
            // of the text. "99999999999999999999" overflows and leaves v at 0, which is inside the
            // seed's range, so without the ec test it would pass as seed 0.
            if (ec == std::errc() && end == text.data() + text.size() && v >= lo && v <= hi) return std::string();
            return "expected " + what + ", not \"" + text + "\"";
        },
        "");
}

CLI::Validator NonNegative(const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // An empty text needs its own test, since strtod then stops at the start, which is
            // also the end. isfinite refuses "inf", and "1e999", which overflows to infinity.
            if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(v) && v >= 0) return std::string();
            return "expected " + what + ", not \"" + text + "\"";
        },
        "");
}

// A screenshot is refused up front rather than after a long run; its folder is made when written.
std::string CheckScreenshotPath(const std::string& path) {
    // extension() keeps the dot, so "shot.PNG" gives ".PNG" and passes once lowered, while a file
    // named just ".png" has no extension and is refused.
    if (Lower(std::filesystem::path(path).extension().string()) != ".png")
        return "the screenshot is written as PNG: give a name ending in .png";
    return {};
}
}  // namespace

// Parsing writes into `out` as it goes, so after a false return some members may already have
// changed.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, int& exitCode, std::string& message) {
    CLI::App cli{"羽石 (Quillstone): a turn-based tactics game on a hex board, played with cards.", "quillstone"};
    cli.add_option("--scene", out.scene, "Scene to start in (a file under content/Scenes)")
        ->check([](const std::string& s) { return s.empty() ? std::string("a scene name is needed") : std::string(); });
    cli.add_flag("--headless", out.headless, "Run without a window on the fixed 1/60 s clock, as fast as possible");
    // The upper bound is the largest 32-bit int, so an accepted text fits the member. 0 is refused
    // here: running without a limit is asked for by leaving the option out.
    cli.add_option("--frames", out.frames, "Stop after this many frames")->check(WholeNumber(1, 2147483647, "a whole number of frames, at least 1"));
    // Held in a local because out.seed is optional: a typed seed of 0 must stay distinct from no
    // seed at all.
    uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator (0 to 4294967295)")
                        ->check(WholeNumber(0, 4294967295LL, "a whole number from 0 to 4294967295"));
    cli.add_option("--data-dir", out.dataDir, "Folder for the save file and the logs (made if missing)");
    cli.add_option("--content-dir", out.contentDir, "Content folder to read instead of the built-in one")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--time-scale", out.timeScale, "Game speed: 1 is normal, 0 pauses")->check(NonNegative("a number of 0 or more (1 is normal speed, 0 pauses)"));
    cli.add_option("--screenshot", out.screenshot, "Write the last frame drawn to this PNG file")
        ->check(CheckScreenshotPath);
    cli.add_flag("--autoplay", out.autoplay,
                 "In battle scenes, press the action button at every planning phase (soak runs, demos)");
    cli.add_option("--difficulty", out.difficulty,
                   "Campaign difficulty for a battle scene started directly: 1 简单 ... 5 恶梦")
        ->check(WholeNumber(1, 5, "a difficulty from 1 (简单) to 5 (恶梦)"));
    cli.add_flag("--board-coordinates", out.boardCoordinates, "Show each battle cell's coordinates on it");
    // Kept as text while parsing so that IsMember can compare it; it becomes the
    // acceleratedRenderer flag at the end.
    std::string renderer = "software";
    cli.add_option("--renderer", renderer,
                   "How the window is drawn: software (the default, fast everywhere) or accelerated (the GPU's)")
        ->check(CLI::IsMember({"software", "accelerated"}));
    cli.add_option("--input", out.input, "Play this pointer script (taps, drags, waits; see docs/tools.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump-state", out.dumpState, "Write the battle state as JSON to this file at each round change and at exit");
    cli.add_flag("--frame-stats", out.frameStats,
                 "At exit, print how long a frame's work took (events, step, drawing, showing): median and 90th percentile");
    cli.add_option("--record", out.record, "Write the player's decisions (and the seed) to this file as they are made");
    cli.add_option("--replay", out.replay, "Play back the decisions of a record made with --record (its scene, seed and difficulty)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--fast", out.fast,
                 "Headless, with every presentation taking no time: a battle plays as fast as the machine allows, "
                 "to the same result as at normal speed");
    cli.add_option("--simulate", out.simulate,
                   "Play this many seeded runs with the bot in the fast path (the whole campaign, or --scene) and print "
                   "the win rate, stages reached and turns; --seed is the first seed")
        ->check(WholeNumber(1, 100000000, "a number of runs, at least 1"));
    cli.add_option("--soak", out.soak,
                   "Play this many seeded battles with the bot over every scene and difficulty (or --scene, --difficulty); "
                   "fails on a round phase that does not end, or an error in the log")
        ->check(WholeNumber(1, 100000000, "a number of battles, at least 1"));
    cli.add_flag("--resume", out.resume,
                 "Resume the battle that was running when the game was last stopped, as the menu's 继续 does");
    cli.add_flag("--check-replay", out.checkReplay,
                 "With --simulate or --soak: replay each run from its record and fail when it ends in another state");
    cli.add_option("--watchdog", out.watchdogFrames,
                   "With --simulate or --soak: a round phase that lasts more frames of the fast path than this fails the run "
                   "(600 by default)")
        ->check(WholeNumber(1, 100000000, "a number of frames, at least 1"));
    cli.add_flag("--json", out.json, "With --simulate or --soak: the figures as JSON on standard output");
    cli.add_flag("--check-content", out.checkContent,
                 "Load every content file and scene, report every problem, exit non-zero if there is any");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream o, err;
        // CLI11 also throws for --help, and exit() returns 0 for that. Its various error codes are
        // folded into 2. The text goes to string streams so that the caller decides where to show
        // it.
        exitCode = cli.exit(e, o, err) == 0 ? 0 : 2;  // 2: the command line was wrong
        message = o.str() + err.str();
        // Adds the hint when CLI11's own text does not mention --help already, so it does not
        // appear twice.
        if (exitCode != 0 && message.find("--help") == std::string::npos) message += "Run with --help for more information.\n";
        return false;
    }
    if (seedOpt->count() > 0) out.seed = seed;
    // These modes run without a window, so --headless need not be typed along with them.
    if (out.fast || out.simulate > 0 || out.soak > 0) out.headless = true;
    if (out.simulate > 0 && out.soak > 0) {
        exitCode = 2;
        message = "--simulate and --soak are two ways of running: give one\n";
        return false;
    }
    // The empty test comes first because both names are empty by default and would otherwise
    // compare equal, refusing an ordinary start.
    if (!out.record.empty() && out.record == out.replay) {
        exitCode = 2;
        message = "--record and --replay name the same file: the replay would overwrite what it plays\n";
        return false;
    }
    out.acceleratedRenderer = renderer == "accelerated";
    exitCode = 0;
    message.clear();
    return true;
}

}  // namespace quill::app
