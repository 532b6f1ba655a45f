#include "app/plausibility_format.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace pzw::plausi {

std::string FormatFixed(double aValue, int aDecimals) {
    if (std::isnan(aValue)) return "NAN";
    if (std::isinf(aValue)) return aValue < 0 ? "-INF" : "INF";
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed, aDecimals);
    if (r.ec != std::errc()) return "?";
    return std::string(buffer, r.ptr);
}

std::string FormatInt(std::int64_t aValue) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    return std::string(buffer, r.ptr);
}

std::string Format(std::string_view aFormat, std::initializer_list<TFormatArg> aArgs) {
    const std::vector<TFormatArg> args(aArgs);
    std::size_t next = 0;
    std::string out;
    out.reserve(aFormat.size() + 32);
    std::size_t i = 0;
    while (i < aFormat.size()) {
        const char c = aFormat[i];
        if (c != '%' || i + 1 >= aFormat.size()) {
            out += c;
            ++i;
            continue;
        }
        if (aFormat[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[width][.precision]conversion
        std::size_t j = i + 1;
        while (j < aFormat.size() && aFormat[j] >= '0' && aFormat[j] <= '9') ++j;
        int precision = -1;
        if (j < aFormat.size() && aFormat[j] == '.') {
            ++j;
            precision = 0;
            while (j < aFormat.size() && aFormat[j] >= '0' && aFormat[j] <= '9' && precision < 100)
                precision = precision * 10 + (aFormat[j++] - '0');
        }
        if (j >= aFormat.size()) {
            out.append(aFormat.substr(i));
            break;
        }
        const char conversion = aFormat[j];
        const std::string_view whole = aFormat.substr(i, j + 1 - i);
        i = j + 1;
        if (next >= args.size()) {
            out.append(whole);
            continue;
        }
        const TFormatArg& arg = args[next];
        if (conversion == 's' && std::holds_alternative<std::string>(arg)) {
            out += std::get<std::string>(arg);
        } else if (conversion == 'f' && std::holds_alternative<double>(arg)) {
            out += FormatFixed(std::get<double>(arg), precision < 0 ? 6 : precision);
        } else {
            out.append(whole);
            continue;
        }
        ++next;
    }
    return out;
}

std::string FormatStrings(std::string_view aFormat, std::initializer_list<std::string> aArgs) {
    std::string out;
    auto it = aArgs.begin();
    for (std::size_t i = 0; i < aFormat.size(); ++i) {
        if (aFormat[i] == '%' && i + 1 < aFormat.size()) {
            if (aFormat[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (aFormat[i + 1] == 's' && it != aArgs.end()) {
                out += *it++;
                ++i;
                continue;
            }
        }
        out += aFormat[i];
    }
    return out;
}

}  // namespace pzw::plausi
