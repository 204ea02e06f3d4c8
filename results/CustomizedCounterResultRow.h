#pragma once
// A result row with a real-number counter: prefix, the value written by a numeric
// picture, suffix ("x" + "7.5" + "" by default). Used for timed actions (seconds).
//
// The picture: each 0 is a digit always shown; a point separates the decimals, which are
// rounded to nearest. "0.0" gives at least one integer digit and exactly one decimal,
// "00" two integer digits and none. Other characters are kept as they are, in place.
#include "results/CounterRowBase.h"

namespace Tumbledome::UI {

class CustomizedCounterResultRow : public Kestrelworks::Internal::Progression::CounterRowBase<float> {
public:
    const std::string& CounterPrefix() const { return _counterPrefix; }
    void CounterPrefix(std::string prefix) { _counterPrefix = std::move(prefix); }
    const std::string& CounterSuffix() const { return _counterSuffix; }
    void CounterSuffix(std::string suffix) { _counterSuffix = std::move(suffix); }
    const std::string& CounterFormat() const { return _counterFormat; }
    void CounterFormat(std::string format) { _counterFormat = std::move(format); }

    /// `value` written by `picture` (see above).
    static std::string FormatNumber(float value, const std::string& picture);

protected:
    std::string Prefix() const override { return _counterPrefix; }
    std::string Suffix() const override { return _counterSuffix; }
    std::string Format(float value) const override { return FormatNumber(value, _counterFormat); }

private:
    std::string _counterPrefix = "x";
    std::string _counterSuffix;
    std::string _counterFormat = "0.0";
};

} // namespace Tumbledome::UI
