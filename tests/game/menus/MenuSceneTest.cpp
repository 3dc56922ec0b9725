// The real main menu, driven headless through pointer events as a player's finger would, over
// the game's own content. Scenes the content does not have yet (the training camp, the
// campaign) are stood in for by copies of the test battle scenes in a mirrored content folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/XmlDocument.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/BattleRecord.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/flow/PlanningPhase.h"
#include "game/flow/ResumeRecord.h"
#include "game/foundations/Global.h"
#include "game/foundations/LogManager.h"
#include "game/menus/CardSimple.h"
#include "game/ui/CardUI.h"
#include "game/menus/MenuCenter.h"
#include "game/menus/MenuPool.h"
#include "game/menus/MenuSetting.h"
#include "game/menus/MenuStage.h"
#include "game/menus/ScrollPage.h"
#include "game/persistence/XmlOperation.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Attrs = std::vector<std::pair<std::string, std::string>>;

// The game's content, file by file as links, so a test can add or take away single files.
void MirrorContent(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    // The iterator yields a folder before its contents, so a link's parent folder exists by the
    // time the link is made. Folders are real and only files are links: adding or removing a file
    // in the mirror leaves the source tree as it was, while opening a mirrored file for writing
    // follows the link into the source.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        // The path below the source is kept, so from/Deck/Pool/Grade1/a.json becomes
        // to/Deck/Pool/Grade1/a.json.
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(target);
        else fs::create_symlink(entry.path(), target);
    }
}

