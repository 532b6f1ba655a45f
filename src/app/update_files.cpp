/*
 * Reads and writes the update library's JSON files (the meta manifest, features, update settings
 * and proxy settings) and supplies the version, date, path and URL helpers they need. A load goes
 * from ReadUpdateFile through ParseObject into a tree, from which the Read helpers fill the typed
 * fields; a save builds the tree with AddPair, prints it and replaces the file atomically. The
 * settings classes take their folder from the configuration, so TCustomUpdateConfig::Init must
 * have run before them. Strings of the proxy settings also pass through TPC1Cipher, whose state
 * changes with each character.
 */
#include "app/update_files.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

#include "app/update_config.h"
#include "persist/json_form.h"
#include "persist/json_parser.h"
#include "persist/persist_types.h"
#include "persist/storage_utf8.h"
#include "platform/file_version.h"
#include "platform/text_util.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

// Caps of the parser for the update files: they are small and flat.
constexpr TJsonParseOptions kJsonCaps{false, 32, 100000};
// Most processes looked at when searching for a running program.
constexpr std::size_t kMaxProcesses = 1u << 20;

// Changes only A to Z, byte by byte, so the result does not depend on the locale and the bytes of
// multi-byte UTF-8 characters stay as they are.
std::string LowerAscii(std::string_view aText) {
    std::string out(aText);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text and a value
// beyond 32 bits give nullopt.
std::optional<std::int32_t> ParseInt(std::string_view aText) {
    std::int32_t value = 0;
    const char* first = aText.data();
    const char* last = aText.data() + aText.size();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
}

// ---- JSON reading and writing ----

TJsonValue JsonString(std::string aText) {
    TJsonValue value = TJsonValue::Of(TJsonKind::jkString);
    value.Text = std::move(aText);
    return value;
}

TJsonValue JsonNumber(double aNumber) {
    TJsonValue value = TJsonValue::Of(TJsonKind::jkNumber);
    value.Number = aNumber;
    return value;
}

TJsonValue JsonBool(bool aValue) {
    return TJsonValue::Of(aValue ? TJsonKind::jkTrue : TJsonKind::jkFalse);
}

// Names and Elements are parallel arrays: the name at index i belongs to the element at index i,
// so both must grow together.
void AddPair(TJsonValue& aObject, std::string aName, TJsonValue aValue) {
    aObject.Names.push_back(std::move(aName));
    aObject.Elements.push_back(std::move(aValue));
}

// The comparison is case-sensitive, and of duplicate names the first one wins. The result points
// into aObject and must not outlive it.
const TJsonValue* Member(const TJsonValue& aObject, std::string_view aName) {
    for (std::size_t i = 0; i < aObject.Names.size(); ++i)
        if (aObject.Names[i] == aName) return &aObject.Elements[i];
    return nullptr;
}

// A member that must be a string when present; false for another kind.
bool ReadString(const TJsonValue& aObject, std::string_view aName, std::string& aValue) {
    const TJsonValue* node = Member(aObject, aName);
    // An absent member is no error here or in the other Read helpers: aValue keeps what the caller
    // put there, which is how the defaults survive.
    if (!node) return true;
    // A null counts as absent for strings; the number, flag and enumeration readers refuse it.
    if (node->Kind == TJsonKind::jkNull) return true;
    if (node->Kind != TJsonKind::jkString) return false;
    aValue = node->Text;
    return true;
}

// A member that must be a whole number in 32 bits when present.
bool ReadInteger(const TJsonValue& aObject, std::string_view aName, std::int32_t& aValue) {
    const TJsonValue* node = Member(aObject, aName);
    if (!node) return true;
    // The range is checked before the cast because converting a double outside the 32-bit range is
    // undefined. 8080.0 passes, 80.5 and 3000000000 are refused; a NaN fails the trunc comparison,
    // as it is unequal to itself.
    if (node->Kind != TJsonKind::jkNumber || node->Number != std::trunc(node->Number) ||
        node->Number < INT32_MIN || node->Number > INT32_MAX)
        return false;
    aValue = static_cast<std::int32_t>(node->Number);
    return true;
}

bool ReadBool(const TJsonValue& aObject, std::string_view aName, bool& aValue) {
    const TJsonValue* node = Member(aObject, aName);
    if (!node) return true;
    if (node->Kind != TJsonKind::jkTrue && node->Kind != TJsonKind::jkFalse) return false;
    aValue = node->Kind == TJsonKind::jkTrue;
    return true;
}

// An enumeration written by its member name.
template <class E, std::size_t N>
bool ReadEnum(const TJsonValue& aObject, std::string_view aName, const std::array<const char*, N>& aNames,
              E& aValue) {
    // The index of the matching name becomes the enumeration value, so each name array must list
    // its names in the order of the enumeration, without gaps and starting at 0. Names are matched
    // exactly, including case.
    const TJsonValue* node = Member(aObject, aName);
    if (!node) return true;
    if (node->Kind != TJsonKind::jkString) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (node->Text == aNames[i]) {
            aValue = static_cast<E>(i);
            return true;
        }
    return false;
}

// Text that does not parse and valid JSON whose root is no object both end as nullopt, so callers
// need to handle neither EJsonParseError nor another root kind.
std::optional<TJsonValue> ParseObject(std::string_view aJson) {
    try {
        TJsonValue root = ParseJson(aJson, kJsonCaps);
        if (!root.IsObject()) return std::nullopt;
        return root;
    } catch (const EJsonParseError&) {
        return std::nullopt;
    }
}

std::string Print(const TJsonValue& aValue, bool aPretty) {
    return json_form::PrintJsonText(&aValue, {pscUncompressed, aPretty ? psoPrettyPrint : psoCompact});
}

// ---- text ----

// Text in the ANSI code page of the proxy file's strings (Windows-1252): a character the code
// page lacks becomes '?'.
std::vector<std::uint8_t> ToAnsi(std::string_view aText) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < aText.size();) {
        // NextCodePoint moves i past the character it reads; the loop has no step of its own.
        const int byte = CodePointToCp1252(NextCodePoint(aText, i));
        out.push_back(static_cast<std::uint8_t>(byte < 0 ? '?' : byte));
    }
    return out;
}

