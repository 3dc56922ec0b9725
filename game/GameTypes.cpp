#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"

void RegisterGameTypes() {
    quill::RegisterEngineTypes();
}
