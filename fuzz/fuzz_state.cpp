// The state reader: any file under State/ is read as a state template (its kind, its numbers,
// its presentation) or refused naming the file, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::PutFile("State/ST_Fuzz", data, size);
    fuzzing::LoadNamed("State/ST_Fuzz");
    return 0;
}
