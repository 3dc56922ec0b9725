#pragma once
// UTF-8 and code points, for text layout and drawing. Broken sequences decode to U+FFFD, one
// per bad byte, so a bad string still lays out and shows where it is bad.
#include <string>
#include <string_view>

namespace quill {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// East Asian wide and fullwidth characters (Han, kana, Hangul, fullwidth forms): a full em
/// across, where Latin text takes about half.
bool IsWide(char32_t c);

}  // namespace quill
