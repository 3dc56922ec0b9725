// The pointer script reader (--input): any file is read or refused naming its line.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("quill-fuzz-script-" + std::to_string(getpid()) + ".txt")).string();
    quill::Files::WriteAllText(path, std::string(reinterpret_cast<const char*>(data), size));
    quill::InputScript script;
    quill::ScriptError error;
    if (!quill::LoadInputScript(path, script, error) && error.message.empty()) std::abort();
    return 0;
}
