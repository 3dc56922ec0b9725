#include "game/foundations/Debuger.h"

#include "engine/platform/Log.h"

void Debuger::Write(int kind, const std::string& message, const quill::Object* /*context*/) {
    if (!DebugEnable) return;
    // The engine log has no object to highlight, so the context only documents the caller.
    quill::Log::Write(static_cast<quill::LogType>(kind), message);
}
