// The card reader: any file in a card pool is read as a card (its actions inline or by path,
// its upgraded form, its twin) or a preset deck, or refused naming the file, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::PutFile("Deck/Pool/Grade1/1999", data, size);
    fuzzing::LoadNamed("Deck/Pool/Grade1/1999");
    return 0;
}
