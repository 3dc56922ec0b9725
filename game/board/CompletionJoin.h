#pragma once
// One completion handed to several parties: it is reported once, after the last of them has
// reported, however often each of them calls.
#include <memory>
#include <vector>

#include "game/foundations/Callbacks.h"

class CompletionJoin {
public:
    CompletionJoin() = delete;
    /// `parts` callbacks that together call `done` once. With no parts, `done` runs at once.
    static std::vector<FunctionParams> Split(FunctionParams done, int parts);
    /// A callback that passes only its first call on to `done`.
    static FunctionParams Once(FunctionParams done);
};
