/*
 * Enters the board's components and its cell expander in the engine's type registry under the
 * names that scene content uses to ask for them.
 */
#include "game/board/BoardTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/board/BaseHex.h"
#include "game/board/BoardExpander.h"
#include "game/board/BuildManager.h"
#include "game/board/ChessboardManager.h"

void RegisterBoardTypes() {
    auto& r = quill::TypeRegistry::Instance();
    r.RegisterComponent<BaseHex>("BaseHex");
    r.RegisterComponent<ChessboardManager>("ChessboardManager");
    r.RegisterComponent<BuildManager>("BuildManager");
    r.RegisterExpander(BoardExpander::TypeName, &BoardExpander::Expand);
}