// Reverses ToAnsi apart from the characters that became '?' there; those stay question marks.
std::string FromAnsi(const std::vector<std::uint8_t>& aBytes) {
    std::string out;
    for (const std::uint8_t b : aBytes) AppendUtf8(out, Cp1252ToCodePoint(b));
    return out;
}

int HexDigit(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    return -1;
}

std::string ProxyServer(std::string_view aAddress, std::int32_t aPort) {
    // Trimming and lowering come first, since the scheme prefixes below are compared at the start
    // of the text and in lower case.
    std::string host = LowerAscii(textutil::Trim(aAddress));
    if (host.starts_with("http://")) host.erase(0, 7);
    if (host.starts_with("https://")) host.erase(0, 8);
    if (aPort > 0) host += ":" + std::to_string(aPort);
    return host;
}

}  // namespace

// ---- TFileVersion ----

TFileVersion TFileVersion::Create(std::string_view aText) {
    TFileVersion version;
    version.Update(aText);
    return version;
}

TFileVersion TFileVersion::Create(std::int32_t aMajor, std::int32_t aMinor, std::int32_t aRelease,
                                  std::int32_t aBuild) {
    return TFileVersion{aMajor, aMinor, aRelease, aBuild};
}

void TFileVersion::Update(std::string_view aText) {
    Clear();
    std::int32_t* parts[] = {&Major, &Minor, &Release, &Build};
    std::size_t index = 0;
    std::size_t start = 0;
    // start may equal the size: that is the empty part after a trailing dot, or an empty text, and
    // reads as 0. A larger start would make substr throw.
    while (index < 4 && start <= aText.size()) {
        const std::size_t dot = aText.find('.', start);
        const std::string_view part =
            aText.substr(start, dot == std::string_view::npos ? aText.npos : dot - start);
        *parts[index++] = ParseInt(part).value_or(0);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

void TFileVersion::Update(std::int32_t aMajor, std::int32_t aMinor, std::int32_t aRelease,
                          std::int32_t aBuild) {
    *this = TFileVersion{aMajor, aMinor, aRelease, aBuild};
}

// Writes four parts even when the last are 0, so Create reads back the same version.
std::string TFileVersion::AsString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Release) + "." +
           std::to_string(Build);
}

TJsonValue FileVersionToJson(const TFileVersion& aVersion) {
    return JsonString(aVersion.AsString());
}

TFileVersion FileVersionFromJson(const TJsonValue& aNode) {
    if (aNode.Kind != TJsonKind::jkString || aNode.Text.empty()) return {};
    return TFileVersion::Create(aNode.Text);
}

// ---- TUpdateUtils ----

int TUpdateUtils::CompareFileVersion(const TFileVersion& aLeft, const TFileVersion& aRight) {
    const std::array<std::int32_t, 4> left{aLeft.Major, aLeft.Minor, aLeft.Release, aLeft.Build};
    const std::array<std::int32_t, 4> right{aRight.Major, aRight.Minor, aRight.Release, aRight.Build};
    if (left < right) return -1;
    return left == right ? 0 : 1;
}

// Makes the URL end with or without a slash, as asked. An empty URL stays empty, so it never turns
// into "/", and at most one trailing slash is removed.
std::string TUpdateUtils::CorrectUrl(std::string_view aUrl, bool aIncludeSlash) {
    std::string url(aUrl);
    if (url.empty()) return url;
    if (aIncludeSlash) {
        if (url.back() != '/') url += '/';
    } else if (url.back() == '/') {
        url.pop_back();
    }
    return url;
}

// Gives "yyyy-mm-dd", followed by " hh:nn:ss" when the time of day is not zero: 45000 gives
// "2023-03-15" and 45000.5 gives "2023-03-15 12:00:00".
std::string TUpdateUtils::DateTimeToStr(double aDateTime) {
    // The date-times of the years 1 to 9999 (day -693593 is 0001-01-01, day 2958465 is
    // 9999-12-31); one beyond them reads as the nearest end, one that is no number as day 0.
    constexpr double kFirstDay = -693593.0;
    // The upper end stops at 23:59:59 of the last day, so that rounding cannot lead into the year
    // 10000.
    constexpr double kLastMoment = 2958465.0 + 86399.0 / 86400.0;
    // This must come before the clamp, which lets a NaN through unchanged, and a NaN cannot be
    // converted to a whole day number.
    if (std::isnan(aDateTime)) aDateTime = 0;
    aDateTime = std::clamp(aDateTime, kFirstDay, kLastMoment);
    // Rounding down keeps the time of day positive for days before the epoch: -0.25 is day -1 plus
    // 0.75, that is 1899-12-29 18:00:00.
    const double days = std::floor(aDateTime);
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    DateFromDayNumber(static_cast<std::int64_t>(days), year, month, day);
    auto milliseconds = static_cast<std::int64_t>(std::llround((aDateTime - days) * 86400000.0));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(year), month, day);
    std::string out(text);
    if (milliseconds == 0) return out;
    // A moment just before midnight can round up to 86400000 milliseconds; without the limit it
    // would print as 24:00:00 of the day that is ending.
    const std::int64_t seconds = std::min<std::int64_t>(milliseconds / 1000, 86399);
    std::snprintf(text, sizeof text, " %02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return out + text;
}

// True means that the folder was removed or that nothing was there. A plain file or a link gives
// false and stays, even when the link leads to a folder, since symlink_status looks at the link
// itself.
bool TUpdateUtils::DeleteDirectory(const fs::path& aPath) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(aPath, ec))) return !fs::exists(fs::symlink_status(aPath, ec));
    fs::remove_all(aPath, ec);
    return !ec;
}

