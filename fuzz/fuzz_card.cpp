// The card reader: any file in place of the basic strike is read as a card (its actions inline
// or by path, its upgraded form, its twin) or refused naming the file, without a fault. A card
// it takes is dealt from the opening deck of a stage and played by the bot for a few rounds.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::ReadThenPlay("Deck/Basic/1001", data, size, 3);
}
