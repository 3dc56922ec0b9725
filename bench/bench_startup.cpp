// Cold start to the first menu frame, against the least a windowed game must do: a minimal SDL
// program that opens a window of the same size, loads the same font and presents one frame.
// Both are started as fresh processes, in turns, in this one run; the figure is the ratio of
// the medians. The game starts with an empty data folder each time, so the save file is
// seeded as on a first start. Needs a display (run under xvfb-run on a machine without one).
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The engine's first choice of font, found the same way.
std::string FontFile() {
    std::string file;
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* match = FcFontMatch(cfg, pat, &res)) {
        FcChar8* f = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(cfg);
    return file;
}

int Baseline(bool software) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    TTF_Font* font = TTF_OpenFont(FontFile().c_str(), 32);
    if (!r || !font) return 1;
    SDL_SetRenderDrawColor(r, 14, 42, 48, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

// Wall time of one run of the program, in milliseconds; negative when it failed.
double Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--baseline") == 0) return Baseline(false);
    if (argc > 1 && std::strcmp(argv[1], "--baseline-software") == 0) return Baseline(true);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string game = QUILL_PROGRAM;
    const std::string data = (std::filesystem::temp_directory_path() / "quill-bench-startup").string();
    setenv("QUILLSTONE_QUIET", "1", 1);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // SDL's own choice of renderer, and its software one (the game hands windows a frame it
    // filled itself, so the second is the closer match).
    std::vector<double> base, soft, menu;
    for (int i = 0; i < rounds; ++i) {
        std::filesystem::remove_all(data);
        const double b = Run({self, "--baseline"});
        const double s = Run({self, "--baseline-software"});
        const double m = Run({game, "--frames", "1", "--data-dir", data});
        if (b < 0 || s < 0 || m < 0) {
            std::fprintf(stderr, "a run failed (baselines %.1f and %.1f ms, game %.1f ms): is there a display?\n", b, s, m);
            return 1;
        }
        base.push_back(b);
        soft.push_back(s);
        menu.push_back(m);
        std::printf("round %2d/%d: baseline %6.1f ms, software baseline %6.1f ms, menu %6.1f ms\n", i + 1, rounds, b, s, m);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(data);
    const double mb = Median(base), ms = Median(soft), mm = Median(menu);
    std::printf("median: baseline %.1f ms, software baseline %.1f ms, first menu frame %.1f ms\n", mb, ms, mm);
    std::printf("ratio to the baseline %.2f, to the software baseline %.2f\n", mm / mb, mm / ms);
    return 0;
}