// Picks the largest unit in which the size is at least 1, in steps of 1024: 1023 stays in bytes
// and 1536 becomes 1.5 KB. The long format adds the exact number of bytes in parentheses.
std::string TUpdateUtils::FormatFileSize(bool aLongFormat, std::int64_t aSizeInBytes,
                                         const TFormatSettings& aFormat) {
    const double bytes = static_cast<double>(aSizeInBytes);
    const double kb = bytes / 1024;
    const double mb = kb / 1024;
    const double gb = mb / 1024;
    auto scaled = [&](double aValue, const char* aUnit) {
        // Keeps about three significant digits: two decimals below 10, one below 100 and none from
        // there on, so 1.5 shows two decimals, 15 shows one and 150 none.
        const int decimals = aValue < 10 ? 2 : aValue < 100 ? 1 : 0;
        return numtext::Grouped(aValue, decimals, aFormat) + aUnit;
    };
    std::string text;
    if (kb < 1)
        text = numtext::Grouped(bytes, 0, aFormat) + " Bytes";
    else if (mb < 1)
        text = scaled(kb, " KB");
    else if (gb < 1)
        text = scaled(mb, " MB");
    else
        text = scaled(gb, " GB");
    if (aLongFormat) text += " (" + numtext::Grouped(bytes, 0, aFormat) + " Bytes)";
    return text;
}

// Only the first byte counts: an empty buffer is false, and so is 00 01.
bool TUpdateUtils::GetBoolFromBuffer(const std::vector<std::uint8_t>& aBytes) {
    return !aBytes.empty() && aBytes.front() != 0;
}

// Reads the buffer as UTF-16 with the low byte first and returns UTF-8. An odd last byte is
// dropped, and a zero unit does not end the text.
std::string TUpdateUtils::GetStringFromBuffer(const std::vector<std::uint8_t>& aBytes) {
    std::string out;
    const std::size_t count = aBytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = aBytes[2 * i] | (char32_t{aBytes[2 * i + 1]} << 8);
        // A high surrogate takes the next unit with it only if that is a low one: D83D followed by
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bound on i keeps the look ahead
        // inside the buffer.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
            const char32_t low = aBytes[2 * i + 2] | (char32_t{aBytes[2 * i + 3]} << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate still here has no partner. UTF-8 cannot carry it, so the replacement
        // character takes its place.
        if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
        AppendUtf8(out, unit);
    }
    return out;
}

// Returns the last part of the path, not its parent: "/opt/app/" gives "app". Both kinds of slash
// separate; a path of slashes alone gives an empty text.
std::string TUpdateUtils::GetDirectoryName(std::string_view aPath) {
    while (!aPath.empty() && (aPath.back() == '/' || aPath.back() == '\\')) aPath.remove_suffix(1);
    const std::size_t slash = aPath.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? aPath : aPath.substr(slash + 1));
}

// True for anything that exists and is no folder; links are followed, so a dangling link gives
// false.
bool TUpdateUtils::GetFileInfo(const fs::path& aFileName) {
    std::error_code ec;
    return fs::exists(aFileName, ec) && !fs::is_directory(aFileName, ec);
}

// Returns -1 when the size cannot be read, which keeps a failure apart from an empty file with
// size 0.
std::int64_t TUpdateUtils::GetFileSize(const fs::path& aFileName) {
    std::error_code ec;
    const auto size = fs::file_size(aFileName, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool TUpdateUtils::GetFileVersion(const fs::path& aFileName, TFileVersion& aVersion) {
    aVersion.Clear();
    const auto note = ReadFileVersionNote(aFileName);
    if (!note) return false;
    aVersion.Update((*note)[0], (*note)[1], (*note)[2], (*note)[3]);
    return true;
}

std::string TUpdateUtils::GetFileVersion_AsString(const fs::path& aFileName) {
    TFileVersion version;
    return GetFileVersion(aFileName, version) ? version.AsString() : std::string();
}

// Resolves links and dot parts into the real path. This works only for a path that exists; another
// one comes back unchanged.
std::string TUpdateUtils::GetLongPathName(const std::string& aPath) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(aPath, ec);
    return ec ? aPath : canonical.string();
}

std::string TUpdateUtils::GetUrl(std::string_view aMainUrl, std::string_view aPath, bool aIsFile) {
    std::string main(aMainUrl);
    if (!IsAbsoluteUrl(main)) main = "http://" + main;
    return CorrectUrl(CorrectUrl(main, true) + std::string(aPath), !aIsFile);
}

// Appends 32 random hex digits as the query, so that each request has a URL of its own and a cache
// has no stored answer for it. The '?' is added without a look at aUrl, which therefore must not
// have a query already.
std::string TUpdateUtils::GetUrlWithCacheBusting(std::string_view aUrl) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kDigits[device() & 0x0F];
    return std::string(aUrl) + "?" + token;
}

// Accepts Windows forms as well as a leading slash, whatever system the program runs on: a colon
// as the second character, as in "C:\\x", or two leading backslashes.
bool TUpdateUtils::IsAbsolutePath(std::string_view aPath) {
    return (aPath.size() >= 2 && aPath[1] == ':') || aPath.starts_with("\\\\") || aPath.starts_with('/');
}

bool TUpdateUtils::IsAbsoluteUrl(std::string_view aUrl) {
    const std::size_t scheme = aUrl.find("://");
    return scheme != std::string_view::npos && scheme >= 1 && aUrl.find('/') == scheme + 1;
}

