// The save file loader: any SaveData.xml is read, or set aside, without a fault.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/persistence/XmlOperation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("quill-fuzz-save-" + std::to_string(getpid()))).string();
        quill::Files::CreateDirectory(d);
        quill::Paths::SetPersistentDataPath(d);
        quill::Log::SetEcho(false);
        return d;
    }();
    quill::Files::WriteAllText(XmlOperation::SaveFileName(), std::string(reinterpret_cast<const char*>(data), size));
    XmlOperation::Reset();
    XmlOperation::LoadSaveData();
    XmlOperation::LoadWorld1Progress(1);
    return 0;
}
