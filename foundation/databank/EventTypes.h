/*
 * Gives each payload type a named event class of its own; the classes add nothing to EventT, so
 * raising and subscribing work as defined there and differ only in the value carried.
 */
#pragma once
// The concrete typed events.
#include "engine/core/Math.h"
#include "foundation/databank/Event.h"
#include "foundation/databank/EventT.h"

#include <string>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class BoolEvent : public EventT<bool> {};
class IntEvent : public EventT<int> {};
class FloatEvent : public EventT<float> {};
class StringEvent : public EventT<std::string> {};
class Vector2Event : public EventT<Engine::Vec2> {};
class Vector3Event : public EventT<Engine::Vec3> {};
class QuaternionEvent : public EventT<Engine::Quat> {};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
