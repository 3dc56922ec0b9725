// The battle record reader: any text is read or refused with a message, and what is read
// writes back to a text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/flow/BattleRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BattleRecord::Record r, again;
    std::string error;
    if (!BattleRecord::Parse(text, r, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = BattleRecord::Format(r);
    if (!BattleRecord::Parse(written, again, error) || BattleRecord::Format(again) != written) std::abort();
    return 0;
}
