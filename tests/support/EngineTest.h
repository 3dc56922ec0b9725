#pragma once
// Common fixture: a clean world, a quiet log whose lines are kept, content from tests/fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace quill::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Advances `frames` frames of `dt` seconds each on the fixed clock.
    void Frames(int frames, float dt = 1.0f / 60.0f);
    /// Runs frames until `done` holds or `maxFrames` pass; true when it held.
    template <class F>
    bool RunUntil(F done, int maxFrames = 10000, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1, dt);
        }
        return done();
    }
    /// Log lines seen since SetUp, of any type.
    std::vector<std::string> logLines;
    std::vector<LogType> logTypes;
    int CountLog(const std::string& needle) const;
    std::string contentDir;

private:
    int logCb_ = 0;
};

/// A fresh temporary folder for one test, removed when the test program ends.
std::string MakeTempDir(const std::string& stem);

}  // namespace quill::test
