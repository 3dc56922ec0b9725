// The building configuration reader: any file as a stage's building configuration is read
// (fixed buildings, chests, templates) or refused naming the file, and the battle plays its
// first turns with it, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::PutFile("BuildConfig/World1-1-1-1", data, size);
    // A file the reader refuses leaves the stage without it: only one it takes is played.
    if (!fuzzing::LoadNamed("BuildConfig/World1-1-1-1")) return 0;
    quill::Resources::UnloadAll();
    fuzzing::PlayBattle("World1-1-1", 2);
    return 0;
}
