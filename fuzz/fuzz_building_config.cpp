// The building configuration reader: any file as a stage's building configuration is read
// (fixed buildings, chests, templates) or refused naming the file, and the battle plays its
// first turns with it, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::ReadThenPlay("BuildConfig/World1-1-1-1", data, size, 2);
}