// Fixture that gives each test its own temporary root with mirrored content and an empty place for
// saved data. A test prepares files first, then calls OpenMenu, which sets the menu pointer that
// Part, TextOf, Shown, Centre and Tap search under. Before that call those helpers find nothing
// and record a failure.
class MenuScene : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        root = quill::test::MakeTempDir("menu");
        content = root + "/content";
        // The mirror must be complete before the content path points at it and before anything is
        // loaded from it.
        MirrorContent(QUILL_CONTENT_DIR, content);
        quill::Paths::SetContentPath(content);
        quill::Paths::SetPersistentDataPath(root + "/data");
        // Comes after the path change, so content loaded for an earlier test's folder does not
        // stand in for this one's.
        quill::Resources::UnloadAll();
        backend = std::make_unique<quill::HeadlessBackend>(1080, 1920);
        quill::Graphics::SetBackend(backend.get());
        quill::EventSystem::Current().Reset();
        // A scene that cannot be loaded leads here instead; the entry gate test and the removed
        // Guide3Scene both depend on it.
        quill::SceneManager::SetFallbackScene("MenuScene");
        LogManager::Close();
        NewRun();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LogManager::Close();
        quill::SceneManager::SetFallbackScene({});
        // Graphics was given a bare pointer to the backend this fixture owns, so it has to let go
        // before the fixture is destroyed.
        quill::Graphics::SetBackend(nullptr);
        NewRun();
        quill::Paths::SetPersistentDataPath({});
        // Last, once the log is closed and the data path no longer points inside the folder being
        // deleted.
        fs::remove_all(root);
    }
    /// Nothing of the last run in memory (the app started again).
    static void NewRun() {
        // Only state in memory is reset. The data folder stays, which is what lets a test call
        // this midway and then check that values come back from disk.
        XmlOperation::Reset();
        Global::FileReaded = false;
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
        Global::SetCurrSceneDiff(1);
    }
    std::string File() const { return root + "/data/Data/SaveData.xml"; }
    // Both arguments are raw attribute text pasted into the elements, and the whole file is
    // replaced. Call it before OpenMenu, because the menu reads the record once per run. A failed
    // ASSERT here leaves only this helper; the test itself carries on.
    void PutRecord(const std::string& progress, const std::string& setting = R"(Music="True" Sound="True" Shake="True")") {
        fs::create_directories(root + "/data/Data");
        ASSERT_TRUE(quill::Files::WriteAllText(File(), "<Root><Progress " + progress + "/><Setting " + setting + "/></Root>"));
    }
    // Parses the file afresh on each call, so it shows what was really stored and not what the
    // game holds in memory. The attributes keep their document order, so comparing a whole Attrs
    // value also checks the order.
    Attrs AttrsOf(const std::string& path) const {
        quill::XmlDocument doc;
        EXPECT_TRUE(doc.LoadFile(File())) << doc.LastError();
        return doc.SelectSingleNode(path).Attributes();
    }

    // Pass false when the game has already brought up the menu scene by itself: the menu is then
    // looked up without a reload that would hide whether the game got there. The lookup is
    // repeated on each call because a scene change replaces the objects. Returning does not prove
    // success, since the checks inside are non-fatal and the result may be null.
    MenuCenter* OpenMenu(bool load = true) {
        if (load) {
            EXPECT_TRUE(quill::SceneManager::LoadSceneNow("MenuScene"));
        }
        menu = nullptr;
        if (quill::GameObject* canvas = quill::GameObject::Find("Canvas")) menu = canvas->GetComponent<MenuCenter>();
        EXPECT_NE(menu, nullptr);
        EXPECT_TRUE(RunUntil([this] { return menu && menu->ready(); }, 10));
        return menu;
    }
    template <class T>
    T* Part(const std::string& path) {
        // The path is relative to the object that carries MenuCenter. Transform types are reached
        // by casting the found transform, other types by asking its object for the component. A
        // miss is recorded with its path and gives null, so a caller that dereferences the result
        // at once crashes after the message.
        quill::Transform* t = menu ? menu->transform()->Find(path) : nullptr;
        T* c = nullptr;
        if constexpr (std::is_base_of_v<quill::Transform, T>) {
            c = dynamic_cast<T*>(t);
        } else {
            if (t) c = t->gameObject()->template GetComponent<T>();
        }
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    std::string TextOf(const std::string& path) {
        auto* t = Part<quill::Text>(path);
        return t ? t->text() : "<missing>";
    }
    // Looks at the whole parent chain, so a part that is itself switched on but sits in a closed
    // panel counts as not shown. A mistyped path fails inside Part, so expecting false cannot pass
    // by accident.
    bool Shown(const std::string& path) {
        auto* t = Part<quill::Transform>(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    quill::Vector2 Centre(const std::string& path) {
        quill::Canvas::ForceUpdateCanvases();
        auto* rt = Part<quill::RectTransform>(path);
        if (!rt) return {};
        quill::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and
        // (300, 260) give (200, 230). That world point is then turned into the screen position
        // that pointer events use.
        return quill::Canvas::WorldToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    static void Send(quill::PointerEvent::Type type, quill::Vector2 at) {
        quill::PointerEvent e;
        e.type = type;
        e.position = at;
        // The layout is refreshed for each event, not just once per gesture, because the event
        // before may have moved or hidden something. No frame runs here; the caller decides when
        // time passes.
        quill::Canvas::ForceUpdateCanvases();
        quill::EventSystem::Current().ProcessEvent(e);
    }
    // The press is aimed at a point on the screen, not at the object, so whatever lies on top
    // there gets it. Tests use this to tap a covered button and to tap tabs that do not answer
    // yet.
    void Tap(const std::string& path) {
        const quill::Vector2 at = Centre(path);
        Send(quill::PointerEvent::Type::Down, at);
        Send(quill::PointerEvent::Type::Up, at);
        Frames(1);
    }
    // Moves sideways in six equal steps with a frame after each, so a dx of -60 passes through
    // -10, -20 and so on to -60 before the release at the full distance. A negative dx pulls the
    // page to the left and so asks for the next one.
    void Drag(quill::Vector2 from, float dx) {
        Send(quill::PointerEvent::Type::Down, from);
        for (int i = 1; i <= 6; ++i) {
            Send(quill::PointerEvent::Type::Move, {from.x + dx * static_cast<float>(i) / 6, from.y});
            Frames(1);
        }
        Send(quill::PointerEvent::Type::Up, {from.x + dx, from.y});
        Frames(1);
    }
    MenuStage* Stage() { return Part<MenuStage>("StagePanel"); }
    // With two pages the normalized position equals the page index: 0 is the training camp, 1 the
    // campaign.
    float PagerPosition() { return Part<quill::ScrollRect>("StagePanel/Pager")->horizontalNormalizedPosition(); }

    std::string root, content;
    std::unique_ptr<quill::HeadlessBackend> backend;
    // Not owned. The object belongs to the loaded scene, so after a scene change the pointer is
    // stale until OpenMenu sets it again.
    MenuCenter* menu = nullptr;
};

TEST_F(MenuScene, TheFirstStartSeedsTheRecordAndOpensOnTheTrainingCamp) {
    // Guards the premise: with a data folder already there, the copy of the packaged record would
    // not be exercised.
    ASSERT_FALSE(fs::exists(root + "/data/Data"));
    OpenMenu();
    EXPECT_EQ(CountLog("Data文件夹 创建成功!"), 1);
    std::string copied, packaged;
    ASSERT_TRUE(quill::Files::ReadAllText(File(), copied));
    ASSERT_TRUE(quill::Files::ReadAllText(content + "/Data/SaveData.xml", packaged));
    // The whole text is compared, so seeding must copy the packaged record unchanged and not write
    // out a parsed version of it.
    EXPECT_EQ(copied, packaged);
    EXPECT_TRUE(XmlOperation::isLoaded);
    EXPECT_EQ(CountLog("读取SaveData.xml结束"), 1);

    EXPECT_EQ(Stage()->currSelectWorld, 1);
    EXPECT_EQ(TextOf("StagePanel/StageText"), "训练营");
    EXPECT_EQ(TextOf("StagePanel/Progress/Text"), "0 / 5");
    EXPECT_EQ(Part<quill::Image>("StagePanel/Progress/Fill")->fillAmount(), 0);
    EXPECT_EQ(Part<quill::RectTransform>("StagePanel/BtnBegin")->anchoredPosition().x, 0) << "centred";
    EXPECT_FALSE(Shown("StagePanel/BtnSelectDifficult"));
    EXPECT_FALSE(Shown("StagePanel/DiffText"));
    EXPECT_FALSE(Shown("StagePanel/BtnLeft"));
    EXPECT_TRUE(Shown("StagePanel/BtnRight"));
    EXPECT_EQ(Part<quill::Image>("Background")->sprite(), menu->BgSea);
    EXPECT_EQ(quill::ScreenNotice::Current(), "");

    // A second visit in the same run neither copies nor reads again.
    logLines.clear();
    // The scene is loaded again without NewRun in between, so the loaded state in memory has to
    // prevent a second read. The log lines were cleared just before, so a count of 0 speaks for
    // this visit alone.
    OpenMenu();
    EXPECT_EQ(CountLog("读取SaveData.xml结束"), 0);
    EXPECT_EQ(CountLog("Data文件夹"), 0);
}

TEST_F(MenuScene, ARecordWithCampaignProgressOpensOnTheHighestRealDifficulty) {
    // Difficulty 7 does not exist: it stays in the file but never becomes the difficulty.
    PutRecord(R"(Guide="2" World1Diff2="3" World1Diff4="1" World1Diff7="9")");
    OpenMenu();
    MenuStage* stage = Stage();
    EXPECT_EQ(stage->currSelectWorld, 2);
    // The highest difficulty number wins, not the furthest progress: difficulty 2 has 3 stages
    // done and difficulty 4 only 1, yet 4 is chosen. Its single stage of 10 gives the text 1 / 10
    // and a fill of 0.1.
    EXPECT_EQ(stage->currDiff, 4);
    EXPECT_EQ(TextOf("StagePanel/StageText"), "海上沙漠");
    EXPECT_EQ(TextOf("StagePanel/DiffText"), "难度 : 挑战");
    EXPECT_EQ(TextOf("StagePanel/BtnSelectDifficult/Text"), "挑战");
    EXPECT_EQ(TextOf("StagePanel/Progress/Text"), "1 / 10");
    EXPECT_FLOAT_EQ(Part<quill::Image>("StagePanel/Progress/Fill")->fillAmount(), 0.1f);
    EXPECT_FLOAT_EQ(PagerPosition(), 1) << "jumped to the campaign page at once";
    EXPECT_EQ(Part<quill::RectTransform>("StagePanel/BtnBegin")->anchoredPosition().x, stage->oriBeginX);
    // Without this the check above would say nothing, since the training camp's centred button
    // also sits at x 0.
    EXPECT_NE(stage->oriBeginX, 0);
    EXPECT_TRUE(Shown("StagePanel/BtnLeft"));
    EXPECT_FALSE(Shown("StagePanel/BtnRight"));

    // Changing an unrelated setting makes the game write the file. The progress must come through
    // with the same names, values and order, including the difficulty the game itself does not
    // use.
    XmlOperation::SaveSettingData("Shake", false);
    EXPECT_EQ(AttrsOf("Root/Progress"),
              (Attrs{{"Guide", "2"}, {"World1Diff2", "3"}, {"World1Diff4", "1"}, {"World1Diff7", "9"}}));
}

TEST_F(MenuScene, ThePagerTurnsOnADragOfSixtyPixelsAndSnapsToThePage) {
    OpenMenu();
    ScrollPage* pager = Part<ScrollPage>("StagePanel/Pager");
    std::vector<int> changed, finished;
    pager->OnPageChanged.Add([&](int, int page) { changed.push_back(page); });
    pager->OnChangeFinish.Add([&](int, int page) { finished.push_back(page); });
    const quill::Vector2 mid = Centre("StagePanel/Pager");
    // The steps run in order on the same pager, so each one starts from the page the step before
    // ended on. That is why -60 turns the page but the -300 after it does not: the last page has
    // already been reached.
    struct Step {
        float dx;
        int page;          // the page after the glide
        bool raises;       // a new page was chosen
    } steps[] = {
        {-59, 0, false},  // short of the limit: glides back
        {59, 0, false},   // towards the right on the first page
        {-60, 1, true},   // far enough: the campaign
        {-300, 1, false}, // towards the left on the last page
        {-59, 1, false},
        {200, 0, true},   // back to the training camp
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        changed.clear();
        finished.clear();
        Drag(mid, s.dx);
        // Gives the glide after the release time to end, so the position and the finish event are
        // checked at rest.
        Frames(120);
        EXPECT_EQ(pager->currentPageIndex, s.page);
        EXPECT_EQ(Stage()->currSelectWorld, s.page + 1);
        EXPECT_NEAR(PagerPosition(), static_cast<float>(s.page), 0.01f) << "snapped onto the page";
        // Comparing whole lists proves that each event came exactly once with the right page, and
        // that a drag which falls back to its own page raises neither.
        EXPECT_EQ(changed, s.raises ? std::vector<int>{s.page} : std::vector<int>{});
        EXPECT_EQ(finished, s.raises ? std::vector<int>{s.page} : std::vector<int>{});
        EXPECT_EQ(TextOf("StagePanel/StageText"), s.page == 1 ? "海上沙漠" : "训练营");
        EXPECT_EQ(Shown("StagePanel/BtnSelectDifficult"), s.page == 1);
        EXPECT_EQ(TextOf("StagePanel/Progress/Text"), s.page == 1 ? "0 / 10" : "0 / 5");
    }

    // The arrow beside the page turns to the page it points at.
    Tap("StagePanel/BtnRight");
    Frames(120);
    EXPECT_EQ(pager->currentPageIndex, 1);
    EXPECT_NEAR(PagerPosition(), 1, 0.01f);
    Tap("StagePanel/BtnLeft");
    Frames(120);
    EXPECT_EQ(Stage()->currSelectWorld, 1);
    EXPECT_NEAR(PagerPosition(), 0, 0.01f);
}

TEST_F(MenuScene, ThePopUpChoosesEachDifficultyAndTheBeginButtonStartsTheCampaignWithIt) {
    // Guide is 0 but there is campaign progress, and that alone is enough to open on the campaign
    // page. Only difficulty 3 has stages done, so in the loop it shows 2 / 10 and the others 0 /
    // 10.
    PutRecord(R"(Guide="0" World1Diff3="2")");
    const char* names[] = {"简单", "普通", "困难", "挑战", "恶梦"};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Every pass ends in a battle scene, so the menu has to be loaded anew for the next
        // difficulty.
        OpenMenu();
        ASSERT_EQ(Stage()->currSelectWorld, 2);
        Tap("StagePanel/BtnSelectDifficult");
        ASSERT_TRUE(Shown("StagePanel/DifficultyGo"));
        Tap("StagePanel/DifficultyGo/Panel/Diff" + std::to_string(n));
        EXPECT_FALSE(Shown("StagePanel/DifficultyGo"));
        EXPECT_EQ(TextOf("StagePanel/DiffText"), std::string("难度 : ") + names[n - 1]);
        EXPECT_EQ(TextOf("StagePanel/BtnSelectDifficult/Text"), names[n - 1]);
        EXPECT_EQ(TextOf("StagePanel/Progress/Text"), n == 3 ? "2 / 10" : "0 / 10");

        Global::SaveHeal = 7;  // left over from an earlier run
        Tap("StagePanel/BtnBegin");
        Frames(1);
        EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "World1-1-1");
        EXPECT_EQ(Global::LoadCurrDiff(), n);
        EXPECT_EQ(Global::SaveHeal, -1) << "a run starts fresh";
    }

    // The close button, a tap on the shade and the back key each close the pop-up.
    OpenMenu();
    Tap("StagePanel/BtnSelectDifficult");
    // Back reports that it used the key, which here means it closed the pop-up.
    EXPECT_TRUE(menu->Back());
    EXPECT_FALSE(Shown("StagePanel/DifficultyGo"));
    Tap("StagePanel/BtnSelectDifficult");
    Tap("StagePanel/DifficultyGo/Panel/BtnDiffExit");
    EXPECT_FALSE(Shown("StagePanel/DifficultyGo"));
    // The loop's last run was started on difficulty 5, yet the reopened menu is on 3 again, the
    // difficulty with progress in the record. Closing the pop-up without a choice leaves it there.
    EXPECT_EQ(Stage()->currDiff, 3);
    Tap("StagePanel/BtnSelectDifficult");
    // Aimed at the same button, but the open pop-up now covers that point, so this tap lands on
    // the shade and closes it.
    Tap("StagePanel/BtnSelectDifficult");
    EXPECT_FALSE(Shown("StagePanel/DifficultyGo"));
}

TEST_F(MenuScene, EachSwitchIsStoredAtOnceAndABattleStartsAsItSays) {
    OpenMenu();
    quill::AudioSource* music = menu->AS.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying() && !music->mute());

    Tap("TabBar/BtnSetting");
    ASSERT_TRUE(Shown("SettingPanel"));
    EXPECT_FALSE(Shown("StagePanel"));
    EXPECT_EQ(Part<quill::Image>("Background")->sprite(), menu->BgBlack);
    MenuSetting* settings = Part<MenuSetting>("SettingPanel");
    for (const char* kind : {"Music", "Sound", "Shake"}) {
        SCOPED_TRACE(kind);
        const std::string row = std::string("SettingPanel/") + kind;
        EXPECT_EQ(TextOf(row + "/" + kind + "Text"), "开启");
        Tap(row + "/Btn" + kind);
        Attrs setting = AttrsOf("Root/Setting");
        // Found by name, so the check does not depend on the order in which the settings are
        // written.
        auto stored = std::find_if(setting.begin(), setting.end(), [&](const auto& a) { return a.first == kind; });
        ASSERT_NE(stored, setting.end());
        EXPECT_EQ(stored->second, "False") << "written at once";
        EXPECT_EQ(TextOf(row + "/" + kind + "Text"), "关闭");
        auto* knob = Part<quill::Image>(row + "/Btn" + kind + "/Ima" + kind);
        EXPECT_EQ(knob->sprite(), settings->SpRed);
        // The stored value and the text change with the tap, but the knob slides, so its resting
        // place is checked after 30 frames.
        Frames(30);
        EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, settings->XLeft);
    }
    // The presentation speed steps round its three stops on the same kind of switch.
    struct Stop {
        const char* stored;
        const char* label;
        float knobX;
    } stops[] = {{"2x", "2倍速", 0}, {"Instant", "瞬间", settings->XRight}, {"1x", "1倍速", settings->XLeft}};
    EXPECT_EQ(TextOf("SettingPanel/Speed/SpeedText"), "1倍速");
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.stored);
        Tap("SettingPanel/Speed/BtnSpeed");
        Attrs setting = AttrsOf("Root/Setting");
        EXPECT_NE(std::find(setting.begin(), setting.end(), std::pair<std::string, std::string>{"Speed", stop.stored}),
                  setting.end());
        EXPECT_EQ(TextOf("SettingPanel/Speed/SpeedText"), stop.label);
        Frames(30);
        EXPECT_FLOAT_EQ(Part<quill::Transform>("SettingPanel/Speed/BtnSpeed/ImaSpeed")->localPosition().x, stop.knobX);
    }
    Tap("SettingPanel/Speed/BtnSpeed");  // 2x, for the battle below
    // Music was switched off in the loop above. The next two taps turn it on and off again, so the
    // battle below starts from a stored False.
    EXPECT_TRUE(music->mute()) << "music off silences the menu at once";
    Tap("SettingPanel/Music/BtnMusic");
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    Tap("SettingPanel/Music/BtnMusic");

    // The battle reads the stored switch: it starts silent.
    Tap("TabBar/BtnStage");
    Tap("StagePanel/BtnBegin");
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "Guide1Scene");
    ASSERT_NE(GameBridge::instance, nullptr);
    ASSERT_NE(GameBridge::instance->AS.Get(), nullptr);
    EXPECT_TRUE(GameBridge::instance->AS->mute());
    // The battle's playback rate comes from the stored speed 2x, not from a default.
    EXPECT_FLOAT_EQ(quill::Time::playbackRate(), 2);

    // After a restart of the game the switches show the last values.
    NewRun();
    OpenMenu();
    // True only if all three are off. NewRun has cleared the memory, so these values can only have
    // come from the file.
    EXPECT_FALSE(XmlOperation::Music || XmlOperation::Sound || XmlOperation::Shake);
    for (const char* kind : {"Music", "Sound", "Shake"})
        EXPECT_EQ(TextOf(std::string("SettingPanel/") + kind + "/" + kind + "Text"), "关闭") << kind;
    EXPECT_TRUE(menu->AS->mute());
}

