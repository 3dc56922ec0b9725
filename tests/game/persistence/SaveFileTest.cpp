// The save record: what it reads and writes, and that no failure of either loses the player's
// file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/XmlDocument.h"
#include "engine/time/Time.h"
#include "game/persistence/SaveFileSeed.h"
#include "game/persistence/XmlOperation.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using quill::Files;
using Attrs = std::vector<std::pair<std::string, std::string>>;
using Entries = std::vector<std::pair<int, int>>;

// A save in a process that the kernel stops when any file grows past `bytes` (no core dump).
void SaveWithFilesCutAt(rlim_t bytes) {
    // SIGXFSZ dumps core by default, so the core size is set to zero first and the killed child
    // leaves no file behind.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Soft and hard limit are equal, so nothing later can raise it again. The limits hold for the
    // whole process, which is why this function belongs inside EXPECT_EXIT, where a child process
    // runs it.
    const rlimit fileSize = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    XmlOperation::SaveSettingData("Sound", true);
    // Reached only when the save fitted within the limit. The exit code 0 then fails the
    // KilledBySignal check, so a save that was never cut cannot pass for one that was.
    std::_Exit(0);
}

// Gives each test an empty folder of its own as the persistent data path. XmlOperation keeps its
// values in static members shared by the whole process, so they are reset on both sides of a test
// and no result depends on test order.
class SaveFileTest : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Taken before the path is switched, so TearDown can put back the path that was in force.
        savedData = quill::Paths::PersistentDataPath();
        root = quill::test::MakeTempDir("save");
        quill::Paths::SetPersistentDataPath(root);
        XmlOperation::Reset();
    }
    // Undoes SetUp in reverse. The data path is restored before the folder is deleted, so it never
    // names a folder that is gone.
    void TearDown() override {
        XmlOperation::Reset();
        quill::Paths::SetPersistentDataPath(savedData);
        fs::remove_all(root);
        EngineTest::TearDown();
    }

    // SetUp does not create this folder. It appears only through Put or a save, which lets a test
    // check that reading alone creates nothing.
    std::string Data() const { return root + "/Data"; }
    std::string File() const { return Data() + "/SaveData.xml"; }
    // The name an unreadable record is moved to. Tests expect the first free number: with 1 taken,
    // the next file becomes 2.
    std::string Aside(int n) const { return Data() + "/SaveData.unreadable-" + std::to_string(n) + ".xml"; }
    // Creates missing parent folders first. A failed ASSERT_TRUE leaves only this helper, so the
    // calling test runs on after the failure is recorded.
    void Put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(Files::WriteAllText(path, text));
    }
    void PutFixture() { Put(File(), Read(std::string(QUILL_TEST_FIXTURES) + "/persistence/SaveData.xml")); }
    static std::string Read(const std::string& path) {
        std::string s;
        EXPECT_TRUE(Files::ReadAllText(path, s)) << path;
        return s;
    }
    // Parses the file on disk anew, so a check sees what was written and not what is in memory.
    // The pairs come in document order, so comparing with an Attrs list checks the order as well
    // as the values.
    Attrs AttrsOf(const std::string& path) const {
        quill::XmlDocument doc;
        EXPECT_TRUE(doc.LoadFile(File())) << doc.LastError();
        return doc.SelectSingleNode(path).Attributes();
    }
    // Comparing the whole listing with one name also catches a leftover .tmp file or a record that
    // was wrongly moved aside.
    std::vector<std::string> DataFiles() const { return Files::ListFiles(Data(), ""); }
    /// A run starting over: nothing in memory, the file read again.
    static void NewRun() {
        // The reset has to come first: once a record is loaded, StartLoad leaves the values in
        // memory alone and would not look at the file.
        XmlOperation::Reset();
        XmlOperation::StartLoad();
    }

    std::string savedData;
    std::string root;
};

