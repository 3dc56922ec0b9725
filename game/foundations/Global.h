#pragma once
// Game constants, the statics that outlive a scene (turn counter, round state, values carried
// from one stage to the next, current scene and difficulty) and the stage sequence.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundations/Enums.h"

class Card;

/// A deck list; shared because a finished stage hands the very list object to the next one.
using CardList = std::vector<std::shared_ptr<Card>>;

class Global {
public:
    Global() = delete;

    // Screen and camera reference values.
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;
    static constexpr float CameraFiledOfView = 30.0f;
    static constexpr float ViewportRectY = 0.46f;

    // Rewards and prices.
    static constexpr int treasureCardCount = 3;
    static constexpr int fairSaleCardCount = 6;
    static constexpr int removeGold1 = 1;
    static constexpr int removeGold2 = 3;
    static constexpr int removeGold3 = 5;
    static constexpr int removeGold4 = 7;
    static constexpr int removeGold5 = 9;
    static constexpr int upgradeGold1 = 1;
    static constexpr int upgradeGold2 = 3;
    static constexpr int upgradeGold3 = 5;
    static constexpr int upgradeGold4 = 7;
    static constexpr int upgradeGold5 = 9;
    static constexpr int treasureGrade1Percent = 40;
    static constexpr int treasureGrade2Percent = 45;
    static constexpr int treasureGrade3Percent = 11;
    static constexpr int treasureGrade4Percent = 4;
    static constexpr int fairGrade1Percent = 21;
    static constexpr int fairGrade2Percent = 37;
    static constexpr int fairGrade3Percent = 20;
    static constexpr int fairGrade4Percent = 12;

    // Timings, in seconds.
    static constexpr float moveDurationEachHex = 0.35f;
    static constexpr float pushFlyDurationEachHex = 0.2f;
    static constexpr float playerRotationInterval = 0.2f;
    static constexpr float playerOperationInterval = 0.1f;

    static constexpr int GuideTotalCount = 5;
    static constexpr int World1TotalCount = 10;

    // Tuning values kept for reference; the rules read theirs from configuration assets.
    static constexpr float TouchMoveCameraRatio = 0.4f;
    static constexpr float ApproximateAngleValue = 15.0f;
    static constexpr int treasureInterval = 3;
    static constexpr int goldValue = 1;
    static constexpr float atkTurnGrowUpValue = 0.2f;
    static constexpr float healTurnGrowUpValue = 0.4f;
    static constexpr int turnGrowUpInterval = 30;
    static constexpr int EnemyCreatRangeMin = 5;
    static constexpr int EnemyCreatRangeMax = 5;
    static constexpr int EnemyCreatTurnInterval = 2;
    static constexpr int EnemyCreatTurnIntervalNormal = 3;
    static constexpr int GoldCreatRangeNormal = 4;
    static constexpr int GoldCreatRangeMax = 7;

    // Process-wide statics; a scene load never resets them.
    static inline bool FileReaded = false;
    static inline float XIncrease = 0.8655f;
    static inline float XFixY = 0.5f;
    static inline float YIncrease = 1.0f;
    static inline int TurnValue = 0;
    static inline ::RoundType RoundType = ::RoundType::Ready;
    static inline std::shared_ptr<CardList> SaveCardList;
    static inline int SaveHeal = -1;
    static inline int SaveGold = -1;
    static inline bool autoEnterEnemyRound = true;

    // Facing rotations, stored exactly as given (not normalised) so that a unit's rotation set
    // from one compares equal to it again.
    static inline quill::Quaternion DirUp{0, 0, 0, 1};
    static inline quill::Quaternion DirLeftUp{0, 0.5f, 0, -0.9f};
    static inline quill::Quaternion DirLeftDown{0, 0.9f, 0, -0.5f};
    static inline quill::Quaternion DirDown{0, 1, 0, 0};
    static inline quill::Quaternion DirRightDown{0, 0.9f, 0, 0.5f};
    static inline quill::Quaternion DirRightUp{0, 0.5f, 0, 0.9f};
    static inline quill::Quaternion DirGiantLeftUp{0, 0.27f, 0, -0.96f};
    static inline quill::Quaternion DirGiantLeftDown{0, 0.96f, 0, -0.27f};
    static inline quill::Quaternion DirGiantRightUp{0, 0.27f, 0, 0.96f};
    static inline quill::Quaternion DirGiantRightDown{0, 0.96f, 0, 0.28f};
    static inline quill::Quaternion DirGiantLeft{0, 0.7f, 0, -0.7f};
    static inline quill::Quaternion DirGiantRight{0, 0.7f, 0, 0.7f};
    static inline quill::Quaternion DirY0{0, 0, 0, 1};
    static inline quill::Quaternion DirY120{0, 0.86f, 0, 0.5f};
    static inline quill::Quaternion DirY240{0, 0.86f, 0, -0.5f};

    static inline std::optional<std::vector<int>> World1SceneCount;
    static inline std::optional<std::string> currLoadSceneName;
    static inline int currDiff = 1;

    // Geometry.
    /// World offset of `distance` steps in a board direction; zero for any other value.
    static quill::Vector3 GetV3FormDir(HexDir dir, float distance);
    /// Facing rotation of a board direction; identity for any other value.
    static quill::Quaternion GetGlobalDir(HexDir dir);
    /// The board direction whose facing rotation equals `qua`, or None.
    static HexDir GetGlobalDir(quill::Quaternion qua);
    /// Component-wise mean of the positions (the centre of a giant); zero for an empty list.
    static quill::Vector3 GetBaseArrayStandPosition(const std::vector<quill::Vector3>& array);
    /// The rotation equality the facings are read back with: dot product above 0.999999.
    /// Sign-sensitive, unlike the engine's own Approximately.
    static bool RotationEquals(quill::Quaternion a, quill::Quaternion b);

    // Stage bookkeeping.
    static void ResetStageValue();
    static std::string LoadCurrSceneName();
    static void SetCurrSceneName(std::optional<std::string> theName);
    static int LoadCurrDiff();
    static void SetCurrSceneDiff(int diff);
    static std::vector<int>& GetWorld1SceneCount();
    static std::string LoadNextWorld1Scene(int index);
    static std::string LoadNextGuideScene(int index);
    /// The stage number written in a battle scene's name: the character at index 5 of a
    /// training name ("Guide3Scene" → 3), else the second '-' field ("World1-7-1" → 7). A name
    /// without a number there ("NormalScene") reads as 0 and says so in the log.
    static int GetSceneStageNumber(const std::string& sceneName);
};
