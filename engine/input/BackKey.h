#pragma once
// The back action: Escape on a keyboard, the back key of a phone. Whatever is on top answers
// it (a panel closes, a battle pauses); the newest handler is asked first, and one that
// declines (returns false) passes it on. When nobody takes it, the fallback does.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace quill {

class BackKey {
public:
    using Handler = std::function<bool()>;  // true: handled

    /// Adds a handler that lives as long as `owner` (null: until removed). Returns its id.
    static int Add(const Object* owner, Handler handler);
    static void Remove(int id);
    /// What answers when no handler does (the program's: ask whether to quit).
    static void SetFallback(Handler handler);

    /// The platform layer (or a script) reports a press; it is answered at the next Dispatch.
    static void Press();
    /// Answers the presses since the last call, once a frame; true when one was handled.
    static bool Dispatch();
    /// Answers one press now.
    static bool Answer();
    static void Reset();

private:
    struct Entry {
        int id;
        bool owned;
        Ref<const Object> owner;
        Handler handler;
    };
    static inline std::vector<Entry> handlers_;
    static inline Handler fallback_;
    static inline int pending_ = 0;
    static inline int nextId_ = 1;
};

}  // namespace quill
