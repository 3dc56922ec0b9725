/*
 * Makes sure a save file exists before the record is loaded, copying the packaged default only
 * when there is none. The data folder is checked first because the copy is written into it.
 */
#include "game/persistence/SaveFileSeed.h"

#include "engine/platform/Files.h"
#include "game/foundations/Debuger.h"
#include "game/persistence/XmlOperation.h"

bool SaveFileSeed::CopyPackagedFile(const std::string& fileName, const std::string& sourceFolder,
                                    const std::string& destFolder, const Done& onCopied) {
    const std::string dest = destFolder + fileName;
    const std::string source = sourceFolder + fileName;
    // Existence alone decides: a file already there is left as it is, even an empty one, so a
    // player's progress is not replaced by the default.
    if (quill::Files::Exists(dest)) {
        if (onCopied) onCopied(fileName);
        return true;
    }
    std::string bytes;
    std::string why;
    if (!quill::Files::ReadAllText(source, bytes)) why = source + " 无法读取";
    else if (bytes.empty()) why = source + " 是空文件";
    else if (!quill::Files::WriteAllTextAtomic(dest, bytes)) why = dest + " 无法写入";
    if (!why.empty()) {
        Debuger::LogError(fileName + "错误 : " + why);
        return false;
    }
    if (onCopied) onCopied(fileName);
    return true;
}

bool SaveFileSeed::EnsureSaveFile(const Done& onReady) {
    XmlOperation::CheckDataFolder();
    return CopyPackagedFile(XmlOperation::SaveDataName, XmlOperation::StreamPath(), XmlOperation::FilePath(), onReady);
}
