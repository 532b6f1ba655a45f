/*
 * Supplies the helpers the rest of the object store leans on: error reporting, the clock, index,
 * version, access and range checks, status bits and name pattern matching. Process-wide settings
 * and a per-thread flag decide together whether an error is shown as a message or thrown. Because
 * a shown error lets the reporting call return, checks also hand back false and callers must stop
 * on it. The numeric helpers keep no state and work on their arguments alone.
 */
#include "objectstore/store_base.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "objectstore/store_text.h"

namespace pzw {

TUniListSettings& UniListSettings() {
    static TUniListSettings settings;
    return settings;
}

namespace {

// Kept per thread, so a guard on one thread does not change how errors surface on another.
thread_local bool tErrorsRaised = false;

}  // namespace

// The earlier flag is saved rather than assumed false, so guards can nest. They must end in
// reverse order of creation, as scoped objects do, or a stale value is restored.
TStoreErrorsRaised::TStoreErrorsRaised() : fPrevious(tErrorsRaised) {
    tErrorsRaised = true;
}

TStoreErrorsRaised::~TStoreErrorsRaised() {
    tErrorsRaised = fPrevious;
}

bool StoreShowsErrors() {
    return !tErrorsRaised && UniListSettings().ShowErrorsAsMessages;
}

namespace {
// A function-local static is built on first use, so the slot is ready even when called during
// static initialisation.
TStoreClock& ClockSlot() {
    static TStoreClock clock;
    return clock;
}

double SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Milliseconds come from the epoch count because std::tm stops at whole seconds.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, ms);
}
}  // namespace

void SetStoreClock(TStoreClock clock) {
    ClockSlot() = std::move(clock);
}
double StoreNow() {
    // An empty clock function tests false, so setting an empty one brings the system clock back.
    return ClockSlot() ? ClockSlot()() : SystemNow();
}

int ShowUniListMessage(const std::string& Text, int DlgType, int Buttons, int HelpCtx) {
    const auto& hook = UniListSettings().MessageHook;
    if (hook) return hook(Text, DlgType, Buttons, HelpCtx);
    std::cerr << "object store: " << Text << '\n';
    return mrNone;
}

// Does not return: General leaves the switch and ends at the base class throw.
void RaiseUniListError(TUniErrorKind Kind, const std::string& Text) {
    switch (Kind) {
        case TUniErrorKind::Index:
            throw EUniListIndexError(Text);
        case TUniErrorKind::Read:
            throw EUniListReadError(Text);
        case TUniErrorKind::Version:
            throw EUniListVersionError(Text);
        case TUniErrorKind::Write:
            throw EUniListWriteError(Text);
        case TUniErrorKind::General:
            break;
    }
    throw EUniListError(Text);
}

// Returns normally after showing a message, so code behind a call must cope with the failure
// itself.
void ReportUniListError(TUniErrorKind Kind, const std::string& Text) {
    if (StoreShowsErrors())
        ShowUniListMessage(Text, mtError, mbOK);
    else
        RaiseUniListError(Kind, Text);
}

// Call it only inside a catch handler, since the bare throw needs a current exception and
// otherwise ends the program. When errors are shown, a store error is swallowed without a further
// message; when they are raised, it becomes a read error with the same text.
void ReportCurrentReadFailure(const char* Text) {
    try {
        throw;
    } catch (const EUniListError& e) {
        if (!StoreShowsErrors()) throw EUniListReadError(e.what());
    } catch (const std::exception&) {
        ReportUniListError(TUniErrorKind::Read, Text);
    }
}

void RaiseAsStoreReadError(const char* Text) {
    try {
        throw;
    } catch (const EUniListError&) {
        throw;
    } catch (const std::exception&) {
        ReportUniListError(TUniErrorKind::Read, Text);
        // Reached only when the error was shown as a message; the throw makes sure the caller
        // cannot carry on with a half-read object.
        throw EUniListReadError(Text);
    }
}

