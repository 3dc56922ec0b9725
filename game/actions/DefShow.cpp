#include "game/actions/DefShow.h"

float DefShow::Show(quill::GameObject*, quill::GameObject*, HexDir, quill::Animator*, BaseHex*) {
    return DefaultWait;
}

float DefShow::GiantShow(quill::GameObject*, quill::GameObject*, HexDir, quill::Animator*, quill::Vector3) {
    return DefaultWait;
}
