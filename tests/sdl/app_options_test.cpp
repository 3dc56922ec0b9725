/*
 * Checks how command-line arguments become AppOptions. Each test goes through Parse, which builds
 * an argument array and passes on the parser's answer: true to run, or false to stop with an exit
 * code and a message. Both a refused value and a request for help return false, and only the code
 * tells them apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AppOptions.h"

namespace quill::app {
namespace {

// The program name is put in front because the parser expects a main-style array. The vector is
// taken by value, so the insertion leaves the caller's list alone.
bool Parse(std::vector<const char*> args, AppOptions& o, int& code, std::string& msg) {
    args.insert(args.begin(), "quillstone");
    return ParseAppOptions(static_cast<int>(args.size()), args.data(), o, code, msg);
}

TEST(AppOptions, EveryOptionIsRead) {
    AppOptions o;
    int code = -1;
    std::string msg;
    // Several values sit on an edge that must be accepted: 4294967295 is the largest 32-bit seed,
    // a time scale of 0 is allowed, and the screenshot extension may be in capitals.
    ASSERT_TRUE(Parse({"--scene", "Guide1Scene", "--headless", "--frames", "90", "--seed", "4294967295",
                       "--data-dir", "somewhere", "--content-dir", ".", "--time-scale", "0", "--screenshot",
                       "shot.PNG", "--input", QUILL_TEST_FIXTURES "/tools/bad_line.txt", "--dump-state", "out/state.json"},
                      o, code, msg))
        << msg;
    EXPECT_EQ(o.scene, "Guide1Scene");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    // Fatal when empty, because the next line dereferences the optional.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "somewhere");
    EXPECT_EQ(o.contentDir, ".");
    EXPECT_EQ(o.timeScale, 0.0f);
    EXPECT_EQ(o.screenshot, "shot.PNG");
    EXPECT_FALSE(o.checkContent);
    EXPECT_EQ(o.input, QUILL_TEST_FIXTURES "/tools/bad_line.txt");  // read when the run starts
    EXPECT_EQ(o.dumpState, "out/state.json");

    // A second, untouched object shows the defaults. Frames is 0 here although an explicit 0 is
    // refused, so 0 can only mean that the option was not given.
    AppOptions d;
    ASSERT_TRUE(Parse({}, d, code, msg));
    EXPECT_EQ(d.scene, "MenuScene");
    EXPECT_FALSE(d.headless);
    EXPECT_EQ(d.frames, 0);
    EXPECT_FALSE(d.seed.has_value());
    EXPECT_EQ(d.timeScale, 1.0f);
}

TEST(AppOptions, BadValuesAreRefusedNamingTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // Beyond malformed numbers, these cover a seed above 4294967295, an input script and a content
    // folder that do not exist, an option with its value left off and a misspelt option, which
    // must be quoted back as typed.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--time-scale", "-2"}, "--time-scale"},
        {{"--time-scale", "fast"}, "--time-scale"},
        {{"--content-dir", "no/such/folder/here"}, "--content-dir"},
        {{"--screenshot", "shot.jpg"}, "--screenshot"},
        {{"--input", "no/such/script.txt"}, "--input"},
        {{"--scene"}, "--scene"},
        {{"--sceen", "MenuScene"}, "--sceen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        AppOptions o;
        // Starts at 0, the success code, so the check below fails unless the parser sets another.
        int code = 0;
        std::string msg;
        EXPECT_FALSE(Parse(c.args, o, code, msg));
        EXPECT_NE(code, 0);
        EXPECT_NE(msg.find(c.named), std::string::npos) << msg;
        EXPECT_NE(msg.find("--help"), std::string::npos) << msg;
    }
}

TEST(AppOptions, HelpListsTheOptionsAndExitsCleanly) {
    AppOptions o;
    int code = -1;
    std::string msg;
    // Help is not an error, but the result is still false because the program must not go on to
    // run. The code starts at -1 to prove that 0 was really written.
    EXPECT_FALSE(Parse({"--help"}, o, code, msg));
    EXPECT_EQ(code, 0);
    for (const char* opt : {"--scene", "--headless", "--frames", "--seed", "--data-dir", "--content-dir",
                            "--time-scale", "--screenshot", "--check-content", "--input", "--dump-state"})
        EXPECT_NE(msg.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace quill::app
