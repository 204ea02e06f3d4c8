/*
 * Each class here pairs a data-bank type with a plain C++ type as arguments to ConditionDataT and
 * adds no members, so all behaviour comes from that template and changing it affects all four.
 */
#pragma once
// The concrete conditions on the basic observable values.
#include "foundation/databank/DataTypes.h"
#include "foundation/statemachine/ConditionData.h"

#include <string>

namespace Kestrelworks::Internal::GameState::Conditions {

class BoolConditionData : public ConditionDataT<DataBank::BasicTypes::BoolData, bool> {};
class FloatConditionData : public ConditionDataT<DataBank::BasicTypes::FloatData, float> {};
class IntConditionData : public ConditionDataT<DataBank::BasicTypes::IntData, int> {};
class StringConditionData : public ConditionDataT<DataBank::BasicTypes::StringData, std::string> {};

} // namespace Kestrelworks::Internal::GameState::Conditions