TEST_F(SaveFileTest, ReadsTheRecordAndWritesItBackKeepingWhatItDoesNotKnow) {
    PutFixture();
    XmlOperation::StartLoad();
    ASSERT_TRUE(XmlOperation::isLoaded);
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
    // Entries come in the order of the file's attributes, not sorted by difficulty.
    EXPECT_EQ(XmlOperation::World1ProgressDict.Entries(), (Entries{{2, 4}, {5, 1}}));
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(2), 4);
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(3), 0) << "a difficulty never won";
    EXPECT_TRUE(XmlOperation::Music);
    EXPECT_FALSE(XmlOperation::Sound) << "\" false \": any case, blanks around";
    EXPECT_TRUE(XmlOperation::Shake);

    // One changed stage writes the whole record, settings included, so the checks below cover both
    // elements.
    XmlOperation::SaveProgressData("World1", 3, 4);
    // Known attributes keep their places, the new one goes last, unknown ones stay.
    EXPECT_EQ(AttrsOf("Root/Progress"), (Attrs{{"Guide", "2"}, {"World1Diff2", "4"}, {"Note", "mine"},
                                               {"World1Diff5", "1"}, {"World1Diff3", "4"}}));
    // Sound was read from " false " and is written back in the plain form False. Speed follows the
    // unknown Volume, which keeps its text.
    EXPECT_EQ(AttrsOf("Root/Setting"), (Attrs{{"Music", "True"}, {"Sound", "False"}, {"Shake", "True"}, {"Volume", "0.8"}, {"Speed", "1x"}}));
    const std::string written = Read(File());
    for (const char* kept : {"<!-- a record as a player may have it", "<Version v=\"1.5\"", "<Item id=\"first-win\">潮痕沙滩</Item>"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept << "\n" << written;
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"SaveData.xml"})) << "nothing left beside it";

    // The next run reads what was written.
    NewRun();
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
    // The new difficulty 3 was appended after 5 in the file, so it also comes last here.
    EXPECT_EQ(XmlOperation::World1ProgressDict.Entries(), (Entries{{2, 4}, {5, 1}, {3, 4}}));
    EXPECT_FALSE(XmlOperation::Sound);

    // Within a run the file is read once: going back to the menu neither re-reads it nor adds
    // its entries a second time.
    Put(File(), "<Root><Progress Guide=\"5\" World1Diff7=\"1\"/><Setting Music=\"False\"/></Root>");
    // Had the file been read again, Guide would be 5, the dictionary would hold four entries with
    // 7 added, and Music would be off.
    XmlOperation::StartLoad();
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
    EXPECT_EQ(XmlOperation::World1ProgressDict.Count(), 3u);
    EXPECT_TRUE(XmlOperation::Music);
}

// Each case starts from defaults and an empty document element, so the expected lists show that a
// single change also writes the guide progress and all the switches at their defaults. For the
// training stage the difficulty 9 is not stored; only the progress 3 is.
TEST_F(SaveFileTest, OnlyTheKnownStagesAndSwitchesAreStored) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Attrs progress;  // empty: the file is not touched
        Attrs setting;
    } cases[] = {
        {"campaign stage", [] { XmlOperation::SaveProgressData("World1", 3, 4); },
         {{"Guide", "0"}, {"World1Diff3", "4"}}, {{"Music", "True"}, {"Sound", "True"}, {"Shake", "True"}, {"Speed", "1x"}}},
        {"training stage", [] { XmlOperation::SaveProgressData("Guide", 9, 3); },
         {{"Guide", "3"}}, {{"Music", "True"}, {"Sound", "True"}, {"Shake", "True"}, {"Speed", "1x"}}},
        {"sound off", [] { XmlOperation::SaveSettingData("Sound", false); },
         {{"Guide", "0"}}, {{"Music", "True"}, {"Sound", "False"}, {"Shake", "True"}, {"Speed", "1x"}}},
        {"other stage", [] { XmlOperation::SaveProgressData("World2", 3, 4); }, {}, {}},
        {"other switch", [] { XmlOperation::SaveSettingData("Volume", false); }, {}, {}},
    };
    // Compared byte for byte in the refused cases, so any added element or attribute shows.
    const std::string empty = "<?xml version=\"1.0\"?>\n<Root />\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case changed; otherwise its stage or switch would be written
        // along with this one.
        XmlOperation::Reset();
        Put(File(), empty);
        c.change();
        // A refused change must leave memory alone as well as the file, or the next accepted save
        // would write it.
        if (c.progress.empty()) {
            EXPECT_EQ(Read(File()), empty);
            EXPECT_EQ(XmlOperation::GuideProgress, 0);
            EXPECT_EQ(XmlOperation::World1ProgressDict.Count(), 0u);
            EXPECT_TRUE(XmlOperation::Music && XmlOperation::Sound && XmlOperation::Shake);
        } else {
            EXPECT_EQ(AttrsOf("Root/Progress"), c.progress);
            EXPECT_EQ(AttrsOf("Root/Setting"), c.setting);
        }
    }
}

