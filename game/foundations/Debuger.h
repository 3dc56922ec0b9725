#pragma once
// The game's diagnostic log facade: one switch for all of it, otherwise straight to the
// engine's debug log (and through that to the log file).
#include <string>

#include "game/foundations/TextFormat.h"

namespace quill {
class Object;
}

class Debuger {
public:
    Debuger() = delete;

    static inline bool DebugEnable = true;

    template <class T>
    static void Log(const T& message, const quill::Object* context = nullptr) {
        Write(3, TextFormat::ToText(message), context);
    }
    template <class T>
    static void LogWarning(const T& message, const quill::Object* context = nullptr) {
        Write(2, TextFormat::ToText(message), context);
    }
    template <class T>
    static void LogError(const T& message, const quill::Object* context = nullptr) {
        Write(0, TextFormat::ToText(message), context);
    }
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        if (DebugEnable) Write(3, TextFormat::FormatArgs(format, args...), nullptr);
    }
    template <class... A>
    static void LogFormat(const quill::Object* context, std::string_view format, const A&... args) {
        if (DebugEnable) Write(3, TextFormat::FormatArgs(format, args...), context);
    }

private:
    // Kind numbers follow the engine log: error 0, warning 2, log 3.
    static void Write(int kind, const std::string& message, const quill::Object* context);
};
