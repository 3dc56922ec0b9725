/*
 * Sends each analytics call to one of two places, chosen by the shared capture flag. While
 * capturing, the raw method and argument go into a list in memory; otherwise both are escaped,
 * joined into one line and appended to a log in the data folder.
 */
#include "engine/platform/HostBridge.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace quill {

namespace {
struct State {
    bool capturing = false;
    bool warned = false;
    std::vector<HostBridge::Call> calls;
};
State& S() {
    static State s;
    return s;
}

// Appends to `out` without clearing it. The backslash is escaped too, so a real line break (\n)
// and a typed backslash followed by n (\\n) stay distinct, and the only raw tab in a line is the
// separator.
void Escape(const std::string& in, std::string& out) {
    for (char c : in) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}
}  // namespace

std::string HostBridge::FormatLine(const std::string& method, const std::string& argument) {
    std::string line;
    line.reserve(method.size() + argument.size() + 1);
    Escape(method, line);
    line += '\t';
    Escape(argument, line);
    return line;
}

std::string HostBridge::LogFilePath() {
    return Paths::Join(Paths::PersistentDataPath(), "analytics.log");
}

void HostBridge::CallHost(const std::string& method, const std::string& argument) {
    State& s = S();
    if (s.capturing) {
        s.calls.push_back({method, argument});
        return;
    }
    // The append creates a missing file but not a missing folder, so the folder is made first.
    Files::CreateDirectory(Paths::PersistentDataPath());
    if (!Files::AppendAllText(LogFilePath(), FormatLine(method, argument) + "\n") && !s.warned) {
        // Analytics never stops the game; say it once and carry on.
        s.warned = true;
        Log::Warning("HostBridge: cannot append to " + LogFilePath() + "; analytics calls are dropped");
    }
}

void HostBridge::BeginCapture() {
    S().capturing = true;
    S().calls.clear();
}

// Drops the captured calls as well, so read them before ending the capture.
void HostBridge::EndCapture() {
    S().capturing = false;
    S().calls.clear();
}

bool HostBridge::Capturing() {
    return S().capturing;
}
const std::vector<HostBridge::Call>& HostBridge::Captured() {
    return S().calls;
}

}  // namespace quill
