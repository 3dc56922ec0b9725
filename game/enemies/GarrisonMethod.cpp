/*
 * Answers each route request with an empty list, whatever the arguments.
 */
#include "game/enemies/GarrisonMethod.h"

std::vector<BaseHex*> GarrisonMethod::ScanRoute(BaseHex*, BaseHex*, MoveType, const ParamList&) { return emptyList; }