TEST_F(MenuScene, ThePoolShowsEveryGradeAndTheirUpgradesInTheSameEntries) {
    OpenMenu();
    Tap("TabBar/BtnPool");
    ASSERT_TRUE(Shown("PoolPanel"));
    EXPECT_EQ(Part<quill::Image>("Background")->sprite(), menu->BgBlack);
    EXPECT_FLOAT_EQ(Part<quill::RectTransform>("TabBar/RectSelect")->position().x,
                    Part<quill::RectTransform>("TabBar/BtnPool")->position().x);
    MenuPool* pool = Part<MenuPool>("PoolPanel");
    Frames(2);
    ASSERT_TRUE(pool->AllLoad);

    // Reads the two parallel lists by index: the object tells whether an entry is in use, the card
    // component which card it shows. It tests the entry's own switch, so entries scrolled out of
    // view still count.
    auto ShownIds = [pool] {
        std::vector<std::string> ids;
        for (size_t i = 0; i < pool->cardSimpleGoList.size(); ++i)
            if (pool->cardSimpleGoList[i] && pool->cardSimpleGoList[i]->activeSelf()) ids.push_back(pool->cardSimpleList[i]->cardId());
        return ids;
    };
    // Builds the expected ids straight from the content, grade 1 to 4 in turn, so comparing with
    // ShownIds checks both which cards appear and their order.
    auto IdsOf = [](const char* folder) {
        std::vector<std::string> ids;
        for (int g = 1; g <= 4; ++g)
            for (Card* c : quill::Resources::LoadAll<Card>(std::string(folder) + std::to_string(g))) ids.push_back(c->id);
        return ids;
    };
    const std::vector<std::string> base = IdsOf("Deck/Pool/Grade"), upgraded = IdsOf("Deck/PoolUpgrade/Grade");
    ASSERT_EQ(base.size(), 34u);
    EXPECT_EQ(pool->currDisplayPage, 1);
    EXPECT_EQ(ShownIds(), base) << "grade 1 first, then 2, 3 and 4";
    // Each entry is the battle's card face, showing that card.
    CardSimple* first = Part<CardSimple>("PoolPanel/SR/Viewport/Content/CardSimple1");
    ASSERT_NE(first->face(), nullptr);
    EXPECT_EQ(first->face()->cardName->text(), quill::Resources::Load<Card>("Deck/Pool/Grade1/" + base[0])->name);
    EXPECT_GT(Part<quill::RectTransform>("PoolPanel/SR/Viewport/Content")->size().y, 1060) << "the grid scrolls";

    // Only the faces in and near the view are live; a scroll brings the others in.
    auto FaceLive = [pool](size_t i) { return pool->cardSimpleList[i]->face()->gameObject()->activeSelf(); };
    // Card faces are switched on and off apart from their entries: the entry stays active and
    // keeps its id while its face is off, which is why ShownIds is not affected by scrolling.
    const size_t last = pool->cardSimpleList.size() - 1;
    EXPECT_TRUE(FaceLive(0));
    EXPECT_FALSE(FaceLive(last));
    // Normalized 0 is the bottom of the list and 1 the top, so the last face goes live and the
    // first goes off.
    Part<quill::ScrollRect>("PoolPanel/SR")->SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_TRUE(FaceLive(last));
    EXPECT_FALSE(FaceLive(0));
    Part<quill::ScrollRect>("PoolPanel/SR")->SetVerticalNormalizedPosition(1);
    Frames(1);

    // Bare object pointers are noted before the switch. Equal lists afterwards mean that the
    // entries were refilled in place and not destroyed and made again.
    std::vector<quill::GameObject*> entries;
    for (auto& e : pool->cardSimpleGoList) entries.push_back(e.Get());
    Tap("PoolPanel/UpgradeToggle");
    EXPECT_EQ(pool->currDisplayPage, 2);
    EXPECT_TRUE(Shown("PoolPanel/UpgradeToggle/Box/True"));
    EXPECT_EQ(ShownIds(), upgraded);
    EXPECT_TRUE(first->face()->card->IsUpgrade);
    // Looks for the name inside the text instead of asking for equality, so an upgraded card's
    // face may show more than the bare name.
    EXPECT_NE(first->face()->cardName->text().find(first->face()->card->name), std::string::npos);
    std::vector<quill::GameObject*> after;
    for (auto& e : pool->cardSimpleGoList) after.push_back(e.Get());
    EXPECT_EQ(after, entries) << "the same entries, shown again";
    Tap("PoolPanel/UpgradeToggle");
    EXPECT_EQ(pool->currDisplayPage, 1);
    EXPECT_FALSE(Shown("PoolPanel/UpgradeToggle/Box/True"));
    EXPECT_EQ(ShownIds(), base);

    // The back key closes the description first, then leaves the tab, then (on the stage tab
    // with nothing open) passes on to the program's question whether to quit.
    int asked = 0;
    quill::BackKey::SetFallback([&asked] {
        ++asked;
        return true;
    });
    Tap("PoolPanel/DescrBtn");
    EXPECT_TRUE(Shown("PoolPanel/DescrPanel"));
    quill::BackKey::Answer();
    EXPECT_FALSE(Shown("PoolPanel/DescrPanel"));
    EXPECT_TRUE(Shown("PoolPanel"));
    // With the description closed, this press leaves the pool for the stage tab. The count is
    // still 0 after it, so the menu used both presses itself, and only the third goes on to the
    // handler.
    quill::BackKey::Answer();
    EXPECT_EQ(menu->currentTab(), MenuCenter::Tab::Stage);
    EXPECT_EQ(Part<quill::Image>("Background")->sprite(), menu->BgSea);
    EXPECT_EQ(asked, 0);
    quill::BackKey::Answer();
    EXPECT_EQ(asked, 1);
    quill::BackKey::Reset();
}

