#pragma once
// A path of this run under the system's temporary folder ("quill-fuzz-<stem>-<pid>"), removed
// with all under it when the run ends normally; a run stopped by a finding leaves it to look at.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

struct TempPath {
    explicit TempPath(const std::string& stem)
        : path((std::filesystem::temp_directory_path() / ("quill-fuzz-" + stem + "-" + std::to_string(getpid()))).string()) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ~TempPath() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    const std::string path;
};

}  // namespace fuzzing
