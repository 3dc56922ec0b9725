/*
 * Resets the engine's shared state around a test, steps the world for it and records its log
 * output. The callback that SetUp registers fills the vectors CountLog searches, until TearDown
 * detaches it. Temporary folders are tracked apart from the fixture and outlast it.
 */
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <unistd.h>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace quill::test {

void EngineTest::SetUp() {
    World::Instance().Reset();
    Resources::UnloadAll();
    ContentDiagnostics::Reset();
    Random::InitState(12345);
    contentDir = QUILL_TEST_FIXTURES;
    Paths::SetContentPath(contentDir);
    // Only the variable's presence counts, so a value of "0" also turns the echo on.
    Log::SetEcho(std::getenv("QUILLSTONE_TEST_VERBOSE") != nullptr);
    // The lambda holds this, so it must be removed before the fixture is destroyed.
    logCb_ = Log::AddCallback([this](const std::string& m, const std::string&, LogType t) {
        logLines.push_back(m);
        logTypes.push_back(t);
    });
}

void EngineTest::TearDown() {
    Log::RemoveCallback(logCb_);
    World::Instance().Reset();
    Resources::UnloadAll();
}

void EngineTest::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) World::Instance().Step(dt);
}

// Counts lines, not occurrences: a line holding needle twice adds one.
int EngineTest::CountLog(const std::string& needle) const {
    int n = 0;
    for (auto& l : logLines)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

namespace {
// Every folder a test made goes when the test program ends, also after a failed assertion
// (which leaves its test early but still ends the program normally).
struct TempDirs {
    std::vector<std::filesystem::path> made;
    ~TempDirs() {
        // With an error code, a failed removal doesn't throw out of the destructor, which would
        // terminate the program.
        std::error_code ec;
        for (auto& p : made) std::filesystem::remove_all(p, ec);
    }
};
TempDirs& MadeDirs() {
    static TempDirs dirs;
    return dirs;
}
}  // namespace

std::string MakeTempDir(const std::string& stem) {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path p = fs::temp_directory_path() /
                 ("quill-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so an earlier run may have left this same name behind.
    fs::remove_all(p);
    fs::create_directories(p);
    MadeDirs().made.push_back(p);
    return p.string();
}

}  // namespace quill::test