// Arguments fill %s, %S and %d from left to right, whatever the letter. Once they run out,
// placeholders stay as text: "%d von %s" with only "3" gives "3 von %s". Inserted text is not
// scanned again, so a percent sign inside an argument is harmless.
std::string FormatText(const std::string& Pattern, std::initializer_list<std::string> Args) {
    std::string out;
    auto arg = Args.begin();
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] == '%' && i + 1 < Pattern.size() &&
            (Pattern[i + 1] == 's' || Pattern[i + 1] == 'S' || Pattern[i + 1] == 'd') && arg != Args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += Pattern[i];
        }
    }
    return out;
}

// MaxIndex is the highest valid index, not the count, so -1 for an empty list refuses every index.
// This check follows its own setting and ignores the per-thread flag.
bool CheckListIndex(int Index, int MaxIndex) {
    if (Index >= 0 && Index <= MaxIndex) return true;
    std::string text = FormatText(
        "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: %d, Maximal möglicher Wert: %d",
        {std::to_string(Index), std::to_string(MaxIndex)});
    if (UniListSettings().ShowIndexErrorsAsMessages) {
        ShowUniListMessage(text, mtError, mbOK);
        return false;
    }
    throw EUniListIndexError(text);
}

// Version is also an output: 0 is replaced by 17, and the caller must write with the updated
// value.
bool CheckSaveVersion(int& Version) {
    if (Version == 0) Version = 17;
    if (Version >= 15 && Version <= 17) return true;
    ReportUniListError(
        TUniErrorKind::Write,
        FormatText("Die angegebene Version %d, unter der die Liste gespeichert werden soll, wird "
                   "nicht unterstützt.",
                   {std::to_string(Version)}));
    return false;
}

