#pragma once
// Conditions on observable values for automatic transitions.
//
// `ConditionData` is the abstract condition with its Comparison enumeration; the
// typed condition (the kit's generic `ConditionData<TD,T>`) is spelled
// `ConditionDataT<TD,T>` since a class template cannot share the name of a class.
//
// A typed condition compares its observed value (left) with either a constant or a
// second observed value (right) and tells `onValueChangeEvent` whenever its truth
// flips, which it checks on every change of either observed value.
#include "engine/core/Event.h"
#include "foundation/databank/Handler.h"
#include "foundation/statemachine/IStateMachineTransitionCompare.h"

#include <cmath>
#include <string>

namespace Kestrelworks::Internal::GameState::Conditions {

class ConditionData : public IStateMachineTransitionCompare {
public:
    enum class Comparison : int {
        Greater = 0,
        Less = 1,
        Equals = 2,
        NotEqual = 3,
    };
};

/// The natural ordering of condition operands: a negative number, zero or a positive
/// number. Numbers by value (a NaN float sorts before every number and equals NaN, so
/// the ordering stays total), false before true, strings by byte-wise comparison.
int NaturalCompare(int a, int b);
int NaturalCompare(float a, float b);
int NaturalCompare(bool a, bool b);
int NaturalCompare(const std::string& a, const std::string& b);

/// `TD` is an observable value of type `T` (a DataBankTyped<T> subclass).
template <class TD, class T>
class ConditionDataT : public ConditionData {
public:
    bool m_previousState = false;                  ///< last known Value
    TD* m_Data = nullptr;                          ///< observed left side (authored)
    bool m_compareLocal = false;                   ///< compare with m_ComparedLocal instead of m_ComparedData
    T m_ComparedLocal{};                           ///< constant right side (authored)
    TD* m_ComparedData = nullptr;                  ///< observed right side (authored)
    Comparison m_comparison = Comparison::Greater; ///< the test (authored)
    Engine::Event<bool> onValueChangeEvent;        ///< raised with the new Value when it flips

    ConditionDataT() = default;
    ConditionDataT(const ConditionDataT&) = delete; // subscriptions hold its address
    ConditionDataT& operator=(const ConditionDataT&) = delete;

    /// −1 without a left side; otherwise the left side compared with the constant when
    /// m_compareLocal, else with m_ComparedData (−1 when that is absent).
    int Compare() const {
        if (!m_Data) return -1;
        if (m_compareLocal) return NaturalCompare(m_Data->Value(), m_ComparedLocal);
        if (m_ComparedData) return NaturalCompare(m_Data->Value(), m_ComparedData->Value());
        return -1;
    }

    bool Value() const override {
        const int c = Compare();
        switch (m_comparison) {
        case Comparison::Greater:
            return c > 0;
        case Comparison::Less:
            return c < 0;
        case Comparison::Equals:
            return c == 0;
        case Comparison::NotEqual:
            return c != 0;
        }
        return false;
    }

    void Initialize() override {
        m_previousState = Value();
        if (m_Data) m_Data->OnValueChange().Add(this, &ConditionDataT::OnDataChange);
        if (m_ComparedData) m_ComparedData->OnValueChange().Add(this, &ConditionDataT::OnDataChange);
    }

    /// A change of either observed value: tells onValueChangeEvent when Value flipped.
    void OnDataChange(T value) {
        const bool now = Value();
        const bool flipped = now != m_previousState;
        m_previousState = now;
        if (flipped) onValueChangeEvent.Invoke(now);
    }

    void AddOnValueChangeEvent(DataBank::Handler<bool> handler) override {
        onValueChangeEvent.Add(handler.key, std::move(handler.fn));
    }
    void RemoveOnValueChangeEvent(const Engine::HandlerKey& handler) override { onValueChangeEvent.Remove(handler); }
};

} // namespace Kestrelworks::Internal::GameState::Conditions
