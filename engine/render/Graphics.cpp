/*
 * Keeps one backend and an ordered list of passes, and runs that list between BeginFrame and
 * EndFrame. While no backend is set, or after it is set to null, frames go to a headless one of
 * 1080 x 1920.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

namespace quill {

namespace {
struct PassEntry {
    int id;
    int order;
    Graphics::Pass fn;
};
struct State {
    IRenderBackend* backend = nullptr;
    HeadlessBackend fallback{1080, 1920};
    std::vector<PassEntry> passes;
    int nextId = 1;
    int64_t frames = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

IRenderBackend& Graphics::Backend() { return S().backend ? *S().backend : S().fallback; }
// The pointer is borrowed, so clear it before freeing the backend.
void Graphics::SetBackend(IRenderBackend* backend) { S().backend = backend; }

int Graphics::AddPass(int order, Pass pass) {
    int id = S().nextId++;
    S().passes.push_back({id, order, std::move(pass)});
    // Stable, so passes of equal order run as they were added.
    std::stable_sort(S().passes.begin(), S().passes.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemovePass(int id) {
    std::erase_if(S().passes, [id](const PassEntry& p) { return p.id == id; });
}

void Graphics::RenderFrame(Color clear) {
    IRenderBackend& b = Backend();
    b.BeginFrame(clear);
    // Runs a copy, so a pass may add or remove passes; the change takes effect next frame.
    auto passes = S().passes;
    for (auto& p : passes) p.fn(b);
    b.EndFrame();
    ++S().frames;
}

int64_t Graphics::FramesRendered() { return S().frames; }

}  // namespace quill
