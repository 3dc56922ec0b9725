#pragma once
// An offscreen SDL backend as the active one, for tests that look at real pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "tests/support/EngineTest.h"

namespace quill::test {

class SdlRenderTest : public EngineTest {
protected:
    void UseOffscreen(int w, int h) {
        std::string error;
        backend = SdlRenderBackend::CreateOffscreen(w, h, error);
        ASSERT_NE(backend, nullptr) << error;
        Graphics::SetBackend(backend.get());
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        EngineTest::TearDown();
        backend.reset();
    }
    std::unique_ptr<SdlRenderBackend> backend;
};

/// Colours match to within `bytes` steps of 1/255 on every channel.
inline ::testing::AssertionResult SameColor(Color a, Color b, int bytes = 1) {
    float tol = (static_cast<float>(bytes) + 0.5f) / 255.0f;
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    char buf[64];
    std::snprintf(buf, sizeof buf, "#%08x vs #%08x", a.ToRGBA8(), b.ToRGBA8());
    return ::testing::AssertionFailure() << buf;
}

/// One pixel of a PNG file, or clear when it cannot be read.
inline Color PngPixel(const std::string& path, int x, int y) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return Color::clear();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return Color::clear();
    Color c = Color::clear();
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        uint32_t p = static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
        c = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
    }
    SDL_FreeSurface(s);
    return c;
}

}  // namespace quill::test
