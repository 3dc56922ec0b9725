#pragma once

namespace quill {

/// Registers Animator, PlayableDirector and the clip, controller and timeline assets.
void RegisterAnimTypes();

}  // namespace quill
