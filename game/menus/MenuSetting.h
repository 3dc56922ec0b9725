#pragma once
// The settings tab: music, sound and shake switches, each a knob that slides between off and
// on. Every tap is stored in the save file at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/persistence/ShowSpeed.h"

namespace quill {
class Button;
class Image;
class Text;
}  // namespace quill
class MenuCenter;

class MenuSetting : public quill::Component {
public:
    quill::Ref<MenuCenter> mc;
    quill::Ref<quill::Button> BtnMusic, BtnSound, BtnShake, BtnSpeed;
    quill::Ref<quill::Text> MusicText, SoundText, ShakeText, SpeedText;
    quill::Ref<quill::Image> ImaMusic, ImaSound, ImaShake, ImaSpeed;
    std::string SpGreen = "UI/Menu/KnobOn.png";
    std::string SpRed = "UI/Menu/KnobOff.png";
    float XLeft = -113.25f;
    float XRight = 113.25f;
    static constexpr float kGlideSeconds = 0.25f;

    void Init(MenuCenter* menu);
    bool inited() const { return inited_; }
    void OnMusicClick();
    void OnSoundClick();
    void OnShakeClick();
    /// The presentation speed steps 1x, 2x, instant and round again.
    void OnSpeedClick();
    void SetMusic(bool on);
    void SetSound(bool on);
    void SetShake(bool on);
    void SetSpeed(ShowSpeed speed);

    const char* TypeName() const override { return "MenuSetting"; }
    void Deserialize(const quill::ContentReader& r) override;

private:
    void Show(quill::Image* knob, quill::Text* label, bool on);
    void Glide(quill::Image* knob, float x);
    bool inited_ = false;
};
