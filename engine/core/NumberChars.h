#pragma once
// std::from_chars for every number type the game reads. GCC's library has the floating-point
// overloads; the web build's libc++ does not yet, and there the same rules (no leading '+'
// or space, no hex, the whole of [first, last) or a prefix, the C locale) are kept with
// strtod.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace Engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        const std::string copy(first, last);
        const auto invalid = std::from_chars_result{first, std::errc::invalid_argument};
        if (copy.empty() || copy[0] == '+' || copy[0] == ' ' || copy[0] == '\t' || copy[0] == '\n' ||
            copy.find_first_of("xX") != std::string::npos)
            return invalid;
        char* end = nullptr;
        errno = 0;
        const double read = std::strtod(copy.c_str(), &end);
        if (end == copy.c_str()) return invalid;
        const char* ptr = first + (end - copy.c_str());
        if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
        value = static_cast<T>(read);
        return {ptr, std::errc{}};
    } else
#endif
    {
        return std::from_chars(first, last, value);
    }
}

} // namespace Engine