// A page with fewer cards than the grid has entries shows no stale card.
TEST_F(MenuScene, APageWithFewerCardsHidesTheEntriesBeyondThem) {
    // Three base cards that have no upgraded version.
    for (int id = 1901; id <= 1903; ++id)
        ASSERT_TRUE(quill::Files::WriteAllText(
            content + "/Deck/Pool/Grade1/" + std::to_string(id) + ".json",
            R"({"type": "Card", "id": ")" + std::to_string(id) +
                R"(", "name": "试作", "grade": 1, "CostTop": 1, "topHalfList": [{"acType": "Move", "zoneType": "Single", "Distance": 1}]})"));
    OpenMenu();
    Tap("TabBar/BtnPool");
    MenuPool* pool = Part<MenuPool>("PoolPanel");
    EXPECT_EQ(pool->ShownEntries(), 37);
    Tap("PoolPanel/UpgradeToggle");
    EXPECT_EQ(pool->ShownEntries(), 34);
    // Entries 34 to 36 have no card on the upgraded page. They must be switched off, or they would
    // go on showing the three base cards.
    for (size_t i = 34; i < pool->cardSimpleGoList.size(); ++i) EXPECT_FALSE(pool->cardSimpleGoList[i]->activeSelf()) << i;
    Tap("PoolPanel/UpgradeToggle");
    EXPECT_EQ(pool->ShownEntries(), 37);
}

