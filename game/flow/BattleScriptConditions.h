#pragma once
// The battle's own "wait-until" conditions for pointer scripts, so a script waits for the game
// rather than for a guessed number of frames:
//   round Ready | PlayerBegin | EnemyRound | Finish | ReGame   the round state is that
//   round Planning     the player's round has begun (cards dealt) and the hero is not acting yet
//   turn N             the turn counter has reached N
namespace quill {
class InputScriptPlayer;
}

void AddBattleScriptConditions(quill::InputScriptPlayer& player);
