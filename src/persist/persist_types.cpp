/*
 * Converts colours, day numbers and GUIDs between their in-memory values and their text or
 * calendar forms. Dates go through a day count from 1970-01-01, which a constant shifts to the
 * 1899-12-30 epoch. Colour text puts red first while the value keeps red in its low byte, so
 * reading and writing both swap the outer bytes. The two text readers share HexDigit and raise
 * EConvertError on malformed input; no state is kept between calls.
 */
#include "persist/persist_types.h"

#include <cstdio>

#include "persist/persist_exceptions.h"

namespace pzw {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so the leap day ends a year and one formula covers the month
    // lengths. 1970-01-01 becomes year 1969: era 4, day 306 of that year, and 584388 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that the last day of a leap year is not counted
    // into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they get the year added back.
    y += m <= 2;
}

// 1899-12-30 in days since 1970-01-01.
constexpr std::int64_t cEpochDays = -25569;

}  // namespace

std::int64_t DayNumberFromDate(std::int64_t aYear, unsigned aMonth, unsigned aDay) {
    return DaysFromCivil(aYear, aMonth, aDay) - cEpochDays;
}

void DateFromDayNumber(std::int64_t aDayNumber, std::int64_t& aYear, unsigned& aMonth, unsigned& aDay) {
    CivilFromDays(aDayNumber + cEpochDays, aYear, aMonth, aDay);
}

namespace {

// Default RGB values (0xRRGGBB) of the system colour indexes 0 to 30.
constexpr std::uint32_t cSystemColors[31] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::uint32_t ColorToRGB(TColor aColor) {
    // Returned as it stands; the top byte is not masked off.
    if (aColor.Value >= 0) return static_cast<std::uint32_t>(aColor.Value);
    const unsigned index = static_cast<std::uint32_t>(aColor.Value) & 0xFF;
    // An index past the table gives black. Index 13 holds 0x0078D7 and is returned as 0xD77800.
    const std::uint32_t rgb = index < 31 ? cSystemColors[index] : 0;
    // 0xRRGGBB to 0x00BBGGRR
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

std::string ColorToString(TColor aColor) {
    const std::uint32_t rgb = ColorToRGB(aColor);
    // "#", six digits and the terminator fill it exactly, which is why each byte is masked below.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return buf;
}

TColor StringToColor(std::string_view aText) {
    std::string_view t = aText;
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    const auto fail = [&aText]() {
        std::string message(1, '\'');
        message.append(aText).append("' is not a valid colour value");
        return EConvertError(message);
    };
    // Six digits keep v within 24 bits, so the result cannot be negative and be taken for a system
    // colour.
    if (t.size() != 6) throw fail();
    std::uint32_t v = 0;
    for (char c : t) {
        const int h = HexDigit(c);
        if (h < 0) throw fail();
        v = (v << 4) | static_cast<std::uint32_t>(h);
    }
    // 0xRRGGBB to 0x00BBGGRR
    return TColor{static_cast<std::int32_t>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16))};
}

std::string GUIDToString(const TGUID& aGuid) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", aGuid.D1, aGuid.D2,
                  aGuid.D3, aGuid.D4[0], aGuid.D4[1], aGuid.D4[2], aGuid.D4[3], aGuid.D4[4], aGuid.D4[5],
                  aGuid.D4[6], aGuid.D4[7]);
    return buf;
}

TGUID StringToGUID(std::string_view aText) {
    const auto fail = [&aText]() {
        std::string message(1, '\'');
        message.append(aText).append("' is not a valid GUID value");
        return EConvertError(message);
    };
    // The length is tested first because the fixed positions after it are read unchecked.
    if (aText.size() != 38 || aText.front() != '{' || aText.back() != '}' || aText[9] != '-' ||
        aText[14] != '-' || aText[19] != '-' || aText[24] != '-')
        throw fail();
    std::uint8_t bytes[16];
    int n = 0;
    for (std::size_t i = 1; i < 37; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24) continue;
        // Each group has an even number of digits, so a pair starts right after a dash; a stray
        // dash inside a pair fails as a digit.
        const int hi = HexDigit(aText[i]), lo = HexDigit(aText[i + 1]);
        if (hi < 0 || lo < 0) throw fail();
        bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        ++i;
    }
    TGUID g;
    // The text gives the high byte first: "00010203" becomes 0x00010203 whatever the byte order of
    // the machine.
    g.D1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
    g.D2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.D3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.D4[static_cast<std::size_t>(i)] = bytes[8 + i];
    return g;
}

}  // namespace pzw
