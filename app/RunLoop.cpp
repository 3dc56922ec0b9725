#include "app/RunLoop.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/ContentCheck.h"
#include "app/RunTools.h"
#include "app/Simulate.h"
#include "app/Startup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/Files.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Storage.h"
#include "engine/platform/sdl/FrameLoop.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/ConfirmDialog.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/flow/ResumeRecord.h"
#include "game/ui/CameraManager.h"
#include "game/ui/Onscreen.h"

namespace quill::app {

namespace {
constexpr const char* kWindowTitle = "羽石";
constexpr float kFixedStep = 1.0f / 60.0f;
// The fast path's frame: longer than any presentation, so each ends within the frame it began
// in (or the next), and the round loop goes on as soon as the rules allow.
constexpr float kFastStep = 1000.0f / 60.0f;
constexpr std::chrono::milliseconds kIdleAfter{500};
constexpr int kIdleWaitMs = 100;
// An idle screen on which only looping animations move (water, idle poses) draws them at this
// rate: slow enough to cost little, and their motion is slow enough (under a window pixel from
// one such frame to the next) to look as smooth as at the full rate.
constexpr int kAmbientFrameRate = 15;

std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) { g_stopRequested = true; }

// Everything one run opens, closed in the reverse order: the scene goes before the backends
// its components draw and play through.
struct Session {
    std::unique_ptr<HeadlessBackend> headless;
    std::unique_ptr<SdlRenderBackend> render;
    std::unique_ptr<SdlAudioBackend> audio;
    std::unique_ptr<SdlInput> input;
    bool sdl = false;
    ~Session() {
        BackKey::Reset();
        World::Instance().Reset();
        Input::Reset();
        Audio::SetBackend(nullptr);
        audio.reset();
        input.reset();  // its mapping reads the window, and closing the window still sends events
        Graphics::SetBackend(nullptr);
        render.reset();
        headless.reset();
        if (sdl) QuitSdl();
    }
};

void NoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "quillstone: cannot open a window: %s\n"
                 "No display here? Run with --headless (add --screenshot FILE.png for a picture of the frame).\n",
                 why.c_str());
}

// Finding a sound device can take a tenth of a second (more when there is none), so it is
// opened once the first frame is up; looping music moves over to it then.
void OpenAudio(Session& s) {
    std::string error;
    s.audio = SdlAudioBackend::Open(error);
    if (!s.audio) {
        Log::Info("no sound device (" + error + "): playing silently");
        return;
    }
    Audio::SetBackend(s.audio.get());
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("sound through ") + (driver ? driver : "?"));
}

// The frame keeps the reference height and takes the window's shape, within the shapes the
// battle view can be fitted to; a window beyond them shows the frame with bars beside it.
void FitFrameToWindow(SdlRenderBackend& render) {
    int w = 0, h = 0;
    SDL_GetWindowSize(render.window(), &w, &h);
    if (w <= 0 || h <= 0) return;
    const float aspect = std::clamp(static_cast<float>(w) / static_cast<float>(h), CameraManager::kTallestAspect,
                                    CameraManager::kWidestAspect);
    render.SetLogicalSize(static_cast<int>(std::lround(kReferenceHeight * aspect)), kReferenceHeight);
}

constexpr const char* kUnsavedNotice = "数据目录无法写入：进度和日志不会保存";

// The data folder is this run's alone; nullptr with `code` set when the run must not go on.
std::unique_ptr<InstanceLock> OwnDataFolder(int& code) {
    const std::string& dir = Paths::PersistentDataPath();
    InstanceLock::Result result = InstanceLock::Result::Unwritable;
    std::string detail;
    std::unique_ptr<InstanceLock> lock;
    if (Files::CreateDirectory(dir)) lock = InstanceLock::Acquire(dir, result, detail);
    else detail = "the folder cannot be made";
    code = 0;
    if (result == InstanceLock::Result::HeldByOther) {
        std::string who = detail.empty() ? std::string() : " (" + detail + ")";
        std::fprintf(stderr, "quillstone: the game is already running on the data folder %s%s\n", dir.c_str(), who.c_str());
        std::fprintf(stderr, "Close it first, or give this run a folder of its own with --data-dir.\n");
        code = 1;
    } else if (result == InstanceLock::Result::Unwritable) {
        std::fprintf(stderr, "quillstone: the data folder %s cannot be written (%s): progress and the log will not be saved\n",
                     dir.c_str(), detail.c_str());
        Paths::SetPersistentDataWritable(false);
    } else if (std::string why; !Storage::Persists(why)) {
        std::fprintf(stderr, "quillstone: the data folder %s will not be kept (%s): progress and the log will not be saved\n",
                     dir.c_str(), why.c_str());
        Paths::SetPersistentDataWritable(false);
    }
    return lock;
}

// Escape, or a phone's back key, when nothing on screen takes it: ask before quitting.
bool AskToQuit() {
    if (ConfirmDialog::IsOpen()) return false;
    ConfirmDialog::Show("退出游戏？", "退出", "取消", [] { Application::Quit(); });
    return true;
}

