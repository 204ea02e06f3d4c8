#pragma once
// Components that forward changes of typed observable values to bound callback lists.
// The bool listener adds a true/false split, the vector listeners one list per axis.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/databank/BasicDataListenerBase.h"
#include "foundation/databank/DataTypes.h"

#include <string>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// A data listener whose first list receives the new value.
template <class T, class D>
class ForwardingDataListener : public BasicDataListenerBase<T, D> {
public:
    Engine::CallbackList<T> OnChanged; ///< the new value of each change

protected:
    void OnRaiseEvents(T value) override { OnChanged.Invoke(value); }
};

class BoolDataListener : public ForwardingDataListener<bool, BoolData> {
public:
    Engine::CallbackList<> OnTrue;  ///< after OnChanged, when the new value is true
    Engine::CallbackList<> OnFalse; ///< after OnChanged, when the new value is false

protected:
    void OnRaiseEvents(bool value) override {
        OnChanged.Invoke(value);
        if (value) {
            OnTrue.Invoke();
        } else {
            OnFalse.Invoke();
        }
    }
};

class IntDataListener : public ForwardingDataListener<int, IntData> {};
class FloatDataListener : public ForwardingDataListener<float, FloatData> {};
class StringDataListener : public ForwardingDataListener<std::string, StringData> {};
class QuaternionDataListener : public ForwardingDataListener<Engine::Quat, QuaternionData> {};

class Vector2DataListener : public ForwardingDataListener<Engine::Vec2, Vector2Data> {
public:
    Engine::CallbackList<float> OnXChanged; ///< x of each new value, after OnChanged
    Engine::CallbackList<float> OnYChanged; ///< y of each new value

protected:
    void OnRaiseEvents(Engine::Vec2 value) override {
        OnChanged.Invoke(value);
        OnXChanged.Invoke(value.x);
        OnYChanged.Invoke(value.y);
    }
};

class Vector3DataListener : public ForwardingDataListener<Engine::Vec3, Vector3Data> {
public:
    Engine::CallbackList<float> OnXChanged; ///< x of each new value, after OnChanged
    Engine::CallbackList<float> OnYChanged; ///< y of each new value
    Engine::CallbackList<float> OnZChanged; ///< z of each new value

protected:
    void OnRaiseEvents(Engine::Vec3 value) override {
        OnChanged.Invoke(value);
        OnXChanged.Invoke(value.x);
        OnYChanged.Invoke(value.y);
        OnZChanged.Invoke(value.z);
    }
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
