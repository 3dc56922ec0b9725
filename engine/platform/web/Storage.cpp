#include "engine/platform/Storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Files.h"

namespace quill::Storage {

namespace {
// The page mounts the browser's storage over the data folder before main and sets
// Module.quillStorage to "" when it is there, or to why it is not.
EM_JS(char*, StorageProblem, (), {
    var why = Module["quillStorage"];
    if (why === undefined) why = "the page did not set up storage";
    return why ? stringToNewUTF8(why) : 0;
});

// One copy at a time, in the background; a request during a copy runs one more after it.
EM_JS(void, QueueSync, (), {
    if (Module["quillPersist"]) Module["quillPersist"]();
});
}  // namespace

bool Persists(std::string& why) {
    std::unique_ptr<char, decltype(&std::free)> problem(StorageProblem(), &std::free);
    if (!problem) return true;
    why = problem.get();
    return false;
}

void Written(const std::string& path) {
    const std::string& dir = Paths::PersistentDataPath();
    if (path.compare(0, dir.size(), dir) == 0) QueueSync();
}

}  // namespace quill::Storage
