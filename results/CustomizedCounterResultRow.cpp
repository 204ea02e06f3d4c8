/*
 * Works in two passes: the value is first rounded and padded into plain digits, then those digits
 * are laid into the picture. The number of zeros on each side of the picture's first point steers
 * both passes, and the sign goes on last, in front of everything.
 */
#include "results/CustomizedCounterResultRow.h"

#include "foundation/i18n/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tumbledome::UI {

// With "00.0", -7.25 scales to 73, becomes "7.3", is padded to "07" and ends as "-07.3" where the
// separator is a point.
std::string CustomizedCounterResultRow::FormatNumber(float value, const std::string& picture) {
    const std::size_t point = picture.find('.');
    const std::string whole = picture.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string{} : picture.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return static_cast<int>(std::count(part.begin(), part.end(), '0'));
    };
    const int decimals = digits(fraction);
    const int integerDigits = digits(whole);
    // Decimal rounding of the value as a person reads it (7.25 with one decimal is 7.3).
    const double scaled = std::round(std::fabs(static_cast<double>(value)) * std::pow(10.0, decimals));
    std::string number = fmt::format("{:.{}f}", scaled / std::pow(10.0, decimals), decimals);
    const std::size_t dot = number.find('.');
    std::string integerPart = number.substr(0, dot);
    const std::string fractionPart = dot == std::string::npos ? std::string{} : number.substr(dot + 1);
    // A picture such as ".0" asks for no integer digit, so 0.5 gives ".5".
    if (integerDigits == 0 && integerPart == "0") integerPart.clear();
    if (static_cast<int>(integerPart.size()) < integerDigits)
        integerPart = std::string(static_cast<std::size_t>(integerDigits) - integerPart.size(), '0') + integerPart;

    // Put the digits where the picture's zeros are; other characters stay as written.
    std::string out;
    bool integerWritten = false;
    for (char c : whole) {
        if (c != '0') {
            out += c;
        } else if (!integerWritten) {
            // The first zero takes the whole integer part and later zeros add nothing, so 123
            // under "00" stays "123".
            out += integerPart;
            integerWritten = true;
        }
    }
    if (!integerWritten) out += integerPart;
    if (decimals > 0) {
        out += Tumbledome::I18n::Localization::Current().decimalSeparator;
        std::size_t next = 0;
        // fractionPart has exactly as many digits as fraction has zeros, so next stays in range.
        for (char c : fraction) out += c == '0' ? fractionPart[next++] : c;
    }
    // Testing the rounded value keeps -0.04 under "0.0" from showing a minus.
    const bool negative = value < 0.0f && scaled != 0.0;
    if (negative) out = std::string(1, '-') + out;
    return out;
}

} // namespace Tumbledome::UI
