#include "game/actions/SklShow.h"

float SklShow::Show(bool, quill::GameObject*, quill::Quaternion, quill::GameObject*, quill::Animator*,
                    BaseHex*, ActionType, ZoneType, const HexList&) {
    return DefaultWait;
}
