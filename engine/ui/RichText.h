#pragma once
// The rich-text tags of interface texts: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>,
// <size=N>, and <b>/<i> (accepted, drawn plain: there is one face). A tag that is malformed,
// unknown, unclosed or closed out of order is not a tag: its characters are shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace quill {

struct RichChar {
    char32_t codepoint = 0;
    Color color;            // meaningful when hasColor
    bool hasColor = false;  // else the text's own colour
    float size = 0;         // 0: the text's own size
};

class RichText {
public:
    /// With `richText` false every character is literal.
    static void Parse(std::string_view text, bool richText, std::vector<RichChar>& out);
    static std::vector<RichChar> Parse(std::string_view text, bool richText = true);
    /// The characters a parse would show, as UTF-8 (what a player reads).
    static std::string VisibleText(std::string_view text);
    /// Colour names accepted in <color=...>.
    static bool NamedColor(std::string_view name, Color& out);
};

}  // namespace quill
