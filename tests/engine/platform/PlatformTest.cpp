// Platform services: the seeded generator, the XML document model and the host bridge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Random.h"
#include "engine/platform/XmlDocument.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

using PlatformTest = EngineTest;
using Attrs = std::vector<std::pair<std::string, std::string>>;

// Interleaves the three kinds of draw, 150 numbers in all. If one kind began to take a different
// amount from the shared generator, everything after it would shift.
std::vector<float> Draw(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(-3, 7)));
        out.push_back(Random::value());
        out.push_back(Random::Range(2.0f, 4.0f));
    }
    return out;
}

TEST_F(PlatformTest, SameSeedGivesTheSameSequence) {
    const std::vector<float> first = Draw(42);
    EXPECT_EQ(Draw(42), first);
    EXPECT_NE(Draw(43), first);
    // Draw(43) was the last to seed the shared generator, so 43 is what remains; the draws since
    // then must not alter the reported seed.
    EXPECT_EQ(Random::seed(), 43u);

    // Range(1, 4) may give 1, 2 or 3. With 2000 draws, missing either end would mean that it
    // cannot be reached. Unlike the integer range, value() is allowed to return its upper end, 1.
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LT(r, 4) << "the upper end is exclusive";
        sawLow = sawLow || r == 1;
        sawHigh = sawHigh || r == 3;
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
    // Reversed bounds are treated like an empty range and give the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

// The sample carries what a careless save would lose: a comment outside the root element, an
// escaped ampersand, non-ASCII text and attributes whose order matters.
const char* kSave = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- kept by every save -->
<Root>
  <Version v="1.5"/>
  <Progress Guide="2" World1Diff2="4"/>
  <Setting Music="True" Sound="False" Shake="True"/>
  <Note>喂 &amp; you</Note>
</Root>
)";

// Edits a document in memory, saves it and loads it into a second one. Changes must survive the
// file, and whatever was not touched must come back as it was.
TEST_F(PlatformTest, XmlSelectsEditsAndRoundTripsThroughAFile) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadString(kSave)) << doc.LastError();
    EXPECT_EQ(doc.DocumentElement().Name(), "Root");
    XmlNode progress = doc.SelectSingleNode("Root/Progress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress.Attributes(), (Attrs{{"Guide", "2"}, {"World1Diff2", "4"}}));
    EXPECT_EQ(doc.SelectSingleNode("Root/Note").Text(), "喂 & you");
    EXPECT_FALSE(doc.SelectSingleNode("Root/Nothing"));
    EXPECT_EQ(doc.SelectNodes("Root/*").size(), 4u);
    // Paths are relative to the node they are asked of: from the document they start with "Root",
    // from the Root node they start with its children. A miss, as with "Root/Nothing" above, gives
    // a node that tests false.
    EXPECT_EQ(doc.SelectSingleNode("Root").SelectSingleNode("Setting").GetAttribute("Sound"), "False");

    // An existing attribute keeps its place; a new one goes last.
    progress.SetAttribute("Guide", "3");
    progress.SetAttribute("World1Diff5", "1");
    EXPECT_EQ(progress.Attributes(), (Attrs{{"Guide", "3"}, {"World1Diff2", "4"}, {"World1Diff5", "1"}}));
    XmlNode extra = doc.DocumentElement().AppendChild("Extra");
    // The '<' has to be escaped on saving, or the file would not load again; the reloaded node
    // must give back the plain character.
    extra.SetText("x < y");
    ASSERT_TRUE(doc.DocumentElement().RemoveChild(doc.SelectSingleNode("Root/Version")));

    const std::string dir = MakeTempDir("xml");
    const std::string file = dir + "/SaveData.xml";
    ASSERT_TRUE(doc.SaveFile(file)) << doc.LastError();
    // No ".tmp" file may stay beside the save once saving has succeeded.
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
    XmlDocument again;
    ASSERT_TRUE(again.LoadFile(file)) << again.LastError();
    EXPECT_EQ(again.ToString(), doc.ToString());
    EXPECT_EQ(again.SelectSingleNode("Root/Progress").Attributes(),
              (Attrs{{"Guide", "3"}, {"World1Diff2", "4"}, {"World1Diff5", "1"}}));
    EXPECT_EQ(again.SelectSingleNode("Root/Extra").Text(), "x < y");
    EXPECT_FALSE(again.SelectSingleNode("Root/Version"));
    EXPECT_NE(again.ToString().find("<!-- kept by every save -->"), std::string::npos);
    std::vector<std::string> names;
    for (XmlNode n : again.DocumentElement().Children()) names.push_back(n.Name());
    // Version is gone, the untouched elements keep their order and the appended one comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"Progress", "Setting", "Note", "Extra"}));
}

