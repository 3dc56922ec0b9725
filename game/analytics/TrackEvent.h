#pragma once
// The game's side of analytics: turns game facts (a level started, won, lost or abandoned) into
// event tokens and key/value maps for SDKInterface.
#include "game/analytics/SDKInterface.h"

class TrackEvent {
public:
    static TrackEvent& Instance();

    /// state 0 start, 1 win, 2 loss; any other state sends nothing.
    void TrackLevelInfo(int level, int stage, int difficulty, int state);
    /// The player's choice after abandoning a level: state 0 retry, 1 exit.
    void TrackLoseGoWhere(int level, int stage, int difficulty, int state);
    void TrackCount(UMTrackToken token);

    /// Level start, win and loss of the battle scene `sceneName` (a tutorial counts at
    /// difficulty 1, the campaign at the current one).
    static void TrackScene(const std::string& sceneName, int state);
    /// Restart (0) or exit (1) from the pause panel of `sceneName`.
    static void TrackSceneLeft(const std::string& sceneName, int state);

    TrackMap dict;

private:
    TrackEvent() = default;
};
