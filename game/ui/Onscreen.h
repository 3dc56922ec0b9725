#pragma once
// Whether anyone sees the battle's interface. A fast run that draws nothing turns it off: the
// parts that only show things (hand and slot card faces, overlays that follow units, the tints
// of buttons) skip their work, and catch up when it is turned on again. No rule reads any of it.
namespace Onscreen {
void SetShown(bool on);
bool Shown();
}  // namespace Onscreen
