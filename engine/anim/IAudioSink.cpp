/*
 * Keeps one process-wide sink pointer, not owned, null until one is set.
 */
#include "engine/anim/IAudioSink.h"

namespace quill {

namespace {
IAudioSink* g_sink = nullptr;
}

void IAudioSink::SetCurrent(IAudioSink* sink) {
    g_sink = sink;
}
IAudioSink* IAudioSink::Current() {
    return g_sink;
}

}  // namespace quill
