/*
 * Loads the mask's one setting, with its current value as fallback.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/ContentReader.h"

namespace quill {

void Mask::Deserialize(const ContentReader& r) { showMaskGraphic = r.GetBool("showMaskGraphic", showMaskGraphic); }

}  // namespace quill
