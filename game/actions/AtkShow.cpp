#include "game/actions/AtkShow.h"

float AtkShow::Show(bool, quill::GameObject*, quill::Quaternion, quill::GameObject*, quill::Animator*,
                    BaseHex*, ZoneType, const HexList&) {
    return DefaultWait;
}