TEST_F(MenuScene, TabsAnswerOnlyOnceEveryPanelIsReadyAndTheClosedOnesChangeNothing) {
    // Loaded by hand, because OpenMenu waits until the menu is ready and would skip the very
    // frames this test is about.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("MenuScene"));
    menu = quill::GameObject::Find("Canvas")->GetComponent<MenuCenter>();
    // The very first frames: a tap on the pool tab reaches nothing that is not ready.
    Frames(1);
    // Makes sure the tap below really falls in the time before the menu is ready.
    ASSERT_FALSE(menu->ready());
    Tap("TabBar/BtnPool");
    EXPECT_EQ(menu->currentTab(), MenuCenter::Tab::Stage);
    // Waits for the menu already loaded; a reload would begin the start-up again.
    OpenMenu(false);
    EXPECT_TRUE(Part<MenuPool>("PoolPanel")->inited() && Part<MenuSetting>("SettingPanel")->inited());

    const quill::Vector3 marker = Part<quill::RectTransform>("TabBar/RectSelect")->position();
    for (const char* closed : {"TabBar/BtnRecord", "TabBar/BtnAchievement"}) {
        // Cleared for each button, so the count of 1 belongs to this tap and not to the one
        // before.
        logLines.clear();
        Tap(closed);
        EXPECT_EQ(CountLog("尚未开放"), 1);
        EXPECT_EQ(menu->currentTab(), MenuCenter::Tab::Stage);
        EXPECT_TRUE(Shown("StagePanel"));
        EXPECT_EQ(Part<quill::RectTransform>("TabBar/RectSelect")->position(), marker);
    }
}

