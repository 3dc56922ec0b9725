#include "engine/input/BackKey.h"

#include <algorithm>

namespace quill {

int BackKey::Add(const Object* owner, Handler handler) {
    int id = nextId_++;
    handlers_.push_back({id, owner != nullptr, Ref<const Object>(owner), std::move(handler)});
    return id;
}

void BackKey::Remove(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                    handlers_.end());
}

void BackKey::SetFallback(Handler handler) { fallback_ = std::move(handler); }

void BackKey::Press() { ++pending_; }

bool BackKey::Dispatch() {
    bool handled = false;
    // One answer per press, and no more than a couple a frame: a held key repeats.
    int presses = std::min(pending_, 2);
    pending_ = 0;
    for (int i = 0; i < presses; ++i) handled = Answer() || handled;
    return handled;
}

bool BackKey::Answer() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.owned && !e.owner; }),
                    handlers_.end());
    // A handler may add or remove handlers (a panel that closes, a dialog that opens): walk a copy.
    std::vector<Entry> order(handlers_.rbegin(), handlers_.rend());
    for (const Entry& e : order) {
        bool stillThere = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
        if (!stillThere || (e.owned && !e.owner)) continue;  // removed or destroyed by an earlier handler of this press
        if (e.handler && e.handler()) return true;
    }
    return fallback_ && fallback_();
}

void BackKey::Reset() {
    handlers_.clear();
    fallback_ = nullptr;
    pending_ = 0;
}

}  // namespace quill
