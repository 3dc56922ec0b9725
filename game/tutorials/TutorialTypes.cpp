/*
 * Ties each training controller class to the string that content uses for it, through the shared
 * type registry.
 */
#include "game/tutorials/TutorialTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/tutorials/Guide1.h"
#include "game/tutorials/Guide2.h"
#include "game/tutorials/Guide3.h"
#include "game/tutorials/Guide4.h"
#include "game/tutorials/Guide5.h"
#include "game/tutorials/Guide6.h"
#include "game/tutorials/Guide7.h"

// Each string equals the TypeName() of its class, so a rename has to change both. Guide7 needs its
// own entry although it inherits its behaviour from Guide6.
void RegisterTutorialTypes() {
    auto& r = quill::TypeRegistry::Instance();
    r.RegisterComponent<Guide1>("Guide1");
    r.RegisterComponent<Guide2>("Guide2");
    r.RegisterComponent<Guide3>("Guide3");
    r.RegisterComponent<Guide4>("Guide4");
    r.RegisterComponent<Guide5>("Guide5");
    r.RegisterComponent<Guide6>("Guide6");
    r.RegisterComponent<Guide7>("Guide7");
}