TEST_F(MenuScene, ABadRecordOrAnUnwritableFolderStillOpensAUsableMenuWithANotice) {
    fs::create_directories(root + "/data/Data");
    // The element is never closed, so parsing fails. The readable Guide value must not be used
    // either: the menu shows 0 / 5, not 3 / 5.
    ASSERT_TRUE(quill::Files::WriteAllText(File(), "<Root><Progress Guide=\"3\""));
    OpenMenu();
    EXPECT_EQ(quill::ScreenNotice::Current(), "存档无法读取，已重置");
    EXPECT_EQ(TextOf("StagePanel/Progress/Text"), "0 / 5");
    // The bad file is kept under another name, not thrown away.
    EXPECT_TRUE(fs::exists(root + "/data/Data/SaveData.unreadable-1.xml"));
    Frames(60 * 6);
    EXPECT_EQ(quill::ScreenNotice::Current(), "") << "the notice goes away by itself";

    // No folder can be made: the menu opens on the defaults and says progress is not kept.
    NewRun();
    fs::remove_all(root + "/data");
    // A plain file now holds the folder's name, so creating the data folder fails on any system
    // without touching permissions.
    ASSERT_TRUE(quill::Files::WriteAllText(root + "/data", "a file where the folder should be"));
    OpenMenu();
    EXPECT_TRUE(menu->inited);
    EXPECT_EQ(quill::ScreenNotice::Current(), "存档无法写入，本次进度不会保存");
    Tap("TabBar/BtnSetting");
    Tap("SettingPanel/Sound/BtnSound");
    EXPECT_FALSE(XmlOperation::Sound) << "the change holds for the run";
}

