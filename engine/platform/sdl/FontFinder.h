#pragma once
#include <string>

namespace quill {

/// A font file and face found for Chinese text; empty path when there is none.
struct FontChoice {
    std::string path;
    int faceIndex = 0;
    std::string family;
    bool hasCjk = false;
};

/// Looked up once per process. The desktop asks fontconfig: the WenQuanYi face, else any face
/// covering Chinese, else any face at all (with hasCjk false). A browser has the font bundled
/// with the game, cut down to the glyphs the content uses.
const FontChoice& FindCjkFont();

}  // namespace quill