bool IsReadOnlyFile(const std::string& FileName) {
    struct stat st {};
    if (FileName.empty() || ::stat(FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Looks at the permission bits of owner, group and others, not at whether the current user may
    // write.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FolderExists(const std::string& Folder) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return !Folder.empty() && std::filesystem::is_directory(Folder, ec);
}

bool CreateFolderPath(const std::string& Folder) {
    if (Folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(Folder, ec);
    // The result is judged by looking again, because create_directories also returns false for a
    // folder that already exists.
    return FolderExists(Folder);
}

// Two conditions must hold: the global level reaches the kind's number, which akExecute skips, and
// the bit of that number is set in SecurityValue. A kind numbered 2 needs level 2 or higher and
// bit value 4.
bool HasAccess(TAccessKind Kind, std::int32_t SecurityValue) {
    const int k = static_cast<int>(Kind);
    bool level = Kind == TAccessKind::akExecute || static_cast<int>(UniListSettings().GlobalAccessLevel) >= k;
    return level && GetStatusBit_Integer(SecurityValue, k);
}

bool GetStatusBit_Byte(std::uint8_t Value, int Bit) {
    // Bit numbers wrap into 0 to 31, negative ones included: 33 becomes 1 and -1 becomes 31.
    // Positions 8 to 31 do not exist in a byte and read as false.
    Bit = ((Bit % 32) + 32) % 32;
    return Bit < 8 && ((Value >> Bit) & 1u) != 0;
}

void SetStatusBit_Byte(std::uint8_t& Value, int Bit, bool On) {
    Bit = ((Bit % 32) + 32) % 32;
    // Without this exit, a position above 7 would be shifted out of the byte and lost in the cast;
    // here it is plainly ignored.
    if (Bit >= 8) return;
    if (On)
        Value = static_cast<std::uint8_t>(Value | (1u << Bit));
    else
        Value = static_cast<std::uint8_t>(Value & ~(1u << Bit));
}

bool GetStatusBit_Integer(std::int32_t Value, int Bit) {
    Bit = ((Bit % 32) + 32) % 32;
    return ((static_cast<std::uint32_t>(Value) >> Bit) & 1u) != 0;
}

void SetStatusBit_Integer(std::int32_t& Value, int Bit, bool On) {
    Bit = ((Bit % 32) + 32) % 32;
    // Working unsigned keeps bit 31, the sign bit, an ordinary bit for the shift and mask.
    auto u = static_cast<std::uint32_t>(Value);
    u = On ? (u | (1u << Bit)) : (u & ~(1u << Bit));
    Value = static_cast<std::int32_t>(u);
}

std::string BooleanToText(bool Value) {
    return Value ? "Ja" : "Nein";
}

namespace {
std::string LimitText(int Format, double v) {
    switch (Format) {
        case 1:
            return FormatDateText(v);
        case 2:
            return FormatTimeText(v);
        case 3:
            return FormatDateTimeText(v);
        default:
            return FormatFixed3(v);
    }
}
}  // namespace

// The limit itself is accepted. The result is false even when messages are switched off, and the
// caller has to keep the old value.
bool CheckMinValue(int Format, double MinValue, double NewValue) {
    if (NewValue >= MinValue) return true;
    if (UniListSettings().ShowUserMessages)
        ShowUniListMessage(
            FormatText("Der neue Wert (%S) ist kleiner als der minimal erforderliche Wert von %S. Der "
                       "Wert wird nicht übernommen.",
                       {LimitText(Format, NewValue), LimitText(Format, MinValue)}),
            mtWarning, mbOK);
    return false;
}

bool CheckMaxValue(int Format, double MaxValue, double NewValue) {
    if (NewValue <= MaxValue) return true;
    if (UniListSettings().ShowUserMessages)
        ShowUniListMessage(
            FormatText("Der neue Wert (%S) ist größer als der maximal zulässige Wert von %S. Der Wert "
                       "wird nicht übernommen.",
                       {LimitText(Format, NewValue), LimitText(Format, MaxValue)}),
            mtWarning, mbOK);
    return false;
}

bool IsByteRange(double Value) {
    return Value >= 0 && Value <= 255;
}
bool IsSmallIntRange(double Value) {
    return Value >= -32768 && Value <= 32767;
}
bool IsSingleRange(double Value) {
    return Value >= -3.3e38 && Value <= 3.4e38;
}
bool IsCurrencyRange(double Value) {
    return Value >= -922337203685477.5807 && Value <= 922337203685477.5807;
}

void TruncateTimeToSeconds(double& Value) {
    int h, m, s, ms;
    DecodeTime(Value, h, m, s, ms);
    Value = EncodeTime(h, m, s, 0);
}

void TruncateDateTimeToSeconds(double& Value) {
    double days = std::trunc(Value);
    double time = Value;
    TruncateTimeToSeconds(time);
    // Below zero the time part counts away from zero. With days -1 and time 0.25 the result is
    // -1.25; adding would give -0.75.
    Value = Value < 0 ? days - time : days + time;
}

int CompareDoubles(double A, double B) {
    // The tolerance is absolute, so it matters only for small numbers: from 8 upwards neighbouring
    // doubles lie further apart than 1e-15.
    if (std::fabs(A - B) < 1e-15) return 0;
    return A > B ? 1 : -1;
}

std::string PropertyKindName(int Kind) {
    static const char* const kNames[32] = {
        "pkText",      "pkChar5",    "pkChar10",      "pkChar20",    "pkChar35",   "pkChar50",  "pkChar75",
        "pkChar100",   "pkDate",     "pkTime",        "pkByte",      "pkSmallInt", "pkLongInt", "pkSingle",
        "pkDouble",    "pkMoney",    "pkBoolean",     "pkLink",      "pkImage",    "pkTable",   "pkChoose",
        "pkStream",    "pkError",    "pkGraphicLink", "pkNuroUser",  "pkMultiBit", "",          "pkDateTime",
        "pkCondition", "pkCardinal", "pkMultiList",   "pkWideString"};
    // Codes wrap into 0 to 127, so 128 gives the name of code 0, while 32 to 127 give an empty
    // text. The table order must follow TPropertyKind.
    int k = ((Kind % 128) + 128) % 128;
    return k < 32 ? kNames[k] : std::string();
}

int CharNLength(int Kind) {
    switch (Kind) {
        case 1:
            return 5;
        case 2:
            return 10;
        case 3:
            return 20;
        case 4:
            return 35;
        case 5:
            return 50;
        case 6:
            return 75;
        case 7:
            return 100;
        default:
            return 0;
    }
}

bool CompareIntegers(std::int32_t A, std::int32_t B) {
    return A > B;
}

// Running must hold a start value beforehand. A tie returns false, so the first of equal
// candidates stays the winner.
bool TakeMinimum(double& Running, double Candidate) {
    if (Candidate < Running) {
        Running = Candidate;
        return true;
    }
    return false;
}

bool TakeMaximum(double& Running, double Candidate) {
    if (Candidate > Running) {
        Running = Candidate;
        return true;
    }
    return false;
}

namespace {
// Piece matches at p when it fits and every unit is equal or '?'.
bool PieceAt(const std::u16string& name, const std::u16string& piece, std::size_t p) {
    // Testing p first keeps the unsigned subtraction from wrapping round.
    if (p > name.size() || name.size() - p < piece.size()) return false;
    for (std::size_t k = 0; k < piece.size(); ++k)
        if (piece[k] != u'?' && piece[k] != name[p + k]) return false;
    return true;
}
// First position at or after from where piece matches, or npos.
std::size_t FindPiece(const std::u16string& name, const std::u16string& piece, std::size_t from) {
    for (std::size_t p = from; p + piece.size() <= name.size(); ++p)
        if (PieceAt(name, piece, p)) return p;
    return std::u16string::npos;
}
}  // namespace

// Bits 1, 2 and 3 of SearchStatus select case sensitivity, whole-name matching and the star
// wildcard; '?' works without any bit. In a case-insensitive search only Name is lowered, so
// Pattern must arrive in lower case.
bool MatchesNamePattern(std::int32_t SearchStatus, const std::string& Name, const std::string& Pattern) {
    if (Pattern == "*" || Pattern == "*.*") return true;
    const bool caseSensitive = GetStatusBit_Integer(SearchStatus, 1);
    const bool wholeName = GetStatusBit_Integer(SearchStatus, 2);
    const bool wildcard = GetStatusBit_Integer(SearchStatus, 3);
    const std::u16string name = Utf8ToUtf16(caseSensitive ? Name : LowerLocale(Name));
    const std::u16string pat = Utf8ToUtf16(Pattern);
    const auto npos = std::u16string::npos;

    // The first two stars split the pattern: "a*b*c" gives "a", "b" and "c". A third star stays in
    // p3 as a plain character.
    std::u16string p1 = pat, p2, p3;
    const bool hasStar = wildcard && pat.find(u'*') != npos;
    if (hasStar) {
        auto s1 = pat.find(u'*');
        p1 = pat.substr(0, s1);
        std::u16string rest = pat.substr(s1 + 1);
        auto s2 = rest.find(u'*');
        if (s2 != npos) {
            p2 = rest.substr(0, s2);
            p3 = rest.substr(s2 + 1);
        } else {
            p2 = rest;
        }
    }

    if (!wholeName) {
        std::size_t pos1 = p1.empty() ? 0 : FindPiece(name, p1, 0);
        if (pos1 == npos) return false;
        if (!hasStar) return true;
        // The extra 1 makes the star take up a character: "a*b" searches for "b" from index 2,
        // which finds it in "axb" but not in "ab".
        std::size_t from2 = pos1 + p1.size() + 1;
        std::size_t pos2 = p2.empty() ? from2 : FindPiece(name, p2, from2);
        if (pos2 == npos) return false;
        if (p3.empty()) return true;
        return FindPiece(name, p3, pos2 + p2.size() + 1) != npos;
    }

    // Whole-name mode: the first piece sits at the start; the last piece ends with the name and
    // every "*" stands for at least one character.
    if (!hasStar) return name.size() == p1.size() && PieceAt(name, p1, 0);
    if (!PieceAt(name, p1, 0)) return false;
    // With a single star the last piece is p2. With two it is p3, even when empty, so the closing
    // star of "a*b*" still demands a character after "b".
    const std::u16string& last = p3.empty() && pat.find(u'*', pat.find(u'*') + 1) == npos ? p2 : p3;
    std::size_t minLast = p1.size() + 1;
    if (&last == &p3) {
        // Taking the earliest place for the middle piece leaves the most room for the last one, so
        // no later place needs trying.
        std::size_t pos2 = p2.empty() ? minLast : FindPiece(name, p2, minLast);
        if (pos2 == npos) return false;
        minLast = pos2 + p2.size() + 1;
    }
    // Keeps the last piece from overlapping earlier ones and the subtraction below from wrapping.
    // "ab*ba" on "aba" needs 3 + 2 characters and fails.
    if (name.size() < minLast + last.size()) return false;
    return PieceAt(name, last, name.size() - last.size());
}

}  // namespace pzw
