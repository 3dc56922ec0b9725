// The unit template reader: any file in place of an enemy's template is read and built (its
// objects and their components), or refused naming the file, and the battle that places the
// enemy plays its first turns, without a fault.
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::PutFile("Prefabs/Enemy/SandScorpion", data, size);
    auto* tpl = dynamic_cast<quill::Template*>(fuzzing::LoadNamed("Prefabs/Enemy/SandScorpion"));
    if (!tpl) return 0;
    quill::Instantiate(tpl);
    quill::World::Instance().Reset();
    fuzzing::PlayBattle("World1-1-1", 1);
    return 0;
}
