/*
 * Numbers each Object's shared life token from 1, and marks it dead on destruction.
 */
#include "engine/object/Ref.h"

namespace brindle {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_life(std::make_shared<LifeToken>()) { m_life->id = g_nextInstanceId++; }

Object::~Object() { m_life->alive = false; }

} // namespace brindle
