#pragma once
// Fixed text forms of persisted values, independent of the user's locale: "true"/"false",
// dates "yyyy-mm-dd", times "hh:nn:ss.zzz", ISO 8601 date-times and decimal numbers with ".".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

class TPersist;

namespace persist_text {

std::string String_FromBoolean(bool aValue);
bool String_ToBoolean(std::string_view aValue);

// aPersist may be null (global options, no path in messages).
std::string String_FromDate(const TPersist* aPersist, double aValue);
std::string String_FromTime(const TPersist* aPersist, double aValue);
std::string String_FromDateTime(const TPersist* aPersist, double aValue);
std::string String_FromDouble(double aValue);

// Failures give 0 (dates, times) or NaN (numbers), or raise EConvertError with the engine's
// Diag_DateTimeConvertError / Diag_NumberConvertError.
double String_ToDate(std::string_view aValue, const TPersist* aPersist);
double String_ToTime(std::string_view aValue, const TPersist* aPersist);
double String_ToDateTime(std::string_view aValue, const TPersist* aPersist);
double String_ToDouble(std::string_view aValue, const TPersist* aPersist);

// Base64 with the optional data URI preamble "data:" + media type + ";base64,".
bool IsBase64String(std::string_view aValue);
std::string SaveStreamToBase64String(const std::vector<std::uint8_t>& aStream, bool aIncludeDataUriPreamble,
                                     std::string_view aMediaType = "");

}  // namespace persist_text
}  // namespace pzw
