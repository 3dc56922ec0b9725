// Multicast callbacks: call order, and changes made from inside a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace quill {
namespace {

// Checks that a delegate runs the handler list as it stood when the call began, and that copies
// keep lists of their own. Handlers record or return values that show who ran.
TEST(DelegateTest, ChangesMadeWhileInvokingTakeEffectOnTheNextInvocation) {
    std::vector<std::string> calls;
    Delegate<void(int)> d;
    int owner = 0;
    Delegate<void(int)>::Handle self{};
    // Captured by reference, because Add returns the handle only after the lambda has been built.
    self = d.Add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        d.Remove(self);  // removes itself mid-call
        d += [&](int w) { calls.push_back("late " + std::to_string(w)); };
    });
    d.Add([&](int v) { calls.push_back("owned " + std::to_string(v)); }, &owner);
    d.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "owned 1"})) << "the list as it was when the call began";

    calls.clear();
    d(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"owned 2", "late 2"}));

    calls.clear();
    EXPECT_FALSE(d.Remove(self)) << "already gone";
    // Removes by the owner address given to Add, so no handle is needed.
    d.RemoveOwner(&owner);
    d(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 3"}));
    EXPECT_EQ(d.Count(), 1u);
}

TEST(DelegateTest, ACopyKeepsItsHandlersWhenTheOriginalChanges) {
    Delegate<int()> d;
    d += [] { return 1; };
    Delegate<int()> copy = d;
    d += [] { return 2; };
    EXPECT_EQ(d(), 2) << "the last handler's result";
    // The copy was taken before the second handler was added, so it still returns 1.
    EXPECT_EQ(copy(), 1);
    d.Clear();
    EXPECT_EQ(d(), 0) << "an empty delegate gives the default value";
    EXPECT_EQ(copy.Count(), 1u);
}

}  // namespace
}  // namespace quill