// True to keep running; `sawEvent` tells whether anything came.
bool PumpEvents(Session& s, bool& sawEvent) {
    bool keep = true;
    SDL_Event e;
    sawEvent = false;
    while (SDL_PollEvent(&e)) {
        sawEvent = true;
        if (e.type == SDL_QUIT) keep = false;
        else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                 (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
            BackKey::Press();
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && s.render)
            FitFrameToWindow(*s.render);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && s.render)
            s.render->Expose();
    }
    if (s.input) s.input->Flush();
    return keep;
}
}  // namespace

namespace {
// The first frames load the scene and its pictures: a frame's steady cost is what follows.
void PrintFrameStats(std::vector<float> ms) {
    constexpr size_t kSkip = 30;
    if (ms.size() <= kSkip) {
        std::printf("frame-stats: %zu frames, too few to measure\n", ms.size());
        return;
    }
    ms.erase(ms.begin(), ms.begin() + kSkip);
    std::sort(ms.begin(), ms.end());
    std::printf("frame-stats: %zu frames, median %.3f ms, p90 %.3f ms\n", ms.size(), ms[ms.size() / 2],
                ms[ms.size() * 9 / 10]);
    std::fflush(stdout);
}

// One run's state, kept for as long as the frames go on: in a browser RunProgram returns
// before the first frame.
struct Run {
    using Clock = std::chrono::steady_clock;
    AppOptions o;
    Clock::time_point started;
    RunTools tools;
    std::unique_ptr<InstanceLock> lock;
    Session s;
    void (*oldInt)(int) = nullptr;
    void (*oldTerm)(int) = nullptr;
    Clock::time_point last, lastActivity;  // the last input or changed frame
    Clock::time_point frameStart;
    int64_t frames = 0;
    std::vector<float> frameMs;  // with --frame-stats
    bool resuming = false;       // a killed battle is being replayed to where it was
    bool fastNow = false;        // this frame is one of the fast path's
    bool frameChanged = true;    // the last frame drawn differed from the one before

    bool Frame();
    void Rest();
    int Finish();
};

bool Run::Frame() {
    if (g_stopRequested) return false;
    if (frames == 1 && !o.headless) {
        OpenAudio(s);
        last = Clock::now();  // the wait for the device is not game time
    }
    frameStart = Clock::now();
    ResumeRecord::BeforeFrame();
    // A resumed battle replays to where it was in the fast path, in a window as well.
    fastNow = o.fast || ResumeRecord::Replaying();
    if (resuming && !ResumeRecord::Replaying()) {
        resuming = false;
        if (o.headless && o.frames == 0 && o.input.empty()) return false;
    }
    float dt = fastNow ? kFastStep : kFixedStep;
    UISystem::SetLayoutEveryFrame(!fastNow || !o.screenshot.empty());
    Onscreen::SetShown(!fastNow || !o.screenshot.empty());
    if (!o.headless) {
        bool sawEvent = false;
        if (!PumpEvents(s, sawEvent)) return false;
        if (sawEvent) lastActivity = frameStart;
        if (frames > 0 && !fastNow) dt = std::min(std::chrono::duration<float>(frameStart - last).count(), kMaxFrameSeconds);
    }
    last = frameStart;
    if (!tools.BeforeFrame()) return false;
    BackKey::Dispatch();
    Input::BeginFrame();
    World::Instance().Step(dt);
    tools.AfterFrame();
    // Nobody sees a headless or fast frame unless a screenshot is asked: the world steps, nothing
    // is collected or drawn (layout still runs in the step, where input and the rules read it).
    if ((!o.headless && !fastNow) || !o.screenshot.empty()) Graphics::RenderFrame();
    if (!o.headless && !fastNow) s.render->Present();
    if (o.frameStats) frameMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - frameStart).count());
    if (++frames == 1) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        Log::Info(fmt::format("start-up: {} ms to the first frame", ms));
    }
    if (o.frames > 0 && frames >= o.frames) return false;
    if (Application::quitRequested()) return false;
    if (!o.headless && !fastNow) {
        // A frame in which only looping animations moved does not keep the full rate; anything
        // else that moved (a tween, a routine, a clip that plays once) does.
        frameChanged = !s.render->LastFrameUnchanged();
        if (frameChanged && World::Instance().LastStepActive()) lastActivity = Clock::now();
    }
    return true;
}

// A screen with no input and nothing but looping animations moving for a while waits for the
// next event instead of drawing at full rate: until its next ambient frame, or a tenth of a
// second when nothing moves at all, and never past the next timer, so that a routine or a
// delayed call waiting for it goes on when it is due, at the full rate again.
void Run::Rest() {
    if (fastNow) return;
    if (Clock::now() - lastActivity >= kIdleAfter) {
        using Seconds = std::chrono::duration<double>;
        const double frame = frameChanged ? 1.0 / kAmbientFrameRate : kIdleWaitMs / 1000.0;
        const double wait = std::min(frame - Seconds(Clock::now() - frameStart).count(), World::Instance().SecondsToNextDue());
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    } else if (Time::targetFrameRate() > 0)
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / Time::targetFrameRate())));
}

