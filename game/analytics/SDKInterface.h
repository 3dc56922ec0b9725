#pragma once
// The bridge to the host application's analytics: formats each event into one string and calls
// the host's method with it. On the desktop the host is the engine's host bridge (one line per
// call in analytics.log); with `noSDK` set nothing is sent and nothing logged.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundations/Enums.h"

/// An event's key/value pairs in the order they were added.
using TrackMap = std::vector<std::pair<std::string, std::string>>;

class SDKInterface : public quill::Component {
public:
    static inline SDKInterface* instance = nullptr;
    /// The one instance: the registered one, else the scene object "SDKInterface", else a new one.
    static SDKInterface& Instance();

    bool noSDK = false;
    bool NoSDK() const { return noSDK; }

    void TrackTokenLevelInfo(TrackToken token, int level, int stage, int difficulty);
    void TrackTokenCount(UMTrackToken token, const TrackMap& map);
    void TrackTokenCalculate(UMTrackToken token, const TrackMap& map, float duration);

    /// "Stage4-Diff2", "Guide03", or the padded level for any other stage.
    static std::string LevelLabel(int level, int stage, int difficulty);
    /// key "!" value "!" ... without the last "!".
    static std::string JoinMap(const TrackMap& map);
    static const char* TokenName(UMTrackToken token);

    const char* TypeName() const override { return "SDKInterface"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Analytics never stops the game: a failing host call is logged and dropped.
    static void Send(const std::string& method, const std::string& argument);
};
