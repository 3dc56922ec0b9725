/*
 * Shows four saved settings as sliding knobs and changes them on a tap. Init finds the parts,
 * shows the stored values and only then connects the buttons. Each click handler works out the
 * next value, saves it, shows it through the matching Set method and lets the menu report a failed
 * save. The Set methods do not save, so Init can use them to show what is already stored.
 */
#include "game/menus/MenuSetting.h"

#include "engine/assets/ContentReader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuCenter.h"
#include "game/menus/MenuParts.h"
#include "game/persistence/XmlOperation.h"

void MenuSetting::Init(MenuCenter* menu) {
    // Set before the check, so a repeated call still updates the menu; SetMusic below needs it to
    // reach the audio source.
    mc = menu;
    if (inited_) return;
    inited_ = true;
    const quill::Transform* root = transform();
    using menus::FindPart;
    BtnMusic = FindPart<quill::Button>(root, "Music/BtnMusic");
    BtnSound = FindPart<quill::Button>(root, "Sound/BtnSound");
    BtnShake = FindPart<quill::Button>(root, "Shake/BtnShake");
    ImaMusic = FindPart<quill::Image>(root, "Music/BtnMusic/ImaMusic");
    ImaSound = FindPart<quill::Image>(root, "Sound/BtnSound/ImaSound");
    ImaShake = FindPart<quill::Image>(root, "Shake/BtnShake/ImaShake");
    MusicText = FindPart<quill::Text>(root, "Music/MusicText");
    SoundText = FindPart<quill::Text>(root, "Sound/SoundText");
    ShakeText = FindPart<quill::Text>(root, "Shake/ShakeText");
    BtnSpeed = FindPart<quill::Button>(root, "Speed/BtnSpeed");
    ImaSpeed = FindPart<quill::Image>(root, "Speed/BtnSpeed/ImaSpeed");
    SpeedText = FindPart<quill::Text>(root, "Speed/SpeedText");
    SetMusic(XmlOperation::Music);
    SetSound(XmlOperation::Sound);
    SetShake(XmlOperation::Shake);
    SetSpeed(XmlOperation::LoadSpeedSetting());
    if (BtnMusic) BtnMusic->onClick.Add([this] { OnMusicClick(); });
    if (BtnSound) BtnSound->onClick.Add([this] { OnSoundClick(); });
    if (BtnShake) BtnShake->onClick.Add([this] { OnShakeClick(); });
    if (BtnSpeed) BtnSpeed->onClick.Add([this] { OnSpeedClick(); });
}

void MenuSetting::OnMusicClick() {
    const bool on = !XmlOperation::Music;
    XmlOperation::SaveSettingData("Music", on);
    SetMusic(on);
    // Comes after the save because it looks at whether saving failed; the menu shows the message
    // once per run.
    if (mc) mc->NoticeSaveProblems();
}

void MenuSetting::OnSoundClick() {
    const bool on = !XmlOperation::Sound;
    XmlOperation::SaveSettingData("Sound", on);
    SetSound(on);
    if (mc) mc->NoticeSaveProblems();
}

void MenuSetting::OnShakeClick() {
    const bool on = !XmlOperation::Shake;
    XmlOperation::SaveSettingData("Shake", on);
    SetShake(on);
    if (mc) mc->NoticeSaveProblems();
}

void MenuSetting::OnSpeedClick() {
    // The stored speed is the only state of the cycle; a value other than Normal or Double goes
    // back to Normal.
    const ShowSpeed next = XmlOperation::LoadSpeedSetting() == ShowSpeed::Normal   ? ShowSpeed::Double
                           : XmlOperation::LoadSpeedSetting() == ShowSpeed::Double ? ShowSpeed::Instant
                                                                                   : ShowSpeed::Normal;
    XmlOperation::SaveSpeedSetting(next);
    SetSpeed(next);
    if (mc) mc->NoticeSaveProblems();
}

void MenuSetting::SetSpeed(ShowSpeed speed) {
    // Three stops on the same track: slow at the left, instant at the right.
    if (SpeedText) SpeedText->SetText(speed == ShowSpeed::Normal ? "1倍速" : speed == ShowSpeed::Double ? "2倍速" : "瞬间");
    if (!ImaSpeed) return;
    // No speed means off, so the knob keeps the on sprite at all three stops.
    ImaSpeed->SetSprite(SpGreen);
    Glide(ImaSpeed.Get(), speed == ShowSpeed::Normal ? XLeft : speed == ShowSpeed::Double ? 0.0f : XRight);
}

void MenuSetting::SetMusic(bool on) {
    if (mc) mc->SetMusic(on);
    Show(ImaMusic.Get(), MusicText.Get(), on);
}

void MenuSetting::SetSound(bool on) { Show(ImaSound.Get(), SoundText.Get(), on); }

void MenuSetting::SetShake(bool on) { Show(ImaShake.Get(), ShakeText.Get(), on); }

void MenuSetting::Show(quill::Image* knob, quill::Text* label, bool on) {
    if (label) label->SetText(on ? "开启" : "关闭");
    if (!knob) return;
    knob->SetSprite(on ? SpGreen : SpRed);
    Glide(knob, on ? XRight : XLeft);
}

void MenuSetting::Glide(quill::Image* knob, float x) {
    // A quick second tap can come within the 0.25 seconds of a slide; without this, two motions
    // would pull the same knob to different places.
    quill::Tweens::Kill(knob->transform());
    // Unscaled, like every menu motion: a battle may have left the clock paused.
    quill::Tweens::MoveLocalX(knob->transform(), x, kGlideSeconds).SetUnscaledTime();
}

void MenuSetting::Deserialize(const quill::ContentReader& r) {
    SpGreen = r.GetString("SpGreen", SpGreen);
    SpRed = r.GetString("SpRed", SpRed);
    // The middle stop of the speed knob is fixed at 0, so ends that are not symmetrical, such as
    // -100 and 140, put it off centre.
    XLeft = r.GetFloat("XLeft", XLeft);
    XRight = r.GetFloat("XRight", XRight);
}
