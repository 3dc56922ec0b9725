#include "game/actions/StateShow.h"

float StateShow::Show(quill::GameObject*) {
    return DefaultWait;
}
