#pragma once
// Text conversions at the store's borders (UTF-16 code units, code page 1252) and the display
// forms of numbers, dates and times.

#include <cstdint>
#include <functional>
#include <string>

namespace pzw {

std::u16string Utf8ToUtf16(const std::string& Text);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& Text);
// Number of UTF-16 code units of a UTF-8 text.
int Utf16Length(const std::string& Text);
// The first MaxUnits UTF-16 code units (a surrogate pair is never split).
std::string Utf16Left(const std::string& Text, int MaxUnits);

// Code page 1252, one byte per UTF-16 code unit; characters without a byte become '?'.
std::string Utf8ToCp1252(const std::string& Text);
std::string Cp1252ToUtf8(const std::string& Bytes);

std::string LowerAscii(const std::string& Text);
bool SameTextAscii(const std::string& A, const std::string& B);
// Lower-cases with the user's locale: ASCII and the Latin-1 letters.
std::string LowerLocale(const std::string& Text);

// Display settings of the store's texts; the program sets them from the user's locale.
// Date and time patterns use d, dd, M, MM, yy, yyyy, h, hh, nn, ss.
struct TStoreFormatSettings {
    char DecimalSeparator = ',';
    std::string ShortDateFormat = "dd.MM.yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
    // Locale-aware, case-sensitive text order (negative, 0, positive); empty: code point order.
    std::function<int(const std::string&, const std::string&)> CompareText;
};
TStoreFormatSettings& StoreFormatSettings();

int CompareTextLocale(const std::string& A, const std::string& B);
int CompareTextLocaleInsensitive(const std::string& A, const std::string& B);

std::string FormatFixed3(double Value);        // "%.3f" with the locale's decimal separator
std::string FormatGeneral(double Value);       // shortest text with at most 15 significant digits
std::string FormatDateText(double Value);      // short date format
std::string FormatTimeText(double Value);      // long time format
std::string FormatDateTimeText(double Value);  // date, blank, time; the date alone at midnight

// Day counts (days since 1899-12-30) and their parts.
double EncodeDate(int Year, int Month, int Day);
double EncodeTime(int Hour, int Minute, int Second, int MilliSecond);
void DecodeDate(double Value, int& Year, int& Month, int& Day);
void DecodeTime(double Value, int& Hour, int& Minute, int& Second, int& MilliSecond);

}  // namespace pzw
