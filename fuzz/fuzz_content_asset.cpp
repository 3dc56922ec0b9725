// The content reader: any JSON file under the content folder is read into its asset type (the
// engine's: animation clips, animator controllers, timelines, materials, meshes, ...) or refused
// in the log, without a fault.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTemp.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/assets/TypeRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of the real content, so a fuzzed asset may refer to the others.
    static const fuzzing::TempPath dir("content");
    static const std::string root = [] {
        const std::string& d = dir.path;
        std::filesystem::copy(QUILL_CONTENT_DIR, d, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(d + "/Fuzz");
        quill::Paths::SetContentPath(d);
        quill::Log::SetEcho(false);
        quill::RegisterEngineTypes();
        return d;
    }();
    quill::Files::WriteAllText(root + "/Fuzz/Asset.json", std::string(reinterpret_cast<const char*>(data), size));
    quill::Resources::TryLoadAsset("Fuzz/Asset");
    quill::Resources::UnloadAll();
    return 0;
}
