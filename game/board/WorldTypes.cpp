/*
 * Binds the type names used in content to the classes and the function that handle them:
 * components for surfaces, buildings and the pin, an asset type for the building configuration,
 * and an expander for terrain maps. The strings must stay equal to those in content, so renaming a
 * class doesn't call for renaming its string.
 */
#include "game/board/WorldTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/board/BaseHexSurface.h"
#include "game/board/BuildingConfig.h"
#include "game/board/Destination.h"
#include "game/board/Fair.h"
#include "game/board/Rock.h"
#include "game/board/Sea.h"
#include "game/board/Smithy.h"
#include "game/board/Spike.h"
#include "game/board/TerrainExpander.h"
#include "game/board/Treasure.h"
#include "game/board/Tree.h"
#include "game/ui/DrawingPin.h"

void RegisterWorldTypes() {
    auto& r = quill::TypeRegistry::Instance();
    r.RegisterComponent<BaseHexSurface>("BaseHexSurface");
    r.RegisterComponent<Rock>("Rock");
    r.RegisterComponent<Sea>("Sea");
    r.RegisterComponent<Spike>("Spike");
    r.RegisterComponent<Tree>("Tree");
    r.RegisterComponent<Destination>("Destination");
    r.RegisterComponent<Treasure>("Treasure");
    r.RegisterComponent<Fair>("Fair");
    r.RegisterComponent<Smithy>("Smithy");
    r.RegisterComponent<DrawingPin>("DrawingPin");
    r.RegisterAsset<BuildingConfig>("BuildingConfig");
    r.RegisterExpander(TerrainExpander::TypeName, &TerrainExpander::Expand);
}
