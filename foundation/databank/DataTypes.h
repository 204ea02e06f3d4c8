#pragma once
// The concrete observable values. Create them through Engine::AssetRegistry, setting
// `m_editorValue` in the configure step:
//   auto& round = Engine::AssetRegistry::Create<IntData>("currentRound");
#include "engine/core/Math.h"
#include "foundation/databank/DataBankTyped.h"
#include "foundation/databank/StringData.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

class BoolData : public DataBankTyped<bool> {};
class IntData : public DataBankTyped<int> {};
class FloatData : public DataBankTyped<float> {};
class Vector2Data : public DataBankTyped<Engine::Vec2> {};
class Vector3Data : public DataBankTyped<Engine::Vec3> {};
class QuaternionData : public DataBankTyped<Engine::Quat> {};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
