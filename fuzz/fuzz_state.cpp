// The state reader: any file in place of a state is read as a state template (its kind, its
// numbers, its presentation) or refused naming the file, without a fault. A state it takes is
// the poison of the stage's scorpion, whose battle the bot then plays for a few rounds.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::ReadThenPlay("State/ST_Poison", data, size, 3);
}
