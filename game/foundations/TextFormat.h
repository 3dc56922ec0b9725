#pragma once
// Text forms of values and the composite format ("{0}", "{1,-12}", "{{") the game's log
// lines and labels are written with.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/foundations/Enums.h"

class TextFormat {
public:
    TextFormat() = delete;

    static std::string ToText(const std::string& v) { return v; }
    static std::string ToText(std::string_view v) { return std::string(v); }
    static std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
    static std::string ToText(char v) { return std::string(1, v); }
    static std::string ToText(bool v) { return v ? "True" : "False"; }
    /// Shortest text that reads back as the same value ("3.25", "0.1").
    static std::string ToText(float v);
    static std::string ToText(double v);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    static std::string ToText(T v) {
        return std::to_string(v);
    }
    template <class E>
        requires std::is_enum_v<E>
    static std::string ToText(E v) {
        return ToString(v);
    }

    /// Fills "{index[,alignment]}" items with `args`; "{{" and "}}" stand for braces. A negative
    /// alignment pads on the right. An item naming a missing argument is left as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    template <class... A>
    static std::string FormatArgs(std::string_view format, const A&... args) {
        return Format(format, std::vector<std::string>{ToText(args)...});
    }
};
