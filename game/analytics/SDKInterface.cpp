/*
 * Formats analytics events and hands them to the host application. A Track call returns early when
 * noSDK is set, otherwise it builds one string and passes it to Send with a method name. One
 * component serves the whole run: Instance finds or creates it, Awake registers it if none is
 * registered yet, Start destroys a duplicate and OnDestroy releases the pointer.
 */
#include "game/analytics/SDKInterface.h"

#include <exception>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HostBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/TextFormat.h"

namespace {
// Adds a leading zero up to two characters: 3 becomes "03", while 12 and 120 stay as they are.
std::string Padded(int level) {
    std::string s = std::to_string(level);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}
}  // namespace

SDKInterface& SDKInterface::Instance() {
    if (instance) return *instance;
    // Covers a component that is already in the scene but has not registered itself yet; creating
    // another would leave two.
    if (quill::GameObject* go = quill::GameObject::Find("SDKInterface"))
        if (auto* found = go->GetComponent<SDKInterface>()) {
            instance = found;
            quill::DontDestroyOnLoad(go);
            return *found;
        }
    quill::GameObject* go = quill::GameObject::Create("SDKInterface");
    quill::DontDestroyOnLoad(go);
    auto* made = go->AddComponent<SDKInterface>();
    instance = made;
    return *made;
}

void SDKInterface::Deserialize(const quill::ContentReader& r) { noSDK = r.GetBool("noSDK", noSDK); }

void SDKInterface::Awake() {
    // A duplicate leaves the registered pointer alone here and is destroyed in Start.
    if (instance) return;
    instance = this;
    quill::DontDestroyOnLoad(gameObject());
}

void SDKInterface::Start() {
    // A scene that carries its own SDKInterface finds the run's one already there.
    if (instance != this) quill::Destroy(gameObject());
}

void SDKInterface::OnDestroy() {
    // Without this test, a duplicate destroyed by Start would clear the pointer to the instance
    // still in use.
    if (instance == this) instance = nullptr;
}

// Only stage 1 carries the difficulty, and its level is not padded.
std::string SDKInterface::LevelLabel(int level, int stage, int difficulty) {
    if (stage == 1) return TextFormat::FormatArgs("Stage{0}-Diff{1}", level, difficulty);
    if (stage == 0) return "Guide" + Padded(level);
    return Padded(level);
}

std::string SDKInterface::JoinMap(const TrackMap& map) {
    std::string out;
    // The pairs A=1 and B=2 give "A!1!B!2!", and the last mark is then dropped. An empty map stays
    // an empty string, as pop_back needs at least one character.
    for (const auto& [key, value] : map) out += key + "!" + value + "!";
    if (!out.empty()) out.pop_back();
    return out;
}

const char* SDKInterface::TokenName(UMTrackToken token) {
    switch (token) {
        case UMTrackToken::UseTreasure: return "UseTreasure";
        case UMTrackToken::UseFair: return "UseFair";
        case UMTrackToken::UseSmithy: return "UseSmithy";
        case UMTrackToken::LoseGoWhere: return "LoseGoWhere";
    }
    return "";
}

void SDKInterface::TrackTokenLevelInfo(TrackToken token, int level, int stage, int difficulty) {
    if (NoSDK()) return;
    std::string label = LevelLabel(level, stage, difficulty);
    const char* method = nullptr;
    switch (token) {
        case TrackToken::LevelStart: method = "LevelStart"; break;
        case TrackToken::LevelEnd: method = "LevelEnd"; break;
        case TrackToken::LevelFail: method = "LevelFail"; break;
    }
    // A token value outside the three cases has no host method, so nothing is logged or sent.
    if (!method) return;
    Debuger::Log(label);
    Send(method, label);
}

void SDKInterface::TrackTokenCount(UMTrackToken token, const TrackMap& map) {
    if (NoSDK()) return;
    std::string message = TextFormat::FormatArgs("{0},{1}", TokenName(token), JoinMap(map));
    Debuger::Log(message);
    Send("CountEvent", message);
}

void SDKInterface::TrackTokenCalculate(UMTrackToken token, const TrackMap& map, float duration) {
    if (NoSDK()) return;
    // The duration is cut to whole units, so 12.9 is sent as 12.
    Send("CalculateEvent",
         TextFormat::FormatArgs("{0},{1},{2}", TokenName(token), static_cast<int>(duration), JoinMap(map)));
}

void SDKInterface::Send(const std::string& method, const std::string& argument) {
    try {
        quill::HostBridge::CallHost(method, argument);
    } catch (const std::exception& e) {
        Debuger::LogWarning("统计事件发送失败 " + method + " : " + e.what());
    } catch (...) {
        // Reached by throws that are not a std::exception and so have no text to add.
        Debuger::LogWarning("统计事件发送失败 " + method);
    }
}
