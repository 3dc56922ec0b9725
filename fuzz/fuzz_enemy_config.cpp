// The enemy configuration reader: any file as a stage's enemy configuration is read (its
// enemies, cells, pools, waves and growth) or refused naming the file, and the battle plays its
// first turns with it, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::ReadThenPlay("EnemyConfig/World1-1-1-1", data, size, 2);
}
