#pragma once
// UTF-8 to code points for text layout. Broken sequences become U+FFFD, one per bad byte,
// so a bad string still lays out and shows where it is bad.
#include <string>
#include <string_view>

namespace quill {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace quill