TEST_F(SaveFileTest, EachBadOrRepeatedValueLosesOnlyItself) {
    Put(File(),
        "<Root>\n"
        "  <Progress Guide=\"5x\" World1Diff2=\"3\" World1Diff02=\"9\" World1DiffX=\"1\" World1Diff4=\" 7 \""
        " World1Diff6=\"4.5\" Diff7=\"2\" Other=\"1\" />\n"
        "  <Setting Music=\"yes\" Sound=\"FALSE\" Shake=\" true \" />\n"
        "</Root>\n");
    // Start each switch opposite to the file, so a value that was read shows.
    XmlOperation::Music = false;
    // Sound starts on because the file says FALSE; left off, it would pass even if the value were
    // never read.
    XmlOperation::Sound = true;
    XmlOperation::Shake = false;
    XmlOperation::StartLoad();
    EXPECT_TRUE(XmlOperation::isLoaded);
    // "5x" is not cut down to 5: a value that is not wholly a number is dropped and the default 0
    // stays.
    EXPECT_EQ(XmlOperation::GuideProgress, 0);
    // Diff2 gives {2, 3}. Diff02 names difficulty 2 again, so its 9 is dropped, and " 7 " is read
    // as 7 with the blanks ignored. DiffX and 4.5 are no whole numbers and add nothing.
    EXPECT_EQ(XmlOperation::World1ProgressDict.Entries(), (Entries{{2, 3}, {4, 7}})) << "the first of two wins";
    // Music was set to false above and stays so, which tells a dropped value apart from "yes"
    // being taken as true.
    EXPECT_FALSE(XmlOperation::Music) << "\"yes\" is no switch value";
    EXPECT_FALSE(XmlOperation::Sound);
    EXPECT_TRUE(XmlOperation::Shake);
    // One line for each value lost, naming it.
    for (const char* named : {"Guide=\"5x\"", "World1DiffX=\"1\"", "World1Diff6=\"4.5\"", "Diff7=\"2\"", "Music=\"yes\"",
                              "World1Diff02"})
        EXPECT_EQ(CountLog(named), 1) << named;
    // An attribute the record does not know is passed over silently, while the damaged-looking
    // Diff7 above is reported.
    EXPECT_EQ(CountLog("Other"), 0);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"SaveData.xml"})) << "a readable file stays where it is";
}

