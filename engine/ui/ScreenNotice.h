#pragma once
// A one-line notice over everything on screen ("progress cannot be saved"), for what the
// player must know but no scene of the game has a place for. It survives scene loads, lets
// the pointer through, and fades out by itself.
#include <string>

#include "engine/core/Component.h"

namespace quill {

class ScreenNotice : public Component {
public:
    /// Shows `text` for `seconds` of real time (then a short fade). A second notice with the
    /// same text while the first is up only restarts its time.
    static void Show(const std::string& text, float seconds = 6.0f);
    /// The notice on screen now, or empty.
    static std::string Current();

    const char* TypeName() const override { return "ScreenNotice"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string text_;
    float left_ = 0;
    static inline ScreenNotice* shown_ = nullptr;
    static constexpr float kFade = 0.5f;
};

}  // namespace quill
