#include "engine/platform/sdl/FontFinder.h"

#include "engine/platform/Files.h"

namespace quill {

namespace {
// Where the page's file package puts it (see web/CMakeLists.txt).
constexpr const char* kBundledFontPath = "/fonts/QuillstoneCJK.ttf";
}  // namespace

const FontChoice& FindCjkFont() {
    static const FontChoice choice = [] {
        FontChoice c;
        if (Files::Exists(kBundledFontPath)) {
            c.path = kBundledFontPath;
            c.family = "WenQuanYi Micro Hei (subset)";
            c.hasCjk = true;
        }
        return c;
    }();
    return choice;
}

}  // namespace quill