TEST_F(SaveFileTest, ThePresentationSpeedIsKeptWithTheSettingsAndDrivesTheClock) {
    // Saving the speed does two things at once: it writes the attribute and sets the clock's
    // playback rate, with no load in between.
    XmlOperation::SaveSpeedSetting(ShowSpeed::Double);
    EXPECT_EQ(quill::Time::playbackRate(), 2.0f);
    // back() relies on Speed being the last attribute of a newly created Setting element.
    EXPECT_EQ(AttrsOf("Root/Setting").back(), (std::pair<std::string, std::string>{"Speed", "2x"}));
    XmlOperation::SaveSpeedSetting(ShowSpeed::Instant);
    // Puts the clock back to 1, so the rate checked after StartLoad can only have come from the
    // file.
    XmlOperation::Reset();
    EXPECT_EQ(quill::Time::playbackRate(), 1.0f) << "a new run starts at normal speed";
    XmlOperation::StartLoad();
    EXPECT_EQ(XmlOperation::LoadSpeedSetting(), ShowSpeed::Instant);
    // The expected rate is taken from ShowSpeedRate, so the test does not fix a number for
    // Instant.
    EXPECT_EQ(quill::Time::playbackRate(), ShowSpeedRate(ShowSpeed::Instant));
    XmlOperation::SaveSpeedSetting(ShowSpeed::Normal);
    EXPECT_EQ(AttrsOf("Root/Setting").back(), (std::pair<std::string, std::string>{"Speed", "1x"}));

    // A value the game does not know is named and leaves the speed as it was.
    Put(File(), "<Root><Progress Guide=\"1\"/><Setting Music=\"False\" Speed=\"fast\"/></Root>");
    XmlOperation::Reset();
    // Set after Reset and different from the default, so a loader that fell back to normal speed
    // on an unknown value would be caught.
    XmlOperation::Speed = ShowSpeed::Double;
    XmlOperation::StartLoad();
    EXPECT_EQ(XmlOperation::Speed, ShowSpeed::Double);
    EXPECT_FALSE(XmlOperation::Music) << "the rest of the settings are still read";
    EXPECT_EQ(CountLog("Speed=\"fast\""), 1);
}

