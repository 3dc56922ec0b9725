#include "game/actions/HealShow.h"

float HealShow::Show(bool, quill::GameObject*, quill::Quaternion, quill::GameObject*, quill::Animator*,
                     BaseHex*, ZoneType, const HexList&) {
    return DefaultWait;
}