TEST_F(PlatformTest, XmlSaysWhatIsWrongAndSelectsNothingOnABadPath) {
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadString("<Root>\n  <Progress Guide=\"1\">\n</Root>\n", "SaveData.xml"));
    EXPECT_NE(doc.LastError().find("SaveData.xml: line 3"), std::string::npos) << doc.LastError();
    EXPECT_FALSE(doc.DocumentElement()) << "a failed load leaves the document empty";

    EXPECT_FALSE(doc.LoadFile(MakeTempDir("xml") + "/absent.xml"));
    EXPECT_NE(doc.LastError().find("absent.xml: cannot be read"), std::string::npos) << doc.LastError();

    ASSERT_TRUE(doc.LoadString(kSave));
    // A malformed path gives an empty result, just like a path that matches nothing, so the log is
    // what tells them apart: one "not valid" entry for each of the two calls.
    EXPECT_FALSE(doc.SelectSingleNode("Root/[broken"));
    EXPECT_TRUE(doc.SelectNodes("Root//(").empty());
    EXPECT_EQ(CountLog("not valid"), 2);
}

// Gives each test a data folder of its own, so the analytics file starts out absent, and puts the
// shared path back afterwards.
class HostBridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = Paths::PersistentDataPath();
        // "/data" is not created here, so the first written call has to make the folder itself.
        Paths::SetPersistentDataPath(MakeTempDir("host") + "/data");
    }
    void TearDown() override {
        // Ends a capture that a failed assertion may have left running; otherwise calls in the
        // next test would be kept and not written.
        HostBridge::EndCapture();
        Paths::SetPersistentDataPath(saved);
        EngineTest::TearDown();
    }
    std::string saved;
};

TEST_F(HostBridgeTest, EachCallIsOneLineOfTheAnalyticsFileInTheDataFolder) {
    struct Case {
        const char* method;
        const char* argument;
        const char* line;
    };
    // A tab separates method from argument and a newline ends the record, so both are escaped
    // inside an argument, as is \r. The backslash is doubled so that an escaped newline cannot be
    // confused with a typed backslash and n. An empty argument still leaves the tab, and other
    // text, Chinese included, passes unchanged.
    const Case cases[] = {
        {"LevelStart", "Guide03", "LevelStart\tGuide03"},
        {"CountEvent", "LoseGoWhere,Value!Guide : 3~1~Retry",
         "CountEvent\tLoseGoWhere,Value!Guide : 3~1~Retry"},
        {"LevelEnd", "", "LevelEnd\t"},
        {"CountEvent", "two\nlines\tand\\slash\r", "CountEvent\ttwo\\nlines\\tand\\\\slash\\r"},
        {"LevelFail", "第一关", "LevelFail\t第一关"},
    };
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(HostBridge::FormatLine(c.method, c.argument), c.line);
        HostBridge::CallHost(c.method, c.argument);
        // The whole file is compared at the end, which shows that calls are appended in order and
        // do not replace one another.
        expected += std::string(c.line) + "\n";
    }
    EXPECT_EQ(HostBridge::LogFilePath(), Paths::PersistentDataPath() + "/analytics.log");
    std::string text;
    ASSERT_TRUE(Files::ReadAllText(HostBridge::LogFilePath(), text))
        << "the data folder is made when missing";
    EXPECT_EQ(text, expected);
}

TEST_F(HostBridgeTest, CaptureKeepsCallsAndWritesNothing) {
    HostBridge::BeginCapture();
    HostBridge::CallHost("LevelStart", "Stage4-Diff2");
    HostBridge::CallHost("CountEvent", "LoseGoWhere,");
    ASSERT_EQ(HostBridge::Captured().size(), 2u);
    EXPECT_EQ(HostBridge::Captured()[0].method, "LevelStart");
    EXPECT_EQ(HostBridge::Captured()[0].argument, "Stage4-Diff2");
    EXPECT_EQ(HostBridge::Captured()[1].argument, "LoseGoWhere,");
    EXPECT_FALSE(Files::Exists(HostBridge::LogFilePath()));
    HostBridge::EndCapture();
    // Ending the capture discards the kept calls, so a test has to read them first. The next call
    // goes to the file again.
    EXPECT_TRUE(HostBridge::Captured().empty());
    HostBridge::CallHost("LevelEnd", "Guide01");
    EXPECT_TRUE(Files::Exists(HostBridge::LogFilePath()));
}

}  // namespace
}  // namespace quill::test
