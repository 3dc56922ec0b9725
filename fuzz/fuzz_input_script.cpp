// The pointer script reader (--input): any file is read or refused naming its line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzTemp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::TempPath path("script");
    quill::Files::WriteAllText(path.path, std::string(reinterpret_cast<const char*>(data), size));
    quill::InputScript script;
    quill::ScriptError error;
    if (!quill::LoadInputScript(path.path, script, error) && error.message.empty()) std::abort();
    return 0;
}
