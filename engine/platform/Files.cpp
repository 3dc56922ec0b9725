/*
 * Resolves the data and content folders and wraps file access so that failures come back as return
 * values. Each folder path sits in a function-local static: a value given to the setter wins,
 * otherwise the first getter call fills it from the environment and later calls return that same
 * string. Of the writers, only the atomic one tells Storage that a file is finished.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Storage.h"

namespace fs = std::filesystem;

namespace quill {

namespace {
std::string& DataDir() {
    static std::string dir;
    return dir;
}
std::string& ContentDir() {
    static std::string dir;
    return dir;
}
}  // namespace

// An empty string means "not resolved yet", so setting an empty path brings the lookup back. A
// variable that is set but empty is passed over: with XDG_DATA_HOME empty and HOME=/home/u the
// result is /home/u/.local/share/quillstone. The last fallback is relative to the working
// directory.
const std::string& Paths::PersistentDataPath() {
    std::string& d = DataDir();
    if (d.empty()) {
        if (const char* env = std::getenv("QUILLSTONE_DATA_DIR"); env && *env) d = env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) d = std::string(xdg) + "/quillstone";
        else if (const char* home = std::getenv("HOME"); home && *home) d = std::string(home) + "/.local/share/quillstone";
        else d = "quillstone-data";
    }
    return d;
}

void Paths::SetPersistentDataPath(std::string dir) { DataDir() = std::move(dir); }

namespace {
bool& DataWritable() {
    static bool writable = true;
    return writable;
}
}  // namespace

// The flag is only stored here: the write functions below do not look at it, so callers have to
// ask first.
bool Paths::PersistentDataWritable() { return DataWritable(); }
void Paths::SetPersistentDataWritable(bool writable) { DataWritable() = writable; }

const std::string& Paths::ContentPath() {
    std::string& d = ContentDir();
    if (d.empty()) {
        if (const char* env = std::getenv("QUILLSTONE_CONTENT_DIR"); env && *env) d = env;
#ifdef QUILL_DEFAULT_CONTENT_DIR
        else d = QUILL_DEFAULT_CONTENT_DIR;
#else
        else d = "content";
#endif
    }
    return d;
}

void Paths::SetContentPath(std::string dir) { ContentDir() = std::move(dir); }

// Adds a slash only when `a` does not end in one: "a" and "a/" joined with "b" both give "a/b".
std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    // The error is ignored on purpose: the check after it decides, so a folder that already exists
    // counts as success.
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

namespace {
bool WriteText(const std::string& path, const std::string& text, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) return false;
    out << text;
    // Buffered text may fail to reach the file only at the flush, so the stream state is read
    // after it.
    out.flush();
    return static_cast<bool>(out);
}
}  // namespace

bool Files::WriteAllText(const std::string& path, const std::string& text) {
    return WriteText(path, text, std::ios::trunc);
}

bool Files::WriteAllTextAtomic(const std::string& path, const std::string& text) {
    // The temporary file shares the target's folder, which keeps the rename within one file
    // system, where it replaces the old file in one step.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: with 10 left and n = 4, `p` moves on by 4 and 6
        // remain.
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush to disk must come before the rename, or a crash could leave the final name on
    // contents that were never stored.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    Storage::Written(path);
    return true;
}

bool Files::AppendAllText(const std::string& path, const std::string& text) {
    return WriteText(path, text, std::ios::app);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// False also when there was nothing to remove.
bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::vector<std::string> Files::ListFiles(const std::string& dir, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and gives an empty list.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        // The size test comes first so the subtraction cannot wrap. For "a.json" and ".json" the
        // comparison starts at 6 - 5 = 1; case matters.
        if (extension.empty() || (name.size() >= extension.size() &&
                                  name.compare(name.size() - extension.size(), extension.size(), extension) == 0))
            out.push_back(name);
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Files::ListDirectories(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace quill
