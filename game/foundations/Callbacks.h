#pragma once
// The three completion callback types. All are multicast: several targets combine into one
// callback and run in the order they were added.
#include <any>
#include <vector>

#include "engine/core/Delegate.h"

/// The argument array of a FunctionParams or a global message: objects of any type and count.
using ParamList = std::vector<std::any>;

using Function = quill::Delegate<void()>;
using FunctionBool = quill::Delegate<void(bool b)>;
using FunctionParams = quill::Delegate<void(const ParamList& list)>;
