/*
 * Writes each message to standard error when echo is on, then passes it to the registered
 * callbacks. The callbacks, the echo switch and the nesting count share one static state.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace quill {

namespace {
struct LogState {
    std::vector<std::pair<int, Log::Callback>> callbacks;
    int nextId = 1;
    bool echo = true;
    int depth = 0;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Label(LogType t) {
    switch (t) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "info";
        case LogType::Exception: return "exception";
    }
    return "info";
}
}  // namespace

void Log::Info(const std::string& msg) { Write(LogType::Log, msg); }
void Log::Warning(const std::string& msg) { Write(LogType::Warning, msg); }
void Log::Error(const std::string& msg) { Write(LogType::Error, msg); }

void Log::Write(LogType type, const std::string& msg) {
    LogState& s = State();
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", Label(type), msg.c_str());
    // With callbacks that log again, levels entered at depth 0, 1 and 2 still reach the callbacks;
    // the fourth, at depth 3, is only echoed.
    if (s.depth > 2) return;  // a callback that logs must not recurse without end
    ++s.depth;
    auto callbacks = s.callbacks;  // a callback may remove itself
    // Working on the copy, a callback removed during this message may still get it, and one added
    // now starts with the next write.
    for (auto& [id, cb] : callbacks) cb(msg, std::string{}, type);
    --s.depth;
}

int Log::AddCallback(Callback cb) {
    LogState& s = State();
    // Ids start at 1 and count up, so removing a callback does not free its id for another.
    s.callbacks.emplace_back(s.nextId, std::move(cb));
    return s.nextId++;
}

void Log::RemoveCallback(int id) { std::erase_if(State().callbacks, [id](auto& p) { return p.first == id; }); }
void Log::SetEcho(bool on) { State().echo = on; }
bool Log::Echo() { return State().echo; }

}  // namespace quill
