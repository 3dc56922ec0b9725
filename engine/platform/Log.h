#pragma once
// The engine's debug log. Every line goes to the message callbacks (the game's log file hangs
// here) and, unless silenced, to standard error.
#include <functional>
#include <string>

namespace quill {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    static void Info(const std::string& msg);
    static void Warning(const std::string& msg);
    static void Error(const std::string& msg);
    static void Write(LogType type, const std::string& msg);

    /// Returns an id for RemoveCallback.
    static int AddCallback(Callback cb);
    static void RemoveCallback(int id);
    /// Standard error echo; tests and tools turn it off to keep their output readable.
    static void SetEcho(bool on);
    static bool Echo();
};

}  // namespace quill
