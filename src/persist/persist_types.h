#pragma once
// Value types with a persisted form of their own: colours, dates and times, GUIDs and sets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pzw {

// A colour 0x00BBGGRR; negative values name system colours (low byte = system colour index).
struct TColor {
    std::int32_t Value = 0;
    friend bool operator==(const TColor&, const TColor&) = default;
};

// Resolves system colours to RGB (fixed default palette) and returns 0x00BBGGRR.
std::uint32_t ColorToRGB(TColor aColor);
// "#RRGGBB" of the resolved colour; reading takes "#RRGGBB" or "RRGGBB" and raises EConvertError
// for anything else.
std::string ColorToString(TColor aColor);
TColor StringToColor(std::string_view aText);

// Whole days from 1899-12-30 to a civil (proleptic Gregorian) date, and back.
std::int64_t DayNumberFromDate(std::int64_t aYear, unsigned aMonth, unsigned aDay);
void DateFromDayNumber(std::int64_t aDayNumber, std::int64_t& aYear, unsigned& aMonth, unsigned& aDay);

// Days since 1899-12-30; the fraction is the time of day.
struct TDateTime {
    double Value = 0;
    friend bool operator==(const TDateTime&, const TDateTime&) = default;
};
struct TDate {
    double Value = 0;
    friend bool operator==(const TDate&, const TDate&) = default;
};
struct TTime {
    double Value = 0;
    friend bool operator==(const TTime&, const TTime&) = default;
};

struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};
    bool IsEmpty() const { return *this == TGUID{}; }
    friend bool operator==(const TGUID&, const TGUID&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string GUIDToString(const TGUID& aGuid);
// The braced form only; anything else raises EConvertError.
TGUID StringToGUID(std::string_view aText);

// A set of members of the enumeration E with ordinals 0 to 63.
template <class E>
class TSet {
  public:
    TSet() = default;
    TSet(std::initializer_list<E> aMembers) {
        for (E e : aMembers) Include(e);
    }
    void Include(E aMember) { fBits |= Bit(aMember); }
    void Exclude(E aMember) { fBits &= ~Bit(aMember); }
    bool Contains(E aMember) const { return (fBits & Bit(aMember)) != 0; }
    bool Empty() const { return fBits == 0; }
    std::uint64_t Bits() const { return fBits; }
    void SetBits(std::uint64_t aBits) { fBits = aBits; }
    friend bool operator==(const TSet&, const TSet&) = default;

  private:
    static std::uint64_t Bit(E aMember) { return std::uint64_t{1} << (static_cast<unsigned>(aMember) & 63u); }
    std::uint64_t fBits = 0;
};

}  // namespace pzw
