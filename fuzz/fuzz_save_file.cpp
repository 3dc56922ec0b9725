// The save file loader: any SaveData.xml is read, or set aside, without a fault.
#include <cstdint>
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
        quill::Files::CreateDirectory(XmlOperation::FilePath());  // the save lives in a folder of its own
        quill::Log::SetEcho(false);
        return true;
    }();
    (void)ready;
    quill::Files::WriteAllText(XmlOperation::SaveFileName(), std::string(reinterpret_cast<const char*>(data), size));
    XmlOperation::Reset();
    XmlOperation::LoadSaveData();
    XmlOperation::LoadWorld1Progress(1);
    return 0;
}
