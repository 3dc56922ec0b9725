/*
 * Adds the "round" and "turn" conditions to a script player. Each condition is a pair of
 * functions: the first checks the argument and returns an empty string or an error text, the
 * second tests the running game and explains in `seen` why it does not hold yet. Planning is not a
 * RoundType value, so it is answered by PlanningPhase, which has to be watching before any script
 * asks.
 */
#include "game/flow/BattleScriptConditions.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/SceneManager.h"
#include "engine/ui/InputScriptPlayer.h"
#include "game/flow/GameBridge.h"
#include "game/flow/PlanningPhase.h"
#include "game/foundations/Global.h"

namespace {

constexpr RoundType kRounds[] = {RoundType::Ready, RoundType::PlayerBegin, RoundType::EnemyRound, RoundType::Finish,
                                 RoundType::ReGame};

// The whole text must be a number from 0 up: "3" passes, while "3x", "-1" and an empty string
// fail.
bool ReadTurn(const std::string& arg, int& n) {
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    return ec == std::errc() && end == arg.data() + arg.size() && n >= 0;
}

// True means there is nothing to test, with the reason left in `seen`.
bool NoBattle(std::string& seen) {
    if (GameBridge::instance) return false;
    seen = fmt::format("scene {} has no battle", quill::SceneManager::ActiveSceneName());
    return true;
}

}  // namespace

void AddBattleScriptConditions(quill::InputScriptPlayer& player) {
    PlanningPhase::Watch();
    player.AddCondition(
        "round", {[](const std::string& arg) {
                      if (arg == "Planning") return std::string();
                      std::string names;
                      for (RoundType r : kRounds) {
                          if (ToString(r) == arg) return std::string();
                          // Each name brings its own trailing comma, so the list runs straight
                          // into the closing "Planning".
                          names += ToString(r) + ", ";
                      }
                      return fmt::format("no round state \"{}\" ({}Planning)", arg, names);
                  },
                  [](const std::string& arg, std::string& seen) {
                      if (NoBattle(seen)) return false;
                      bool holds = arg == "Planning" ? PlanningPhase::Active() : ToString(Global::RoundType) == arg;
                      if (!holds) seen = fmt::format("the round is {} of turn {}", ToString(Global::RoundType), Global::TurnValue);
                      return holds;
                  }});
    player.AddCondition("turn", {[](const std::string& arg) {
                                     int n = 0;
                                     if (ReadTurn(arg, n)) return std::string();
                                     return fmt::format("a turn is a whole number, not \"{}\"", arg);
                                 },
                                 [](const std::string& arg, std::string& seen) {
                                     int n = 0;
                                     if (NoBattle(seen) || !ReadTurn(arg, n)) return false;
                                     // Reached, not equal: "turn 3" still holds in turn 5.
                                     if (Global::TurnValue >= n) return true;
                                     seen = fmt::format("it is turn {}", Global::TurnValue);
                                     return false;
                                 }});
}