TEST_F(SaveFileTest, TheMusicAndSoundSwitchesReachTheMixer) {
    Put(File(), "<Root><Progress Guide=\"1\"/><Setting Music=\"False\" Sound=\"True\"/></Root>");
    XmlOperation::StartLoad();
    // The mixer holds the opposite sense of the switch: Music off in the file means muted here,
    // already after the load.
    EXPECT_TRUE(quill::Audio::musicMuted());
    EXPECT_FALSE(quill::Audio::soundMuted());
    // Both switches are turned to the opposite of what was loaded, so muting and unmuting are each
    // checked through a save.
    XmlOperation::SaveSettingData("Sound", false);
    XmlOperation::SaveSettingData("Music", true);
    EXPECT_FALSE(quill::Audio::musicMuted());
    EXPECT_TRUE(quill::Audio::soundMuted());
    // Reset has to reach the mixer too, or a muted run would carry over into the next one.
    XmlOperation::Reset();
    EXPECT_FALSE(quill::Audio::soundMuted()) << "a new run starts from the defaults";
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsKeptAsideAndNeverWrittenOver) {
    struct Case {
        const char* what;
        const char* text;
        // Progress is applied before Setting is looked for. That is why only the record lacking
        // Setting leaves a value, 4, in memory, while the others stop earlier and leave 0.
        int guideRead;  // what was applied before the load stopped
    } cases[] = {
        {"not well-formed", "<Root>\n  <Progress Guide=\"3\">\n</Root>\n", 0},
        {"no Progress", "<Root><Setting Music=\"False\" Sound=\"True\" Shake=\"True\"/></Root>", 0},
        {"Progress without attributes", "<Root><Progress/><Setting Music=\"False\"/></Root>", 0},
        {"no Setting", "<Root><Progress Guide=\"4\"/></Root>", 4},
        {"another document element", "<Save><Progress Guide=\"4\"/><Setting Music=\"False\"/></Save>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files kept by the previous case. With only number 1 put back below, the
        // record under test must become number 2.
        fs::remove_all(Data());
        Put(Aside(1), "an older one");
        Put(File(), c.text);
        // The paths are the same in every case, so a line from the case before would satisfy the
        // search below.
        logLines.clear();
        NewRun();
        EXPECT_FALSE(XmlOperation::isLoaded);
        EXPECT_EQ(XmlOperation::GuideProgress, c.guideRead);
        // Several of these records say Music is off, so a value still on shows that Setting was
        // not applied.
        EXPECT_TRUE(XmlOperation::Music) << "the switches keep their values";
        // Kept whole under a name of its own, and the log says where.
        EXPECT_FALSE(Files::Exists(File()));
        EXPECT_EQ(Read(Aside(2)), c.text);
        EXPECT_EQ(Read(Aside(1)), "an older one");
        // One single line must name both the old and the new place; two lines with one path each
        // do not count.
        bool named = false;
        for (const std::string& line : logLines)
            named = named || (line.find(File()) != std::string::npos && line.find(Aside(2)) != std::string::npos);
        EXPECT_TRUE(named) << testing::PrintToString(logLines);

        // The next change writes a new record; the kept file stays as it was.
        XmlOperation::SaveSettingData("Music", false);
        // The new record is built from memory, so the 4 read before the load stopped is written
        // out again and not lost.
        EXPECT_EQ(AttrsOf("Root/Progress"), (Attrs{{"Guide", std::to_string(c.guideRead)}}));
        EXPECT_EQ(AttrsOf("Root/Setting"), (Attrs{{"Music", "False"}, {"Sound", "True"}, {"Shake", "True"}, {"Speed", "1x"}}));
        EXPECT_EQ(Read(Aside(2)), c.text);
    }

    // A file spoilt after it was read is kept aside by the next write, not written over.
    const std::string spoilt = "<Root><Progress Guide=\"1\"";
    // Cut off inside the Progress tag, so it cannot be parsed. Numbers 1 and 2 are still taken
    // from the last case, which makes 3 the next free one.
    Put(File(), spoilt);
    // A write reads the existing file before replacing it, and that is where the damage is
    // noticed.
    XmlOperation::SaveProgressData("Guide", 0, 5);
    EXPECT_EQ(Read(Aside(3)), spoilt);
    EXPECT_EQ(AttrsOf("Root/Progress"), (Attrs{{"Guide", "5"}}));
}

TEST_F(SaveFileTest, WithNoFileAtAllAWriteCreatesTheFolderAndTheRecord) {
    // A missing file is not a damaged one: the load reports it once, leaves isLoaded false and
    // moves nothing aside.
    XmlOperation::StartLoad();
    EXPECT_FALSE(XmlOperation::isLoaded);
    EXPECT_EQ(CountLog("不存在"), 1);
    EXPECT_FALSE(Files::DirectoryExists(Data())) << "reading creates nothing";

    XmlOperation::SaveProgressData("Guide", 0, 2);
    EXPECT_EQ(CountLog(XmlOperation::FilePath() + " Data文件夹 创建成功!"), 1);
    // rfind with position 0 only matches at the very start, so the file must begin with the XML
    // declaration.
    EXPECT_EQ(Read(File()).rfind("<?xml", 0), 0u);
    EXPECT_EQ(AttrsOf("Root/Progress"), (Attrs{{"Guide", "2"}}));
    EXPECT_EQ(AttrsOf("Root/Setting"), (Attrs{{"Music", "True"}, {"Sound", "True"}, {"Shake", "True"}, {"Speed", "1x"}}));
    NewRun();
    EXPECT_TRUE(XmlOperation::isLoaded);
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
}

TEST_F(SaveFileTest, AWriteInARunThatNeverReadTheRecordKeepsWhatTheRecordHeld) {
    PutFixture();
    XmlOperation::Reset();  // a battle started directly: nothing read yet
    // Memory holds only defaults at this point. Without first taking in the record on disk, this
    // save would write Guide 0 over the 2 and lose the win at difficulty 2.
    XmlOperation::SaveProgressData("World1", 1, 3);
    NewRun();
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(1), 3);
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(2), 4);
    EXPECT_FALSE(XmlOperation::Sound);

    // The same for a settings change, which must not drop the stage progress saved just before.
    XmlOperation::Reset();
    XmlOperation::SaveSettingData("Music", false);
    NewRun();
    EXPECT_FALSE(XmlOperation::Music);
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(1), 3);
}

