// Whole processes, in turns, in this one run: cold start to the first menu frame against the
// least a windowed game must do (a minimal SDL program that opens a window of the same size,
// loads the same font and presents one frame), the peak memory of each and of a battle in a
// window, and the CPU time of a whole seeded headless battle. Figures are medians, ratios are
// of medians. The game starts with an empty data folder each time, so the save file is seeded
// as on a first start. Needs a display (run under xvfb-run on a machine without one).
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Usage {
    double ms = -1;     // wall time; negative when the run failed
    double cpuMs = 0;   // user + system
    double peakMb = 0;  // resident
};

// One run of the program.
Usage Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Usage u;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return u;
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    u.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    u.peakMb = static_cast<double>(ru.ru_maxrss) / 1024;
    u.ms = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
    return u;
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
    std::vector<double> base, soft, menu, softMb, menuMb, battleMb, headlessCpu;
    for (int i = 0; i < rounds; ++i) {
        std::filesystem::remove_all(data);
        const Usage b = Run({self, "--baseline"});
        const Usage s = Run({self, "--baseline-software"});
        const Usage m = Run({game, "--frames", "1", "--data-dir", data});
        // A battle shown for a second in a window, and a whole seeded battle without one.
        const Usage w = Run({game, "--scene", "World1-1-1", "--seed", "3", "--frames", "60", "--data-dir", data});
        const Usage h = Run({game, "--headless", "--scene", "World1-1-1", "--autoplay", "--seed", "3", "--frames", "3000",
                             "--data-dir", data});
        if (b.ms < 0 || s.ms < 0 || m.ms < 0 || w.ms < 0 || h.ms < 0) {
            std::fprintf(stderr, "a run failed (baselines %.1f and %.1f ms, game %.1f, %.1f and %.1f ms): is there a display?\n",
                         b.ms, s.ms, m.ms, w.ms, h.ms);
            return 1;
        }
        base.push_back(b.ms);
        soft.push_back(s.ms);
        menu.push_back(m.ms);
        softMb.push_back(s.peakMb);
        menuMb.push_back(m.peakMb);
        battleMb.push_back(w.peakMb);
        headlessCpu.push_back(h.cpuMs);
        std::printf("round %2d/%d: baseline %6.1f ms, software baseline %6.1f ms, menu %6.1f ms; peak %5.1f / %5.1f / "
                    "%5.1f MB; headless battle %6.0f ms CPU\n",
                    i + 1, rounds, b.ms, s.ms, m.ms, s.peakMb, m.peakMb, w.peakMb, h.cpuMs);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(data);
    auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f .. %.1f", v.front(), v.back());
        return std::string(buf);
    };
    const double mb = Median(base), ms = Median(soft), mm = Median(menu);
    std::printf("median: baseline %.1f ms (%s), software baseline %.1f ms (%s), first menu frame %.1f ms (%s)\n", mb,
                spread(base).c_str(), ms, spread(soft).c_str(), mm, spread(menu).c_str());
    std::printf("ratio to the baseline %.2f, to the software baseline %.2f\n", mm / mb, mm / ms);
    std::printf("peak memory: software baseline %.1f MB, menu %.1f MB (%.2fx), battle in a window %.1f MB (%s)\n",
                Median(softMb), Median(menuMb), Median(menuMb) / Median(softMb), Median(battleMb), spread(battleMb).c_str());
    std::printf("whole headless battle (3000 frames, seed 3): %.0f ms CPU (%s)\n", Median(headlessCpu),
                spread(headlessCpu).c_str());
    return 0;
}
