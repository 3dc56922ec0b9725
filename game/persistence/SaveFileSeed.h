#pragma once
// The first start of the game: the save file is copied from the packaged default into the data
// folder, where the record is then loaded from and written to.
#include <functional>
#include <string>

class SaveFileSeed {
public:
    SaveFileSeed() = delete;

    using Done = std::function<void(const std::string& fileName)>;

    /// Copies `fileName` from `sourceFolder` into `destFolder` and calls `onCopied` with the
    /// file name; when the destination already has the file, only calls it. A packaged file
    /// that cannot be read or is empty is logged as fileName + "错误 : " + why, and `onCopied`
    /// is not called. True when the destination holds the file afterwards.
    static bool CopyPackagedFile(const std::string& fileName, const std::string& sourceFolder,
                                 const std::string& destFolder, const Done& onCopied);
    /// The data folder, then the save file from the packaged copy, then `onReady`.
    static bool EnsureSaveFile(const Done& onReady);
};