TEST_F(SaveFileTest, AWriteStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    PutFixture();
    XmlOperation::StartLoad();
    const std::string before = Read(File());
    // The save writes its new content under this name beside the record and renames it over the
    // old file once it is complete.
    const std::string tmp = File() + ".tmp";

    // The new file cannot be written (as on a full disk): the change stays in memory only.
    fs::create_directory(tmp);
    // A folder stands where the temporary file should go, so opening that file for writing fails.
    XmlOperation::SaveSettingData("Sound", true);
    // The failed write does not take back the change in memory, so the player keeps the setting
    // for this run.
    EXPECT_TRUE(XmlOperation::Sound);
    EXPECT_EQ(Read(File()), before);
    EXPECT_EQ(CountLog("存档写入失败"), 1);
    // The folder has to go, or the cut save below would fail at opening and never reach the size
    // limit.
    fs::remove(tmp);

    // The game is killed half-way through writing the new file.
    EXPECT_EXIT(SaveWithFilesCutAt(64), testing::KilledBySignal(SIGXFSZ), "");
    // The child had its own memory and limits, so only the disk tells what it did.
    EXPECT_EQ(Read(File()), before);
    ASSERT_TRUE(Files::Exists(tmp)) << "the write had begun";
    // The record is longer than 64 bytes, so the kill came in the middle of the data: the file
    // stops exactly at the limit.
    EXPECT_EQ(fs::file_size(tmp), 64u);

    // The next run reads the old record; the next save goes through and tidies up.
    NewRun();
    EXPECT_TRUE(XmlOperation::isLoaded);
    // The failed save had left Sound on in memory, so reading it as off shows that the value came
    // from the old file.
    EXPECT_FALSE(XmlOperation::Sound);
    XmlOperation::SaveSettingData("Sound", true);
    EXPECT_EQ(AttrsOf("Root/Setting")[1], (std::pair<std::string, std::string>{"Sound", "True"}));
    // The half-written .tmp file does not block the save and is gone afterwards.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"SaveData.xml"}));
}