TEST_F(MenuScene, TheEntryGateStartsTheTrainingCampAndItsDemoLeadsBackToTheMenu) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("EnterGate"));
    Frames(1);
    menu = nullptr;
    // Does the work of Centre and Tap for a scene where menu is null. It looks up the canvas on
    // each call, because a tap can replace the scene. A failed ASSERT leaves only the lambda.
    auto tap = [this](const char* name) {
        auto* rt = dynamic_cast<quill::RectTransform*>(quill::GameObject::Find("Canvas")->transform()->Find(name));
        ASSERT_NE(rt, nullptr) << name;
        quill::Canvas::ForceUpdateCanvases();
        quill::Vector3 c[4];
        rt->GetWorldCorners(c);
        const quill::Vector2 at = quill::Canvas::WorldToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
        Send(quill::PointerEvent::Type::Down, at);
        Send(quill::PointerEvent::Type::Up, at);
        Frames(2);
    };
    tap("btnNormal");
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "EnterGate") << "not connected yet";
    tap("btnDemo");  // "World1-1" is no scene of ours: the player lands on the menu
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
    // The demo tap ended in the menu scene, so the gate has to be loaded again before its other
    // button can be tried.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("EnterGate"));
    Frames(1);
    tap("btnGuide");
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "Guide1Scene");
}

