#pragma once
// A clip field of a controller state or a timeline clip: a resource path, or a clip written inline.
#include <memory>
#include <string>
#include <vector>

namespace quill {

class AnimationClip;
class ContentReader;

/// Null when absent or unreadable (a message says why). Inline clips are kept in `owned`.
const AnimationClip* ReadClipField(const ContentReader& r, const char* key,
                                   std::vector<std::unique_ptr<AnimationClip>>& owned);

/// A text value as content messages show it: in double quotes.
std::string Quoted(const std::string& text);

}  // namespace quill
