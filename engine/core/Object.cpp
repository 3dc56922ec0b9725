/*
 * Gives each object a rising id and the token Refs watch.
 */
#include "engine/core/Object.h"

namespace quill {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<int>(0)), instanceId_(g_nextInstanceId++) {}
Object::~Object() = default;

}  // namespace quill
