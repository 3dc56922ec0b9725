/*
 * Loads a child's layout wishes from content, passing each current value as the fallback, so a
 * setting left out keeps what it had.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/ContentReader.h"

namespace quill {

void LayoutElement::Deserialize(const ContentReader& r) {
    ignoreLayout = r.GetBool("ignoreLayout", ignoreLayout);
    preferredWidth = r.GetFloat("preferredWidth", preferredWidth);
    preferredHeight = r.GetFloat("preferredHeight", preferredHeight);
    flexibleWidth = r.GetFloat("flexibleWidth", flexibleWidth);
    flexibleHeight = r.GetFloat("flexibleHeight", flexibleHeight);
}

}  // namespace quill
