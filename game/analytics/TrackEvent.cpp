/*
 * Turns level results and player choices into analytics tokens and values for SDKInterface. The
 * static scene calls take the level number from the scene name, use the word "Guide" in it to
 * choose between stage 0 and stage 1, and go through the single TrackEvent object. The shared dict
 * is cleared before each counted event, so it holds only the latest one.
 */
#include "game/analytics/TrackEvent.h"

#include "game/foundations/Global.h"
#include "game/foundations/TextFormat.h"

TrackEvent& TrackEvent::Instance() {
    static TrackEvent one;
    return one;
}

void TrackEvent::TrackLevelInfo(int level, int stage, int difficulty, int state) {
    TrackToken token;
    switch (state) {
        case 0: token = TrackToken::LevelStart; break;
        case 1: token = TrackToken::LevelEnd; break;
        case 2: token = TrackToken::LevelFail; break;
        // Leaving here also ensures that token is never read unset below.
        default: return;
    }
    SDKInterface::Instance().TrackTokenLevelInfo(token, level, stage, difficulty);
}

void TrackEvent::TrackLoseGoWhere(int level, int stage, int difficulty, int state) {
    dict.clear();
    // Level 3 at difficulty 2 in stage 1 with state 0 gives "World1 : 3~2~Retry"; a state other
    // than 0 or 1 leaves the part after the last "~" empty.
    const char* choice = state == 0 ? "Retry" : state == 1 ? "Exit" : "";
    dict.emplace_back("Value", TextFormat::FormatArgs("{0} : {1}~{2}~{3}", stage != 0 ? "World1" : "Guide", level,
                                                      difficulty, choice));
    SDKInterface::Instance().TrackTokenCount(UMTrackToken::LoseGoWhere, dict);
}

void TrackEvent::TrackCount(UMTrackToken token) {
    dict.clear();
    SDKInterface::Instance().TrackTokenCount(token, dict);
}

namespace {
bool IsGuide(const std::string& sceneName) { return sceneName.find("Guide") != std::string::npos; }
}  // namespace

void TrackEvent::TrackScene(const std::string& sceneName, int state) {
    const int level = Global::GetSceneStageNumber(sceneName);
    // Stage 0 makes SDKInterface label the level as a guide, so level 3 is sent as "Guide03".
    if (IsGuide(sceneName)) Instance().TrackLevelInfo(level, 0, 1, state);
    else Instance().TrackLevelInfo(level, 1, Global::LoadCurrDiff(), state);
}

void TrackEvent::TrackSceneLeft(const std::string& sceneName, int state) {
    const bool guide = IsGuide(sceneName);
    Instance().TrackLoseGoWhere(Global::GetSceneStageNumber(sceneName), guide ? 0 : 1, Global::LoadCurrDiff(), state);
}
