// The save file loader: any SaveData.xml is read, or set aside, without a fault.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzTemp.h"
#include "game/persistence/XmlOperation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::TempPath dir("save");
    static const bool ready = [] {
        quill::Files::CreateDirectory(dir.path);
        quill::Paths::SetPersistentDataPath(dir.path);
        quill::Log::SetEcho(false);
        return true;
    }();
    (void)ready;
    // The save lives in a folder of its own, where the loader also sets aside files it cannot
    // read: emptied for each input, or the set-aside copies pile up and slow every run after.
    std::filesystem::remove_all(XmlOperation::FilePath());
    quill::Files::CreateDirectory(XmlOperation::FilePath());
    quill::Files::WriteAllText(XmlOperation::SaveFileName(), std::string(reinterpret_cast<const char*>(data), size));
    XmlOperation::Reset();
    XmlOperation::LoadSaveData();
    XmlOperation::LoadWorld1Progress(1);
    return 0;
}
