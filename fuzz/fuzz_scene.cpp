// The scene reader: any file as a battle scene is built (its objects, components, board,
// terrain and templates), with the mission its name gives, or refused naming the file, and the
// battle plays its first turns, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::PutFile("Scenes/World1-1-1", data, size);
    fuzzing::ErrorWatch watch("Scenes/World1-1-1.json");
    if (!fuzzing::PlayBattle("World1-1-1", 1) && watch.named == 0)
        fuzzing::Fault("the scene was refused without an error line naming it");
    return 0;
}
