/*
 * Writes floating-point values as text and fills composite format strings. Format walks the string
 * once, copying plain characters and replacing each item with its padded argument. Malformed items
 * are copied through unchanged rather than reported, so a bad format still yields readable text.
 */
#include "game/foundations/TextFormat.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Decimal.h"

namespace {
template <class F>
std::string Shortest(F v) {
    // NaN and the infinities get fixed spellings here, so only finite values reach the decimal
    // writer.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = quill::Decimal::Write(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string TextFormat::ToText(float v) { return Shortest(v); }
std::string TextFormat::ToText(double v) { return Shortest(v); }

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i);
        // An opening brace that is never closed makes the rest of the string plain text.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view indexText = item, alignText;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            indexText = item.substr(0, comma);
            alignText = item.substr(comma + 1);
        }
        size_t index = 0;
        auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        int align = 0;
        bool alignOk = true;
        if (!alignText.empty()) {
            auto [ap, aec] = std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
            alignOk = aec == std::errc() && ap == alignText.data() + alignText.size();
        }
        // Both numbers must use up their whole text, so "{0x}" and "{0, 5}" stay as written;
        // from_chars skips no leading space.
        if (ec != std::errc() || p != indexText.data() + indexText.size() || index >= args.size() || !alignOk) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        const std::string& arg = args[index];
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        // Alignment counts characters, not bytes, so Chinese text pads like ASCII does.
        size_t chars = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
        for (unsigned char b : arg)
            if ((b & 0xC0) != 0x80) ++chars;
        // "{0,5}" with "ab" gets three spaces in front; text wider than the field is never cut.
        std::string pad = chars < width ? std::string(width - chars, ' ') : std::string();
        if (align > 0) out += pad;
        out += arg;
        if (align < 0) out += pad;
        // Scanning resumes after the item, so braces inside an argument are not expanded.
        i = close + 1;
    }
    return out;
}
