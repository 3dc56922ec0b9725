#pragma once
#include <string>

namespace quill {

/// Starts SDL's video and events; on failure `error` says why (no display, say).
bool InitSdlVideo(std::string& error);
void QuitSdl();

}  // namespace quill
