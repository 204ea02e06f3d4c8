#pragma once
// Labels that show a translated text and follow the language: the label keeps how to
// write its text and writes it again when the language changes.
//
//   I18n::Show(*roundLabel, Tx("Round {0}"), round);
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/Localization.h"

#include <string>
#include <tuple>

namespace Tumbledome::I18n {

/// `label` shows the message `key` with `values` for its placeholders, in the language
/// of the moment. A key from data (a world's name) is a std::string kept by the label.
template <class... Values>
void Show(Engine::TextLabel& label, std::string key, Values... values) {
    label.Source([key = std::move(key), values = std::make_tuple(std::move(values)...)] {
        return std::apply([&key](const auto&... v) { return Localization::Format(key, v...); }, values);
    });
}
template <class... Values>
void Show(Engine::TextLabel& label, Key key, Values... values) {
    Show(label, std::string(key.text), std::move(values)...);
}

/// `label` shows the form of `key` for the count `n` ({0}), with `values` from {1}.
template <class... Values>
void ShowCount(Engine::TextLabel& label, Key key, long long n, Values... values) {
    label.Source([key = std::string(key.text), n, values = std::make_tuple(std::move(values)...)] {
        return std::apply([&](const auto&... v) { return Localization::Count(key, n, v...); }, values);
    });
}

} // namespace Tumbledome::I18n
