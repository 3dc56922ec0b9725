/*
 * Converts between board directions, world offsets and facing rotations, and keeps the statics
 * that carry a run from stage to stage. The stage pickers build a scene name and store it, and
 * later queries for the current scene return that stored name before asking the engine. The stage
 * number is parsed back out of such a name, so the name formats and the parser must change
 * together.
 */
#include "game/foundations/Global.h"

#include <charconv>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Random.h"
#include "game/foundations/Debuger.h"

// Opposite directions cancel exactly, and LeftDown plus Up equals LeftUp. With the initial steps,
// LeftUp at distance 2 gives (-1.731, 0, 1).
quill::Vector3 Global::GetV3FormDir(HexDir dir, float distance) {
    quill::Vector3 v;
    switch (dir) {
        case HexDir::LeftUp: v = {-XIncrease, 0, XFixY}; break;
        case HexDir::Up: v = {0, 0, YIncrease}; break;
        case HexDir::LeftDown: v = {-XIncrease, 0, XFixY - YIncrease}; break;
        case HexDir::RightDown: v = {XIncrease, 0, -XFixY}; break;
        case HexDir::RightUp: v = {XIncrease, 0, YIncrease - XFixY}; break;
        case HexDir::Down: v = {0, 0, -YIncrease}; break;
        default: return {};
    }
    return v * distance;
}

// The identity fallback has the same components as the initial DirUp, so None turned into a
// rotation and read back becomes Up.
quill::Quaternion Global::GetGlobalDir(HexDir dir) {
    switch (dir) {
        case HexDir::LeftUp: return DirLeftUp;
        case HexDir::Up: return DirUp;
        case HexDir::LeftDown: return DirLeftDown;
        case HexDir::RightDown: return DirRightDown;
        case HexDir::RightUp: return DirRightUp;
        case HexDir::Down: return DirDown;
        default: return quill::Quaternion::identity();
    }
}

// The stored facings are not unit length: DirLeftUp with itself gives 0.25 + 0.81 = 1.06, which
// passes, while neighbouring facings give 0.9 and fail.
bool Global::RotationEquals(quill::Quaternion a, quill::Quaternion b) {
    return quill::Quaternion::Dot(a, b) > 0.999999f;
}

HexDir Global::GetGlobalDir(quill::Quaternion qua) {
    if (RotationEquals(qua, DirUp)) return HexDir::Up;
    if (RotationEquals(qua, DirLeftUp)) return HexDir::LeftUp;
    if (RotationEquals(qua, DirLeftDown)) return HexDir::LeftDown;
    if (RotationEquals(qua, DirDown)) return HexDir::Down;
    if (RotationEquals(qua, DirRightDown)) return HexDir::RightDown;
    if (RotationEquals(qua, DirRightUp)) return HexDir::RightUp;
    return HexDir::None;
}

quill::Vector3 Global::GetBaseArrayStandPosition(const std::vector<quill::Vector3>& array) {
    // Avoids dividing by a size of zero.
    if (array.empty()) return {};
    quill::Vector3 sum;
    for (const auto& p : array) sum += p;
    return sum / static_cast<float>(array.size());
}

// Drops only this reference to the deck; other holders keep the list. Scene name, difficulty and
// round state stay as they are.
void Global::ResetStageValue() {
    TurnValue = 0;
    SaveHeal = -1;
    SaveGold = -1;
    SaveCardList.reset();
}

std::string Global::LoadCurrSceneName() {
    if (currLoadSceneName) return *currLoadSceneName;
    return quill::SceneManager::ActiveSceneName();
}

// Passing nullopt makes LoadCurrSceneName fall back to the engine's active scene.
void Global::SetCurrSceneName(std::optional<std::string> theName) { currLoadSceneName = std::move(theName); }

int Global::LoadCurrDiff() { return currDiff; }

void Global::SetCurrSceneDiff(int diff) { currDiff = diff; }

std::vector<int>& Global::GetWorld1SceneCount() {
    // Created on first use with one entry per stage, so its size must keep up with
    // World1TotalCount.
    if (!World1SceneCount) World1SceneCount = std::vector<int>(10, 1);
    return *World1SceneCount;
}

std::string Global::LoadNextWorld1Scene(int index) {
    // Past the last stage the stored scene name is left unchanged.
    if (index > World1TotalCount) return "MenuScene";
    auto& counts = GetWorld1SceneCount();
    // Stages start at 1; a lower index has no entry, so it gets the one variant every stage has.
    int count = index >= 1 ? counts[static_cast<size_t>(index - 1)] : 1;
    int variant = quill::Random::Range(1, count + 1);
    std::string name = TextFormat::FormatArgs("World1-{0}-{1}", index, variant);
    currLoadSceneName = name;
    return name;
}

std::string Global::LoadNextGuideScene(int index) {
    if (index > GuideTotalCount) return "MenuScene";
    std::string name = TextFormat::FormatArgs("Guide{0}Scene", index);
    currLoadSceneName = name;
    return name;
}

int Global::GetSceneStageNumber(const std::string& sceneName) {
    std::string_view field;
    if (sceneName.find("Guide") != std::string::npos) {
        if (sceneName.size() > 5) field = std::string_view(sceneName).substr(5, 1);
    } else {
        size_t first = sceneName.find('-');
        if (first != std::string::npos) {
            size_t second = sceneName.find('-', first + 1);
            // For "World1-10-1" the dashes are at 6 and 9, so two characters, "10", are taken;
            // without a second dash the field runs to the end.
            field = std::string_view(sceneName).substr(first + 1, second == std::string::npos
                                                                      ? std::string::npos
                                                                      : second - first - 1);
        }
    }
    int value = 0;
    auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number: "7a" stops parsing early and yields 0, as does a number
    // too large for int.
    if (field.empty() || ec != std::errc() || p != field.data() + field.size()) {
        Debuger::LogWarning("场景名没有关卡序号 : " + sceneName);
        return 0;
    }
    return value;
}