// Menu -> training camp -> a win -> the next scene -> back to the menu, with the record and the
// log as a player leaves them.
TEST_F(MenuScene, AWholeRunFromTheMenuThroughTwoBattlesAndBack) {
    StartGameRun();
    OpenMenu();
    Tap("StagePanel/BtnBegin");
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "Guide1Scene");
    ASSERT_NE(GameBridge::instance, nullptr);
    // Ends the battle by calling the bridge directly, so the run covers what follows a win without
    // playing the battle.
    GameBridge::instance->FinishGuide1Scene({});  // the hero reached the destination
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "Guide2Scene");
    EXPECT_EQ(XmlOperation::GuideProgress, 1);
    EXPECT_EQ(AttrsOf("Root/Progress"), (Attrs{{"Guide", "1"}}));

    // A scene gone from the content folder: the game comes back to the menu instead of stalling.
    fs::remove(fs::path(content) / "Scenes" / "Guide3Scene.json");
    GameBridge::instance->FinishGuide2Scene({});
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_EQ(CountLog("Guide3Scene.json could not be opened; going to MenuScene instead"), 1);
    OpenMenu(false);
    // Both training wins are in the record although the scene after them could not be opened. 2 of
    // 5 gives the fill of 0.4.
    EXPECT_EQ(TextOf("StagePanel/Progress/Text"), "2 / 5");
    EXPECT_FLOAT_EQ(Part<quill::Image>("StagePanel/Progress/Fill")->fillAmount(), 0.4f);

    // An abandoned battle comes back the same way.
    Tap("StagePanel/BtnBegin");
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "Guide1Scene");
    GameBridge::instance->Exit();
    Frames(2);
    ASSERT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
    OpenMenu(false);
    // Leaving a battle early adds nothing to the progress.
    EXPECT_EQ(TextOf("StagePanel/Progress/Text"), "2 / 5");

    // One log file for the run: the battles' lines are in it, each once.
    Frames(120);
    std::string log;
    ASSERT_TRUE(quill::Files::ReadAllText(LogManager::FilePath(), log));
    auto Count = [&log](const std::string& needle) {
        int n = 0;
        // Each search starts one character after the last hit, so every occurrence is counted.
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(Count("赢得教学第1关"), 1);
    EXPECT_EQ(Count("赢得教学第2关"), 1);
    // The menu was opened three times, but all within one run, so the record was read once.
    EXPECT_EQ(Count("读取SaveData.xml结束"), 1);
}

}  // namespace

// A battle the system killed: its record waits in the data folder, the menu offers 继续, and the
// tap replays it to the planning phase it was in. A damaged record is set aside and said so.
TEST_F(MenuScene, AKilledBattleIsOfferedAndResumedFromItsRecord) {
    ResumeRecord::Keep(std::nullopt);
    fs::create_directories(root + "/data");
    // The content version is asked for at run time, so the record keeps matching when the game's
    // content changes. Difficulty 2 and the scene name are looked for again after the replay.
    const std::string head = "quillstone-record 1\ncontent " + BattleRecord::ContentVersion() +
                             "\nseed 9\ndifficulty 2\nscene 0 World1-1-1\n";
    // The first turn's plan was made and the hero acted; the kill came in the second turn.
    ASSERT_TRUE(quill::Files::WriteAllText(ResumeRecord::FileName(), head + "0 1 0 0.2000 act\n"));
    OpenMenu();
    ASSERT_TRUE(Shown("StagePanel/BtnContinue"));
    EXPECT_EQ(TextOf("StagePanel/BtnContinue/Text"), "继续");
    Tap("StagePanel/BtnContinue");
    ASSERT_TRUE(ResumeRecord::Replaying());
    // The run loop's share of each frame: the replay fed before it, round changes after it.
    for (int i = 0; i < 600 && ResumeRecord::Replaying(); ++i) {
        ResumeRecord::BeforeFrame();
        Frames(1, 1000.0f / 60.0f);
        Decisions::AfterFrame();
    }
    // Tells the two ways out of the loop apart: a replay that has ended, not one that ran out of
    // frames.
    ASSERT_FALSE(ResumeRecord::Replaying());
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "World1-1-1");
    EXPECT_EQ(Global::LoadCurrDiff(), 2);
    // The recorded act ends the first turn, so a faithful replay stops in the planning phase of
    // turn 2.
    EXPECT_EQ(Global::TurnValue, 2);
    EXPECT_TRUE(PlanningPhase::Active());
    EXPECT_EQ(CountLog("the battle is resumed where it was left"), 1);
    // The record goes on from there: the act replayed is in it again.
    std::string kept;
    ASSERT_TRUE(quill::Files::ReadAllText(ResumeRecord::FileName(), kept));
    // Searches for the line instead of comparing the whole file, since the record may hold other
    // lines as well.
    EXPECT_NE(kept.find("0 1 0 0.2000 act\n"), std::string::npos) << kept;

    // Back in the menu the run is over: nothing is offered.
    OpenMenu();
    // Opening the menu removes the record itself, so the battle would not be offered after a
    // restart either.
    EXPECT_FALSE(quill::Files::Exists(ResumeRecord::FileName()));
    EXPECT_FALSE(Shown("StagePanel/BtnContinue"));
}

TEST_F(MenuScene, ADamagedBattleRecordIsSetAsideAndSaidSo) {
    ResumeRecord::Keep(std::nullopt);
    fs::create_directories(root + "/data");
    // The record has a proper first line but no difficulty or scene line, and its act ends in the
    // word jump where the good record above has act.
    ASSERT_TRUE(quill::Files::WriteAllText(ResumeRecord::FileName(), "quillstone-record 1\ncontent x\nseed 1\n0 1 0 0.2 jump\n"));
    OpenMenu();
    EXPECT_FALSE(Shown("StagePanel/BtnContinue"));
    // The file is moved to a new name, so it is kept but no longer found under the name the menu
    // looks for.
    EXPECT_FALSE(quill::Files::Exists(ResumeRecord::FileName()));
    EXPECT_TRUE(quill::Files::Exists(ResumeRecord::FileName() + ".damaged"));
    EXPECT_EQ(quill::ScreenNotice::Current(), "上次的战斗记录已损坏，无法继续");
}