TEST_F(SaveFileTest, ElementsAreFoundOrCreatedUnderTheDocumentElement) {
    quill::XmlDocument doc;
    ASSERT_TRUE(doc.LoadString("<Root><A x=\"1\" y=\"2\"/>text<!--note--><B>b</B></Root>"));

    // Neither New nor Deep exists yet, so both levels are made in one call.
    quill::XmlNode deep = XmlOperation::CreatXmlPath("Root/New/Deep", doc, false, "");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep.Parent().Name(), "New");
    EXPECT_EQ(XmlOperation::CreatXmlPath("Root/New/Deep", doc, true, "x"), deep) << "found, not made twice";
    // Taken before the refused calls. A path that starts at another element than Root must fail
    // without leaving a partly built branch.
    const std::string unchanged = doc.ToString();
    EXPECT_FALSE(XmlOperation::CreatXmlPath("Other/X", doc, false, ""));
    EXPECT_FALSE(XmlOperation::SaveNodeData(doc, "Other", "C", std::nullopt, nullptr));
    EXPECT_EQ(doc.ToString(), unchanged);

    // The lists are flat, names and values in turn: k=v and x=y, then x=z and k=w.
    const std::vector<std::string> first = {"k", "v", "x", "y"}, second = {"x", "z", "k", "w"};
    EXPECT_TRUE(XmlOperation::SaveNodeData(doc, "Root/New", "C", std::string("hello"), &first));
    // No text is given here, so the "hello" written before stays. The values are replaced in
    // place, which is why k still comes before x in the result though the second list names x
    // first.
    EXPECT_TRUE(XmlOperation::SaveNodeData(doc, "Root/New", "C", std::nullopt, &second));
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> list;
    XmlOperation::LoadNodeData(doc, "Root/New", "C", text, list);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(list, (std::vector<std::string>{"k", "w", "x", "z"}));
    // Both results are set anew by each call: the list filled just before comes back empty for an
    // element without attributes.
    XmlOperation::LoadNodeData(doc, "Root", "B", text, list);
    EXPECT_EQ(text, "b");
    EXPECT_FALSE(list) << "no attributes, no list";
    XmlOperation::LoadNodeData(doc, "Root", "Missing", text, list);
    EXPECT_FALSE(text || list);

    std::vector<std::string> seen;
    XmlOperation::CycleLoadNodeData(doc, "Root", [&](const std::string& name, const std::optional<std::string>& t,
                                                     const std::optional<std::vector<std::string>>& l) {
        // Records name, text and list size. A, with two attributes, gives "A::4", since names and
        // values are counted separately; a dash means no text was passed, as for the text and
        // comment nodes.
        seen.push_back(name + ":" + t.value_or("-") + ":" + std::to_string(l ? l->size() : 0));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A::4", "#text:-:0", "#comment:-:0", "B:b:0", "New::0"}));

    XmlOperation::RemoveNodaData(doc, "Root", "A");
    // Removing what is not there does nothing: no element is created on the way and B stays.
    XmlOperation::RemoveNodaData(doc, "Root", "Missing");
    XmlOperation::RemoveNodaData(doc, "Nowhere", "B");
    EXPECT_FALSE(doc.SelectSingleNode("Root/A"));
    EXPECT_TRUE(doc.SelectSingleNode("Root/B"));
}

TEST_F(SaveFileTest, AVersionBelowTheOneAskedForOrMissingIsOutmoded) {
    struct Case {
        const char* text;  // null: no file
        // Only a version strictly below this one is outmoded, so 1.5 against 1.5 is not. The
        // attribute's name does not matter (v or n), and blanks around the number are ignored.
        float version;
        bool outmoded;
    } cases[] = {
        {"<Root><Version v=\"1.5\"/></Root>", 2.0f, true},   {"<Root><Version v=\"1.5\"/></Root>", 1.5f, false},
        {"<Root><Version n=\" 2 \"/></Root>", 1.5f, false},  {"<Root><Progress Guide=\"1\"/></Root>", 1.0f, true},
        {"<Root><Version v=\"new\"/></Root>", 1.0f, true},   {nullptr, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Without this the null case would still find the Old.xml of the case before.
        fs::remove_all(Data());
        if (c.text) Put(Data() + "/Old.xml", c.text);
        EXPECT_EQ(XmlOperation::CheckVersionOutmoded("Old.xml", c.version), c.outmoded);
    }
}

TEST_F(SaveFileTest, TheFirstStartCopiesThePackagedRecordOnceAndLoadsIt) {
    quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
    std::vector<std::string> ready;
    // Loading inside the callback checks the order: the copy must be complete before the callback
    // runs, or the load would find no file.
    auto onReady = [&](const std::string& name) {
        ready.push_back(name);
        XmlOperation::StartLoad();
    };
    EXPECT_TRUE(SaveFileSeed::EnsureSaveFile(onReady));
    EXPECT_EQ(ready, (std::vector<std::string>{"SaveData.xml"}));
    EXPECT_EQ(CountLog("Data文件夹 创建成功!"), 1);
    EXPECT_EQ(Read(File()), Read(std::string(QUILL_CONTENT_DIR) + "/Data/SaveData.xml"));
    EXPECT_TRUE(XmlOperation::isLoaded) << "the packaged record carries what a load needs";
    EXPECT_EQ(XmlOperation::GuideProgress, 0);
    EXPECT_EQ(XmlOperation::World1ProgressDict.Count(), 0u);
    EXPECT_TRUE(XmlOperation::Music && XmlOperation::Sound && XmlOperation::Shake);

    // Later starts find the player's file and leave it alone.
    XmlOperation::SaveProgressData("Guide", 0, 3);
    XmlOperation::Reset();
    EXPECT_TRUE(SaveFileSeed::EnsureSaveFile(onReady));
    // The callback runs on every successful start, not just on the one that copied, because the
    // load hangs on it.
    EXPECT_EQ(ready.size(), 2u);
    // The packaged record gives 0, as checked above, so the 3 shows that no second copy was made.
    EXPECT_EQ(XmlOperation::GuideProgress, 3);

    // No packaged copy to seed from: said, and the load never starts.
    fs::remove(File());
    XmlOperation::Reset();
    // An empty folder as the content path, so there is nothing to copy from.
    const std::string noPackage = quill::test::MakeTempDir("no-package");
    quill::Paths::SetContentPath(noPackage);
    EXPECT_FALSE(SaveFileSeed::EnsureSaveFile(onReady));
    EXPECT_EQ(ready.size(), 2u);
    EXPECT_EQ(CountLog("SaveData.xml错误 : "), 1);
    EXPECT_FALSE(Files::Exists(File()));
    fs::remove_all(noPackage);
}

}  // namespace
