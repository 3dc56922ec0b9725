/*
 * Asks fontconfig for a font file that can draw Chinese and remembers the answer for the rest of
 * the run. The search goes from one named family to looser language patterns, and each try walks a
 * sorted list of faces until one qualifies. Only when these fail is a sans-serif face taken
 * without the demand for Chinese.
 */
#include "engine/platform/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace quill {

namespace {
bool Covers(FcPattern* font, std::initializer_list<FcChar32> chars) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (FcChar32 c : chars)
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

// First face of fontconfig's ordering for `pattern` that is a file (and covers Chinese if asked).
bool Pick(FcConfig* cfg, const char* pattern, bool needCjk, FontChoice& out) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    // Both substitutions must come before the sort. FcFalse leaves the list untrimmed, so a face
    // is not dropped because earlier ones already cover its characters.
    FcFontSet* set = FcFontSort(cfg, pat, FcFalse, nullptr, &res);
    bool found = false;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* f = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        bool cjk = Covers(f, {0x4E2D, 0x6587, 0x654C, 0x4EBA});  // 中文敌人
        if (needCjk && !cjk) continue;
        // Stays 0, the file's first face, when the pattern carries no index.
        int index = 0;
        FcPatternGetInteger(f, FC_INDEX, 0, &index);
        FcChar8* family = nullptr;
        FcPatternGetString(f, FC_FAMILY, 0, &family);
        out.path = reinterpret_cast<const char*>(file);
        out.faceIndex = index;
        out.family = family ? reinterpret_cast<const char*>(family) : "";
        out.hasCjk = cjk;
        found = true;
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pat);
    return found;
}
}  // namespace

const FontChoice& FindCjkFont() {
    static FontChoice choice;
    static std::once_flag once;
    // A failed search is remembered too: choice then keeps its defaults and later calls do not
    // retry.
    std::call_once(once, [] {
        FcConfig* cfg = FcInitLoadConfigAndFonts();
        if (!cfg) return;
        if (!Pick(cfg, "WenQuanYi Micro Hei", true, choice) && !Pick(cfg, ":lang=zh-cn", true, choice) &&
            !Pick(cfg, ":lang=zh", true, choice))
            Pick(cfg, "sans-serif", false, choice);
        FcConfigDestroy(cfg);
    });
    return choice;
}

}  // namespace quill