int Run::Finish() {
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    UISystem::SetLayoutEveryFrame(true);
    Onscreen::SetShown(true);
    Log::Info(fmt::format("the run ended after {} frames", frames));
    int code = tools.Finish(frames);
    if (o.frameStats) PrintFrameStats(frameMs);
    if (!o.screenshot.empty()) {
        if (Graphics::Backend().SaveScreenshot(o.screenshot)) {
            Log::Info("screenshot written to " + o.screenshot);
        } else {
            std::fprintf(stderr, "quillstone: the screenshot could not be written to %s\n", o.screenshot.c_str());
            code = std::max(code, 1);
        }
    }
    return code;
}

}  // namespace

int RunProgram(const AppOptions& options, std::chrono::steady_clock::time_point started) {
    AppOptions o = options;
    std::string error;
    if (!PrepareProgram(o, error)) {
        std::fprintf(stderr, "quillstone: %s\n", error.c_str());
        return 2;
    }
    if (o.checkContent) return CheckContent(std::cout).problems > 0 ? 1 : 0;
    auto run = std::make_shared<Run>();
    run->o = o;
    run->started = started;
    if (!run->tools.Prepare(o, error)) {
        std::fprintf(stderr, "quillstone: %s\n", error.c_str());
        return 2;
    }
    int lockCode = 0;
    run->lock = OwnDataFolder(lockCode);
    if (lockCode != 0) return lockCode;
    Application::Reset();
    StartGameRun();
    if (o.autoplay) EnableAutoPlay();
    if (o.boardCoordinates) ShowBoardCoordinates();
    if (o.difficulty > 0) SetCampaignDifficulty(o.difficulty);
    if (o.simulate > 0 || o.soak > 0) return RunSimulation(o);

    if (o.seed) Random::InitState(*o.seed);
    else if (!o.headless) Random::InitState(static_cast<uint32_t>(started.time_since_epoch().count()));
    Log::Info(fmt::format("random seed {}", Random::seed()));
    Time::SetTimeScale(o.timeScale);
    run->tools.Start();
    // Tools that record or replay keep the decisions to themselves.
    if (o.record.empty() && o.replay.empty()) ResumeRecord::Keep(o.seed ? std::optional<uint32_t>(Random::seed()) : std::nullopt);

    Session& s = run->s;
    if (o.headless && o.screenshot.empty()) {
        s.headless = std::make_unique<HeadlessBackend>(kReferenceWidth, kReferenceHeight);
        Graphics::SetBackend(s.headless.get());
    } else if (o.headless) {
        s.sdl = true;
        s.render = SdlRenderBackend::CreateOffscreen(kReferenceWidth, kReferenceHeight, error);
        if (!s.render) {
            std::fprintf(stderr, "quillstone: cannot draw offscreen for the screenshot: %s\n", error.c_str());
            return 1;
        }
        Graphics::SetBackend(s.render.get());
    } else {
        if (!InitSdlVideo(error)) {
            NoWindow(error);
            return 1;
        }
        s.sdl = true;
        s.input = std::make_unique<SdlInput>(Vector2{kReferenceWidth, kReferenceHeight});
        s.render = SdlRenderBackend::CreateWindowed(
            kWindowTitle, kWindowWidth, kWindowHeight, error,
            o.acceleratedRenderer ? SdlRenderBackend::Renderer::Accelerated : SdlRenderBackend::Renderer::Software);
        if (!s.render) {
            NoWindow(error);
            return 1;
        }
        FitFrameToWindow(*s.render);
        s.input->SetMapping([r = s.render.get()](Vector2 p) { return r->WindowToFrame(p); });
        Graphics::SetBackend(s.render.get());
    }

    g_stopRequested = false;
    run->oldInt = std::signal(SIGINT, OnStopSignal);
    run->oldTerm = std::signal(SIGTERM, OnStopSignal);

    BackKey::SetFallback(AskToQuit);
    // In a window the player still gets the menu; a headless run is a script or a test, and
    // one that asked for a scene it did not get has failed.
    if (LoadStartScene(o.scene) != o.scene && o.headless) {
        std::signal(SIGINT, run->oldInt);
        std::signal(SIGTERM, run->oldTerm);
        std::fprintf(stderr, "quillstone: --scene %s could not be opened (the log says why)\n", o.scene.c_str());
        return 1;
    }
    if (!Paths::PersistentDataWritable()) ScreenNotice::Show(kUnsavedNotice, 8.0f);
    if (o.resume && !ResumeRecord::Resume()) {
        std::signal(SIGINT, run->oldInt);
        std::signal(SIGTERM, run->oldTerm);
        std::fprintf(stderr, "quillstone: --resume: there is no battle to resume in %s\n", ResumeRecord::FileName().c_str());
        return 1;
    }
    run->resuming = o.resume;

    run->last = run->lastActivity = Run::Clock::now();
    FrameLoop loop;
    loop.frame = [run] { return run->Frame(); };
    loop.rest = [run] { run->Rest(); };
    loop.done = [run] { return run->Finish(); };
    loop.unpaced = o.headless;
    run.reset();  // the loop owns the run from here: in a browser it outlives this function
    return RunFrameLoop(std::move(loop));
}

}  // namespace quill::app
