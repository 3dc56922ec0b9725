#pragma once
// The game on the shipped content, started afresh for a battle benchmark: the benchmark library
// runs a setup more than once, and each run must begin with nothing left from the last.
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"

namespace quill::bench {

/// Content and a data folder of the bench's own, nothing loaded, an empty world and the game's
/// statics at their start. Needs QUILL_CONTENT_DIR and QUILL_BENCH_DATA_DIR.
inline void FreshGame() {
    RegisterGameTypes();
    Paths::SetContentPath(QUILL_CONTENT_DIR);
    Paths::SetPersistentDataPath(QUILL_BENCH_DATA_DIR);
    Resources::UnloadAll();
    World::Instance().Reset();
    Global::ResetStageValue();
    Global::RoundType = RoundType::Ready;
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
}

}  // namespace quill::bench