// Compares the program's real path with the "exe" link of each process in aProcFolder, which has
// the layout of /proc. False can also mean that the folder could not be opened.
bool TUpdateUtils::IsAppRunning(const std::string& aExePath, const fs::path& aProcFolder) {
    // The links of /proc name the real file, so a path given through a link must be resolved first
    // or it would never match.
    const std::string wanted = GetLongPathName(aExePath);
    DIR* folder = opendir(aProcFolder.c_str());
    if (!folder) return false;
    bool found = false;
    std::size_t looked = 0;
    while (const dirent* entry = readdir(folder)) {
        if (++looked > kMaxProcesses) break;
        // The view points into the directory entry and is valid only until the next readdir call.
        const std::string_view name = entry->d_name;
        // Folders of processes have purely numeric names; the rest of /proc is passed over.
        if (name.empty() ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code ec;
        const fs::path exe = fs::read_symlink(aProcFolder / name / "exe", ec);
        // A link that cannot be read, for example that of another user's process or of one that
        // has just ended, is skipped and does not stop the search.
        if (!ec && exe.string() == wanted) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

bool TUpdateUtils::IsRelativePathFromRoot(std::string_view aPath) {
    return !aPath.empty() && aPath.front() == '\\';
}

bool TUpdateUtils::IsRelativeUrlFromRoot(std::string_view aUrl) {
    return !aUrl.empty() && aUrl.front() == '/';
}

// "/a/b" with "../c.json" gives "/a/c.json". The work is done on the text alone, so the file need
// not exist and links are not resolved. An empty path stays empty instead of becoming the base
// folder.
std::string TUpdateUtils::MakePathAbsolute(std::string_view aBasePath, std::string_view aPath) {
    if (aPath.empty() || IsAbsolutePath(aPath) || IsRelativePathFromRoot(aPath)) return std::string(aPath);
    return (fs::path(aBasePath) / fs::path(aPath)).lexically_normal().string();
}

std::string TUpdateUtils::MakePathRelative(std::string_view aBasePath, std::string_view aPath) {
    if (aPath.empty()) return {};
    const fs::path relative = fs::path(aPath).lexically_relative(fs::path(aBasePath));
    // The result is empty when no relative form exists, for instance for a relative path against
    // an absolute base; the path is then kept as given. "/a/b" with "/a/c.json" gives "../c.json".
    return relative.empty() ? std::string(aPath) : relative.string();
}

// ---- meta manifest ----

std::string TUpdateModule::GetDescription() const {
    std::string text = fName + " (";
    if (!fType.empty()) text += "Type: " + fType + ", ";
    return text + "Manifest: " + fManifestFile + ")";
}

void TUpdateChannel::Reset() {
    fName.clear();
    fSubPath.clear();
    fType.clear();
    fTimestamp.clear();
    fVersion.Clear();
    fEulaVersion = 0;
    fModuleList.Clear();
}

void TUpdateChannel::Assign(const TUpdateChannel& aSource) {
    // Without this check the Clear below would empty the source as well and its modules would be
    // lost.
    if (&aSource == this) return;
    fName = aSource.fName;
    fSubPath = aSource.fSubPath;
    fType = aSource.fType;
    fTimestamp = aSource.fTimestamp;
    fVersion = aSource.fVersion;
    fEulaVersion = aSource.fEulaVersion;
    fModuleList.Clear();
    // Each module is copied into a new entry of this list, so later changes to one channel do not
    // reach the other.
    for (const auto& module : aSource.fModuleList) fModuleList.New() = *module;
}

std::string TUpdateChannel::GetDescription() const {
    std::string text = fName + " (";
    if (!fSubPath.empty()) text += "SubPath: " + fSubPath + ", ";
    if (!fType.empty()) text += "Type: " + fType + ", ";
    if (!fTimestamp.empty()) text += "Timestamp: " + fTimestamp + ", ";
    return text + "Version: " + fVersion.AsString() + ", EulaVersion: " + std::to_string(fEulaVersion) + ")";
}

// Returns the first match in list order, or nullptr. The raw pointer does not keep the channel
// alive, so it must not be used after the list is cleared or loaded again.
TUpdateChannel* TUpdateChannelList::GetByName(std::string_view aName) const {
    for (const auto& channel : *this)
        if (textutil::SameText(channel->fName, aName)) return channel.get();
    return nullptr;
}

void TUpdateMetaManifest::Assign(const TUpdateMetaManifest& aSource) {
    if (&aSource == this) return;
    fName = aSource.fName;
    fChannelList.Clear();
    for (const auto& channel : aSource.fChannelList) fChannelList.New().Assign(*channel);
}

// Reads as much as it can: a false result can still leave channels and modules behind, in part
// with default values. Callers who need a complete manifest must check the result.
bool TUpdateMetaManifest::LoadFromJsonString(std::string_view aJson) {
    const std::optional<TJsonValue> root = ParseObject(aJson);
    // Text that cannot be parsed returns before anything is cleared, so the previous contents
    // stay. From here on they are replaced.
    if (!root) return false;
    fName.clear();
    fChannelList.Clear();
    bool ok = ReadString(*root, "name", fName);
    const TJsonValue* channels = Member(*root, "channels");
    if (!channels || channels->Kind != TJsonKind::jkArray) return false;
    for (const TJsonValue& item : channels->Elements) {
        // The entry is made before the item is checked, so an item of the wrong kind leaves an
        // empty channel in the list and positions match those in the file. Modules below work
        // alike.
        TUpdateChannel& channel = fChannelList.New();
        if (!item.IsObject()) {
            ok = false;
            continue;
        }
        // The read stands before "&& ok" on purpose: with the order turned round, the first fault
        // would keep all later members from being read.
        ok = ReadString(item, "name", channel.fName) && ok;
        ok = ReadString(item, "subpath", channel.fSubPath) && ok;
        ok = ReadString(item, "type", channel.fType) && ok;
        ok = ReadString(item, "timestamp", channel.fTimestamp) && ok;
        if (const TJsonValue* version = Member(item, "version"))
            channel.fVersion = FileVersionFromJson(*version);
        ok = ReadInteger(item, "eula-version", channel.fEulaVersion) && ok;
        const TJsonValue* modules = Member(item, "modules");
        if (!modules || modules->Kind != TJsonKind::jkArray) {
            ok = false;
            continue;
        }
        for (const TJsonValue& moduleItem : modules->Elements) {
            TUpdateModule& module = channel.fModuleList.New();
            if (!moduleItem.IsObject()) {
                ok = false;
                continue;
            }
            ok = ReadString(moduleItem, "name", module.fName) && ok;
            ok = ReadString(moduleItem, "type", module.fType) && ok;
            ok = ReadString(moduleItem, "manifest", module.fManifestFile) && ok;
        }
    }
    return ok;
}

bool TUpdateMetaManifest::LoadFromFile(const fs::path& aFile) {
    const std::optional<std::string> text = ReadUpdateFile(aFile, kMaxFileSize);
    // A file that cannot be read leaves the manifest as it was.
    return text && LoadFromJsonString(*text);
}

// The member names must stay the ones LoadFromJsonString looks for. Empty texts are written too,
// and "modules" is written even when the list is empty, because loading counts a missing array as
// a fault.
std::string TUpdateMetaManifest::SaveToJsonString() const {
    TJsonValue root = TJsonValue::Of(TJsonKind::jkObject);
    AddPair(root, "name", JsonString(fName));
    TJsonValue channels = TJsonValue::Of(TJsonKind::jkArray);
    for (const auto& channel : fChannelList) {
        TJsonValue item = TJsonValue::Of(TJsonKind::jkObject);
        AddPair(item, "name", JsonString(channel->fName));
        AddPair(item, "subpath", JsonString(channel->fSubPath));
        AddPair(item, "type", JsonString(channel->fType));
        AddPair(item, "timestamp", JsonString(channel->fTimestamp));
        AddPair(item, "version", FileVersionToJson(channel->fVersion));
        AddPair(item, "eula-version", JsonNumber(channel->fEulaVersion));
        TJsonValue modules = TJsonValue::Of(TJsonKind::jkArray);
        for (const auto& module : channel->fModuleList) {
            TJsonValue moduleItem = TJsonValue::Of(TJsonKind::jkObject);
            AddPair(moduleItem, "name", JsonString(module->fName));
            AddPair(moduleItem, "type", JsonString(module->fType));
            AddPair(moduleItem, "manifest", JsonString(module->fManifestFile));
            modules.Elements.push_back(std::move(moduleItem));
        }
        AddPair(item, "modules", std::move(modules));
        channels.Elements.push_back(std::move(item));
    }
    AddPair(root, "channels", std::move(channels));
    return Print(root, true);
}

bool TUpdateMetaManifest::SaveToFile(const fs::path& aFile) const {
    return textutil::WriteFileAtomically(aFile, SaveToJsonString(), 0644);
}

// Keeps only the file name of each module's manifest: "mods/core.json" becomes "core.json". The
// folder is lost, so MakePathsAbsolute cannot bring it back.
void TUpdateMetaManifest::DropPaths() {
    for (const auto& channel : fChannelList)
        for (const auto& module : channel->fModuleList)
            module->fManifestFile = fs::path(module->fManifestFile).filename().string();
}

// Manifest paths that are already absolute or empty stay unchanged, so a second call with the same
// absolute base changes nothing.
void TUpdateMetaManifest::MakePathsAbsolute(std::string_view aBasePath) {
    for (const auto& channel : fChannelList)
        for (const auto& module : channel->fModuleList)
            module->fManifestFile = TUpdateUtils::MakePathAbsolute(aBasePath, module->fManifestFile);
}

void TUpdateMetaManifest::MakePathsRelative(std::string_view aBasePath) {
    for (const auto& channel : fChannelList)
        for (const auto& module : channel->fModuleList)
            module->fManifestFile = TUpdateUtils::MakePathRelative(aBasePath, module->fManifestFile);
}

// ---- optional features ----

namespace {

// The position is the numeric value of TSetupActionType, used by ReadEnum for reading and by
// SetupActionTypeToString for writing. The texts are also the file format, so renaming one makes
// older files unreadable.
constexpr std::array<const char*, 6> kSetupActionNames = {
    "None", "DeleteFile", "DeleteFolder", "DeleteRegistryValue", "DeleteRegistryKey", "SetRegistryValue"};

// Stops at the first faulty item and leaves the actions read so far in aList;
// TFeature::LoadFromJsonString clears them then. An absent list is valid and adds nothing.
bool ReadActions(const TJsonValue& aObject, std::string_view aName, TSetupActionList& aList) {
    const TJsonValue* node = Member(aObject, aName);
    if (!node) return true;
    if (node->Kind != TJsonKind::jkArray) return false;
    for (const TJsonValue& item : node->Elements) {
        if (!item.IsObject()) return false;
        TSetupAction& action = aList.New();
        if (!ReadEnum(item, "type", kSetupActionNames, action.fType) ||
            !ReadString(item, "target", action.fTarget))
            return false;
    }
    return true;
}

TJsonValue ActionsToJson(const TSetupActionList& aList) {
    TJsonValue array = TJsonValue::Of(TJsonKind::jkArray);
    for (const auto& action : aList) {
        TJsonValue item = TJsonValue::Of(TJsonKind::jkObject);
        AddPair(item, "type", JsonString(TSetupAction::SetupActionTypeToString(action->fType)));
        AddPair(item, "target", JsonString(action->fTarget));
        array.Elements.push_back(std::move(item));
    }
    return array;
}

}  // namespace

std::string TSetupAction::SetupActionTypeToString(TSetupActionType aType) {
    // A value outside the table becomes "Unknown" instead of an access past its end. ReadEnum does
    // not know that name, so such an action cannot be loaded again.
    const auto index = static_cast<std::size_t>(aType);
    return index < kSetupActionNames.size() ? kSetupActionNames[index] : "Unknown";
}

std::string TSetupAction::GetLogString() const {
    return "Type = " + SetupActionTypeToString(fType) + ", Target = " + fTarget;
}

void TSetupActionList::Assign(const TSetupActionList& aSource) {
    // Clear would otherwise destroy the very actions that are to be copied.
    if (&aSource == this) return;
    Clear();
    for (const auto& action : aSource) New().Assign(*action);
}

void TFeature::Assign(const TFeature& aSource) {
    if (&aSource == this) return;
    fName = aSource.fName;
    fModules.insert(fModules.end(), aSource.fModules.begin(), aSource.fModules.end());
    fSetupActions.Assign(aSource.fSetupActions);
    fCleanupActions.Assign(aSource.fCleanupActions);
}

// All or nothing: after a false result the feature is empty, whatever had been read before the
// fault. Members that are absent count as empty and are no fault.
bool TFeature::LoadFromJsonString(std::string_view aJson) {
    fName.clear();
    fModules.clear();
    fSetupActions.Clear();
    fCleanupActions.Clear();
    const std::optional<TJsonValue> root = ParseObject(aJson);
    // root is tested first, so the reads never touch an empty optional, and the first failure
    // skips the rest.
    bool ok = root && ReadString(*root, "name", fName) && ReadActions(*root, "setup", fSetupActions) &&
              ReadActions(*root, "cleanup", fCleanupActions);
    if (ok) {
        if (const TJsonValue* modules = Member(*root, "modules")) {
            // The loop still runs after a wrong kind is found, but whatever it adds is thrown away
            // by the clearing below.
            ok = modules->Kind == TJsonKind::jkArray;
            for (const TJsonValue& item : modules->Elements) {
                if (item.Kind != TJsonKind::jkString) ok = false;
                fModules.push_back(item.Text);
            }
        }
    }
    if (!ok) {
        fName.clear();
        fModules.clear();
        fSetupActions.Clear();
        fCleanupActions.Clear();
    }
    return ok;
}

std::string TFeature::SaveToJsonString() const {
    TJsonValue root = TJsonValue::Of(TJsonKind::jkObject);
    AddPair(root, "name", JsonString(fName));
    TJsonValue modules = TJsonValue::Of(TJsonKind::jkArray);
    for (const std::string& module : fModules) modules.Elements.push_back(JsonString(module));
    AddPair(root, "modules", std::move(modules));
    AddPair(root, "setup", ActionsToJson(fSetupActions));
    AddPair(root, "cleanup", ActionsToJson(fCleanupActions));
    return Print(root, true);
}

// ---- update settings ----

namespace {

// These arrays serve both directions: SaveToJson writes the name at the enumeration's index and
// ReadEnum turns the name back into that index. A new value needs its name at the same position.
constexpr std::array<const char*, 3> kAllowCheckNames = {"acOnRequest", "acAutoOnProgramStart",
                                                         "acAutoOnSystemStart"};
constexpr std::array<const char*, 4> kIntervalNames = {"icDaily", "icWeekly", "icMonthly", "icAlways"};
constexpr std::array<const char*, 2> kAllowDownloadNames = {"adOnRequest", "adAutoAlways"};
constexpr std::array<const char*, 5> kTrayNames = {"tvAlways", "tvOnActivity", "tvOnUserInteractionRequired",
                                                   "tvOnError", "tvNever"};

template <std::size_t N>
std::string EnumName(const std::array<const char*, N>& aNames, std::size_t aIndex) {
    // An index outside the array gives an empty text. No name in the arrays is empty, so ReadEnum
    // refuses it and loading such a file ends with the defaults.
    return aIndex < N ? aNames[aIndex] : std::string();
}

}  // namespace

// Drops the result of the load: a faulty text gives the default settings, with no sign that it was
// faulty.
TUpdateSettings TUpdateSettings::Create(std::string_view aJson) {
    TUpdateSettings settings;
    settings.LoadFromJson(aJson);
    return settings;
}

void TUpdateSettings::Reset() {
    *this = TUpdateSettings{};
}

bool TUpdateSettings::LoadFromJson(std::string_view aJson) {
    Reset();
    if (aJson.empty()) return false;
    const std::optional<TJsonValue> root = ParseObject(aJson);
    if (!root) return false;
    // Reading into a separate object keeps a fault in a later member from leaving half of the
    // file's values in this one. After a failure the defaults from Reset stand.
    TUpdateSettings read;
    if (!ReadEnum(*root, "AllowCheckForUpdates", kAllowCheckNames, read.AllowCheckForUpdates) ||
        !ReadEnum(*root, "IntervalCheckForUpdates", kIntervalNames, read.IntervalCheckForUpdates) ||
        !ReadEnum(*root, "AllowDownload", kAllowDownloadNames, read.AllowDownload) ||
        !ReadEnum(*root, "TrayVisible", kTrayNames, read.TrayVisible))
        return false;
    *this = read;
    return true;
}

std::string TUpdateSettings::SaveToJson(bool aPretty) const {
    TJsonValue root = TJsonValue::Of(TJsonKind::jkObject);
    AddPair(root, "AllowCheckForUpdates", JsonString(EnumName(kAllowCheckNames, AllowCheckForUpdates)));
    AddPair(root, "IntervalCheckForUpdates", JsonString(EnumName(kIntervalNames, IntervalCheckForUpdates)));
    AddPair(root, "AllowDownload", JsonString(EnumName(kAllowDownloadNames, AllowDownload)));
    AddPair(root, "TrayVisible", JsonString(EnumName(kTrayNames, TrayVisible)));
    return Print(root, aPretty);
}

bool TUpdateSettings::Load(const TCustomUpdateConfig& aConfig) {
    // Done here as well as in LoadFromJson, because a file that cannot be read never gets that far
    // and the old values would stay.
    Reset();
    const std::optional<std::string> text =
        ReadUpdateFile(aConfig.Paths().UpdateConfigDir + aConfig.FileName_UpdateSettings(), kMaxFileSize);
    return text && LoadFromJson(*text);
}

// The folder ends with a slash, so the file name is simply appended. Mode 0644 lets other users
// read the settings but leaves writing to the owner.
bool TUpdateSettings::Save(const TCustomUpdateConfig& aConfig, const TUpdateSettings& aSettings) {
    return textutil::WriteFileAtomically(aConfig.Paths().UpdateConfigDir + aConfig.FileName_UpdateSettings(),
                                         aSettings.SaveToJson(true), 0644);
}

// The result of Load is not passed on: a missing or faulty file gives default settings. The key is
// taken from the configuration here and in SaveProxySettings, and a file can be read only with the
// key it was written with.
TProxySettings TUpdateSettings::LoadProxySettings(const TCustomUpdateConfig& aConfig) {
    TProxySettings settings;
    settings.Load(aConfig.Paths().UpdateConfigDir + aConfig.FileName_ProxySettings(),
                  aConfig.ProxyCipherKey());
    return settings;
}

bool TUpdateSettings::SaveProxySettings(const TCustomUpdateConfig& aConfig, const TProxySettings& aSettings) {
    return aSettings.Save(aConfig.Paths().UpdateConfigDir + aConfig.FileName_ProxySettings(),
                          aConfig.ProxyCipherKey());
}

// Needs both steps to run by themselves: an automatic check with a download on request is not an
// automatic update.
bool TUpdateSettings::AutoUpdateEnabled() const {
    return (AllowCheckForUpdates == acAutoOnProgramStart || AllowCheckForUpdates == acAutoOnSystemStart) &&
           AllowDownload == adAutoAlways;
}

bool TUpdateSettings::ClientStartOnProgramLaunchRequired() const {
    return AllowCheckForUpdates == acAutoOnProgramStart;
}

// Uses the stored time of the last check; aNow must be on the same scale, in days since
// 1899-12-30.
bool TUpdateSettings::CheckForUpdatesIntervalExpired(const TCustomUpdateConfig& aConfig, double aNow) const {
    return UpdateIntervalExpired(IntervalCheckForUpdates, aConfig.LastUpdateCheck(), aNow);
}

bool UpdateIntervalExpired(TSettings_IntervalCheckForUpdates aInterval, double aLastCheck, double aNow) {
    // A last check of 0 makes a check due at once, whatever the interval.
    if (aLastCheck == 0) return true;
    switch (aInterval) {
        case icDaily:
            // Counts calendar days, not 24 hours: a check at 45000.99 is due again at 45001.01,
            // about half an hour later, while 45000.01 to 45000.99 is not.
            return std::trunc(aNow) > std::trunc(aLastCheck);
        case icWeekly:
            // Here the full span counts: a check at 45000.5 is due again at 45007.5, not at the
            // start of that day.
            return aNow - aLastCheck >= 7;
        case icMonthly:
            // 30.4375 days is a twelfth of 365.25 days, an average month, so the day of the month
            // does not matter.
            return aNow - aLastCheck >= 30.4375;
        case icAlways:
        default:
            return true;
    }
}

// ---- proxy settings ----

void TPC1Cipher::Code() {
    // 16-bit arithmetic throughout, as the cipher is defined.
    auto u16 = [](unsigned aValue) { return static_cast<std::uint16_t>(aValue); };
    // With x for fX1a0[fI], and modulo 65536, the swaps amount to this: fX1a2 becomes (fX1a2 + fI)
    // * 0x4e35 + x * 0x015a + the old fSi, fSi becomes x * 0x015a, and x becomes x * 0x4e35 + 1.
    // From fX1a2, fSi and fI at 0 and x at 1, fX1a2 and fSi become 0x015a, x becomes 0x4e36, and
    // fRes is 0x4e36 ^ 0x015a = 0x4f6c.
    std::uint16_t dx = u16(fX1a2 + fI);
    std::uint16_t ax = fX1a0[fI];
    std::uint16_t cx = 0x015a;
    const std::uint16_t bx = 0x4e35;
    std::swap(ax, fSi);
    std::swap(ax, dx);
    if (ax != 0) ax = u16(unsigned{ax} * bx);
    std::swap(ax, cx);
    if (ax != 0) {
        ax = u16(unsigned{ax} * fSi);
        cx = u16(ax + cx);
    }
    std::swap(ax, fSi);
    ax = u16(unsigned{ax} * bx);
    dx = u16(cx + dx);
    ax = u16(ax + 1);
    fX1a2 = dx;
    fX1a0[fI] = ax;
    fRes = u16(ax ^ dx);
    // Moves on to the next word, so the eight calls in Assemble each work on their own fX1a0
    // entry.
    ++fI;
}

std::uint16_t TPC1Cipher::Assemble() {
    // The key is taken as eight 16-bit words, high byte first. The words are built anew from fKey
    // on each call, while fX1a2 and fSi carry over from the previous character.
    fX1a0[0] = static_cast<std::uint16_t>(fKey[0] * 256 + fKey[1]);
    Code();
    std::uint16_t inter = fRes;
    for (std::size_t k = 1; k < 8; ++k) {
        // fX1a0[k - 1] is the value the last Code call left there, so each word depends on all key
        // words before it. That is why Code must run between the assignments.
        fX1a0[k] = static_cast<std::uint16_t>(fX1a0[k - 1] ^ (fKey[2 * k] * 256 + fKey[2 * k + 1]));
        Code();
        inter = static_cast<std::uint16_t>(inter ^ fRes);
    }
    // Back to the first word for the next character; otherwise Code would index past the eight
    // words.
    fI = 0;
    return inter;
}

std::uint8_t TPC1Cipher::Encrypt(std::uint8_t aPlain) {
    const std::uint16_t inter = Assemble();
    // Folds the 16 bits into one byte by combining both halves: 0x4f6c gives 0x4f ^ 0x6c = 0x23.
    const auto mask = static_cast<std::uint8_t>((inter >> 8) ^ (inter & 0xFF));
    // The plain byte is mixed into the whole key after the mask is made, so equal characters at
    // different places are in general enciphered differently. One object must therefore handle one
    // string, from its start and in order.
    for (std::uint8_t& k : fKey) k = static_cast<std::uint8_t>(k ^ aPlain);
    return static_cast<std::uint8_t>(aPlain ^ mask);
}

std::uint8_t TPC1Cipher::Decrypt(std::uint8_t aCipher) {
    const std::uint16_t inter = Assemble();
    const auto mask = static_cast<std::uint8_t>((inter >> 8) ^ (inter & 0xFF));
    const auto plain = static_cast<std::uint8_t>(aCipher ^ mask);
    // The key takes in the recovered plain byte, not the cipher byte, as Encrypt does. Only then
    // do both sides hold the same key for the next character.
    for (std::uint8_t& k : fKey) k = static_cast<std::uint8_t>(k ^ plain);
    return plain;
}

TProxyCipherKey DefaultProxyCipherKey() {
    // The optional is read without a check, so this text must keep exactly 16 printable ASCII
    // characters. Changing it makes proxy strings already written with it unreadable.
    return *ProxyCipherKeyFromText("pzw.upd.proxy.k1");
}

// Gives nullopt unless the text is exactly 16 bytes from 0x20 to 0x7E. Nothing is padded or cut,
// so the caller decides what to use instead.
std::optional<TProxyCipherKey> ProxyCipherKeyFromText(std::string_view aText) {
    if (aText.size() != 16) return std::nullopt;
    TProxyCipherKey key{};
    for (std::size_t i = 0; i < 16; ++i) {
        const auto c = static_cast<std::uint8_t>(aText[i]);
        if (c < 0x20 || c > 0x7E) return std::nullopt;
        key[i] = c;
    }
    return key;
}

// Each character of the code page becomes two upper-case hex digits, so the result can stand in
// JSON as plain text: cipher byte 0x4F gives "4F". An empty field stays empty.
std::string EncipherProxyField(std::string_view aPlain, const TProxyCipherKey& aKey) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    TPC1Cipher cipher(aKey);
    std::string hex;
    for (const std::uint8_t b : ToAnsi(aPlain)) {
        const std::uint8_t c = cipher.Encrypt(b);
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

// Has no way to report a fault: a wrong key gives wrong characters, not an error. An odd last
// digit is ignored.
std::string DecipherProxyField(std::string_view aHex, const TProxyCipherKey& aKey) {
    TPC1Cipher cipher(aKey);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < aHex.size(); i += 2) {
        const int high = HexDigit(aHex[i]);
        const int low = HexDigit(aHex[i + 1]);
        // A pair that is not hex still goes through Decrypt, as byte 0, and so yields a character.
        // Since the key takes in every deciphered byte, the characters after it depend on it too.
        const auto c = static_cast<std::uint8_t>(high < 0 || low < 0 ? 0 : high * 16 + low);
        bytes.push_back(cipher.Decrypt(c));
    }
    return FromAnsi(bytes);
}

bool TProxySettings::LoadFromJson(std::string_view aJson, const TProxyCipherKey& aKey) {
    Reset();
    if (aJson.empty()) return false;
    const std::optional<TJsonValue> root = ParseObject(aJson);
    if (!root) return false;
    TProxySettings read;
    if (!ReadBool(*root, "Manual", read.Manual) ||
        !ReadString(*root, "Manual_Address", read.Manual_Address) ||
        !ReadInteger(*root, "Manual_Port", read.Manual_Port) ||
        !ReadBool(*root, "Manual_Auth", read.Manual_Auth) ||
        !ReadString(*root, "Manual_Username", read.Manual_Username) ||
        !ReadString(*root, "Manual_Password", read.Manual_Password) ||
        !ReadString(*root, "Auto_Address", read.Auto_Address) ||
        !ReadInteger(*root, "Auto_Port", read.Auto_Port))
        return false;
    // Up to here these fields hold the hex text of the file. Each is deciphered with a fresh
    // cipher from aKey, so their order does not matter.
    for (std::string* field :
         {&read.Manual_Address, &read.Manual_Username, &read.Manual_Password, &read.Auto_Address})
        *field = DecipherProxyField(*field, aKey);
    *this = std::move(read);
    return true;
}

std::string TProxySettings::SaveToJson(bool aPretty, const TProxyCipherKey& aKey) const {
    // The plain strings never leave this object: the enciphered ones go straight into the text.
    TJsonValue root = TJsonValue::Of(TJsonKind::jkObject);
    // Only the four texts are enciphered; the flags and the ports are written plainly, matching
    // what LoadFromJson deciphers.
    AddPair(root, "Manual", JsonBool(Manual));
    AddPair(root, "Manual_Address", JsonString(EncipherProxyField(Manual_Address, aKey)));
    AddPair(root, "Manual_Port", JsonNumber(Manual_Port));
    AddPair(root, "Manual_Auth", JsonBool(Manual_Auth));
    AddPair(root, "Manual_Username", JsonString(EncipherProxyField(Manual_Username, aKey)));
    AddPair(root, "Manual_Password", JsonString(EncipherProxyField(Manual_Password, aKey)));
    AddPair(root, "Auto_Address", JsonString(EncipherProxyField(Auto_Address, aKey)));
    AddPair(root, "Auto_Port", JsonNumber(Auto_Port));
    return Print(root, aPretty);
}

bool TProxySettings::Load(const fs::path& aFile, const TProxyCipherKey& aKey) {
    // A file that cannot be read must not leave the earlier proxy in place, so the reset comes
    // before the read.
    Reset();
    const std::optional<std::string> text = ReadUpdateFile(aFile, kMaxFileSize);
    return text && LoadFromJson(*text, aKey);
}

bool TProxySettings::Save(const fs::path& aFile, const TProxyCipherKey& aKey) const {
    // Mode 0600 keeps the file, which holds the user name and password, readable for its owner
    // alone, unlike the other update files.
    return textutil::WriteFileAtomically(aFile, SaveToJson(true, aKey), 0600);
}

// Gives the address in the form "host:port" without a scheme; Manual and Manual_Auth are not
// looked at, so the caller must check whether the manual proxy is in use.
std::string TProxySettings::GetManualProxyServer() const {
    return ProxyServer(Manual_Address, Manual_Port);
}

std::string TProxySettings::GetAutoProxyServer() const {
    return ProxyServer(Auto_Address, Auto_Port);
}

// The reason for a failure is dropped: callers learn only that there is no text. An empty file
// that was read is a different case, an empty string, which the parsers then judge.
std::optional<std::string> ReadUpdateFile(const fs::path& aFile, std::size_t aMaxSize) {
    std::string error;
    return textutil::ReadSmallFile(aFile, aMaxSize, error);
}

}  // namespace pzw
