#pragma once
// Files and the two folders the game knows: the per-user data folder it writes and the
// packaged content folder it only reads.
#include <string>
#include <vector>

namespace quill {

class Paths {
public:
    /// Per-user writable folder: --data-dir, else QUILLSTONE_DATA_DIR, else the XDG data home.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string dir);
    /// False once the program found the data folder cannot be written (said once, at start):
    /// whatever would be saved there is then skipped quietly.
    static bool PersistentDataWritable();
    static void SetPersistentDataWritable(bool writable);
    /// Packaged read-only content: --content-dir, else QUILLSTONE_CONTENT_DIR, else the built-in one.
    static const std::string& ContentPath();
    static void SetContentPath(std::string dir);
    static std::string Join(const std::string& a, const std::string& b);
};

class Files {
public:
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path);  // with parents; true if it exists after
    static bool ReadAllText(const std::string& path, std::string& out);
    static bool WriteAllText(const std::string& path, const std::string& text);
    /// Writes to a new file beside `path`, flushes it to disk, then renames it over `path`:
    /// a crash mid-write leaves the old file whole.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text);
    static bool AppendAllText(const std::string& path, const std::string& text);
    static bool Rename(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
    /// Files directly in `dir` whose names end with `extension` (".json"), sorted by name.
    static std::vector<std::string> ListFiles(const std::string& dir, const std::string& extension);
    static std::vector<std::string> ListDirectories(const std::string& dir);
};

}  // namespace quill
