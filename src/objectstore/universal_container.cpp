// The container: the saved form of a whole universal list with its objects, children,
// properties and references, kept in a file, a caller's memory stream or a byte array.

#include <filesystem>

#include "objectstore/packers.h"
#include "objectstore/store_text.h"
#include "objectstore/universal_list.h"
#include "persist/storage_files.h"

namespace pzw {

namespace {

constexpr std::uint8_t kLeadingByte = 0x01, kListStart = 0x01, kListEnd = 0x02, kObjectStart = 0x03;
// Counts the bytes SaveToBytes writes before the list section: leading byte 1, magic 4, password
// flag 1, check value 4, version 2, together 12. LoadFromStream tests the size against it before
// reading, so it has to change with the header's layout.
constexpr std::size_t kHeaderSize = 12;
// The smallest object record of any version (version 2, empty name).
constexpr std::size_t kMinObjectRecord = 45;

const char* const kBusy = "Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!";

// Sets a list's status for the time of one operation; it is lsReady again on every path.
class TStatusScope {
  public:
    TStatusScope(TUniListStatus& Status, TUniListStatus During) : FStatus(Status) { FStatus = During; }
    // The destructor sets lsReady and not the status found at the start, so a scope opened inside
    // another would end the outer status early. The saving and loading methods here therefore open
    // just one per run.
    ~TStatusScope() { FStatus = TUniListStatus::lsReady; }
    TStatusScope(const TStatusScope&) = delete;
    TStatusScope& operator=(const TStatusScope&) = delete;

  private:
    TUniListStatus& FStatus;
};

// Saving blocks every caller, loading only those that pass LoadingToo: the load methods pass true,
// the save methods false. The refusal is reported here, so callers simply return.
bool RefusedAsBusy(TUniListStatus Status, bool LoadingToo) {
    if (Status != TUniListStatus::lsSaving && !(LoadingToo && Status == TUniListStatus::lsLoading))
        return false;
    ReportUniListError(TUniErrorKind::General, kBusy);
    return true;
}

// Sum of i * c(i) over the password's UTF-16 code units, wrapping in 32 bits; 0 for none.
std::int32_t PasswordCheckValue(const std::string& Passwort) {
    std::uint32_t sum = 0, i = 0;
    // Counting starts at 1 and weighs each unit by its place: "AB" gives 1 * 65 + 2 * 66 = 197,
    // "BA" gives 196. The sum is unsigned because signed overflow would be undefined.
    for (char16_t c : Utf8ToUtf16(Passwort)) sum += ++i * static_cast<std::uint32_t>(c);
    return static_cast<std::int32_t>(sum);
}

// The header or body refusal: its message, its code.
int Refuse(int Code, TUniErrorKind Kind, const std::string& Text) {
    ReportUniListError(Kind, Text);
    return Code;
}

}  // namespace

// ---- list section ---------------------------------------------------------------------------

void TUniversalList::WriteToStream(TByteStream& Stream, int Version) const {
    // Writes 21 bytes plus the objects' records: start tag 1, last update 8, update number 2,
    // protection flag 1, ZuordnungNr 4, count 4, end tag 1. SaveSize counts with the same 21 and
    // ReadFromStream takes the fields in this order, so the three must change together.
    Stream.WriteU8(kListStart);
    Stream.WriteF64(FLastUpdate);
    Stream.WriteI16(FUpdateNr);
    Stream.WriteU8(FSuperProtection ? 1 : 0);
    Stream.WriteI32(FZuordnungNr);
    Stream.WriteI32(FCount);
    for (int i = 0; i < FCount; ++i) FItems[static_cast<std::size_t>(i)]->WriteToStream(Stream, Version);
    Stream.WriteU8(kListEnd);
}

namespace {
// The lists being read on this thread, one inside the other (child lists and the lists inside
// property values alike).
thread_local int gListsBeingRead = 0;
// Counting down in the destructor also works when a read ends by an exception; otherwise one
// broken container would use up depth for later reads on the same thread.
struct TNestingGuard {
    TNestingGuard() { ++gListsBeingRead; }
    ~TNestingGuard() { --gListsBeingRead; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
};
}  // namespace

// Expects the start tag to be consumed already, as LoadFromStream does, and reads up to and
// including the end tag. On failure the list is emptied before the error goes on through
// RaiseAsStoreReadError, so no half-read objects stay.
void TUniversalList::ReadFromStream(TByteStream& Stream, int Version) {
    TNestingGuard nesting;
    try {
        // The guard has counted this list already, so an outermost list stands at 1 and
        // kMaxStoredListDepth further lists may be open inside it. The limit keeps nested data
        // from exhausting the call stack.
        if (gListsBeingRead > kMaxStoredListDepth + 1) throw EStreamReadError();
        FLastUpdate = Stream.ReadF64();
        FUpdateNr = Stream.ReadI16();
        FSuperProtection = Stream.ReadU8() != 0;
        FZuordnungNr = Stream.ReadI32();
        const std::int32_t count = Stream.ReadI32();  // a hint for the room only; the tags decide
        // A count larger than the data could hold must not reserve memory: with 900 bytes left and
        // a count of 1000000, the room asked for is 900 / 45 + 1 = 21 slots. Zero or a negative
        // count reserves nothing.
        if (count > 0)
            ReserveCapacity(static_cast<int>(std::min<std::size_t>(
                static_cast<std::size_t>(count), Stream.Remaining() / kMinObjectRecord + 1)));
        for (;;) {
            const std::uint8_t tag = Stream.ReadU8();
            if (tag == kListEnd) break;
            if (tag != kObjectStart) continue;
            TUniversalObject* o = NewItem(0, 0, 0, "");
            if (!o) throw EUniListReadError(kBusy);
            o->ReadFromStream(Stream, Version);
        }
    } catch (const std::exception&) {
        Clear();
        RaiseAsStoreReadError(
            "Beim Laden des Memory-Streams ist im Unilistenabschnitt ein Fehler aufgetreten.");
    }
}

// ---- writing --------------------------------------------------------------------------------

std::vector<std::uint8_t> TUniversalList::SaveToBytes(bool UsePacker, const std::string& Passwort,
                                                      int Version) {
    TByteStream s;
    const std::size_t preset = static_cast<std::size_t>(std::max(0, SaveSize())) + 10;
    s.Reserve(preset);
    s.WriteU8(kLeadingByte);
    s.WriteI32(kUniListMagic);
    s.WriteU8(0);  // no password: enciphered containers are not written
    s.WriteI32(0);
    s.WriteI16(static_cast<std::int16_t>(Version));
    WriteToStream(s, Version);
    // The stored form keeps up to 5 bytes of the preset buffer that the data did not fill.
    const std::size_t written = s.Size();
    // With a preset of 131 and 113 bytes written, the size becomes min(131, 118) = 118. An empty
    // list writes 12 + 21 = 33 bytes over a preset of 31 and keeps 33. The loader stops at the end
    // tag, so bytes after it are not read.
    s.SetSize(std::max(written, std::min(preset, written + 5)));
    PackAndEncryptStream(s, UsePacker, Passwort);
    return std::move(s.Bytes());
}

// Refusals come first, each reported and answered with false before the status changes. Then the
// whole list is turned into bytes in memory, and only after that is the file written, so an error
// while building the bytes leaves an existing file as it was.
bool TUniversalList::SaveTo_File(const std::string& FileName, bool UsePacker, const std::string& Passwort,
                                 bool SaveFileName, int SaveToVersion) {
    if (RefusedAsBusy(FListStatus, false)) return false;
    if (FileName.empty()) {
        ReportUniListError(TUniErrorKind::Write,
                           "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
        return false;
    }
    if (!CheckSaveVersion(SaveToVersion)) return false;
    if (IsReadOnlyFile(FileName)) {
        ReportUniListError(
            TUniErrorKind::Write,
            FormatText("Die Datei >%s< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.",
                       {FileName}));
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
    if (!folder.empty() && !FolderExists(folder.string())) CreateFolderPath(folder.string());
    TStatusScope scope(FListStatus, TUniListStatus::lsSaving);
    try {
        std::vector<std::uint8_t> bytes = SaveToBytes(UsePacker, Passwort, SaveToVersion);
        // The hook runs when the bytes are already built, so changes it makes to the list do not
        // reach this file.
        if (BeforeDirectSaveToFile) BeforeDirectSaveToFile(*this);
        WriteFileReplacing(FileName, bytes);  // a temporary file renamed over the old one
        if (SaveFileName) FFileName = FileName;
        return true;
    } catch (const std::exception& e) {
        ReportUniListError(
            TUniErrorKind::Write,
            FormatText("Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei %s "
                       "gespeichert.",
                       {FileName}) +
                "\r\n" + e.what());
        return false;
    }
}

bool TUniversalList::SaveTo_ExternMemoryStream(TByteStream& ExternStream, bool UsePacker,
                                               const std::string& Passwort, int SaveToVersion) {
    if (RefusedAsBusy(FListStatus, false)) return false;
    if (!CheckSaveVersion(SaveToVersion)) return false;
    TStatusScope scope(FListStatus, TUniListStatus::lsSaving);
    try {
        ExternStream.Assign(SaveToBytes(UsePacker, Passwort, SaveToVersion));
        ExternStream.SetPosition(ExternStream.Size());
        return true;
    } catch (const std::exception& e) {
        ReportUniListError(
            TUniErrorKind::Write,
            std::string("Die Daten der Universalliste wurden nicht ordnungsgemäß in den externen "
                        "MemoryStream gespeichert.") +
                "\r\n" + e.what());
        return false;
    }
}

bool TUniversalList::SaveTo_DefaultFile(bool UsePacker, const std::string& Passwort) {
    // Climbs to the topmost list, since a child list is stored inside its parent's container; that
    // list's FFileName decides where the whole tree goes. With no name set, nothing is saved and
    // the result is false.
    if (FParentObject && FParentObject->ParentList())
        return FParentObject->ParentList()->SaveTo_DefaultFile(UsePacker, Passwort);
    if (FFileName.empty()) return false;
    try {
        return SaveTo_File(FFileName, UsePacker, Passwort, false, 17);
    } catch (const EUniListError&) {  // the failure was raised instead of shown; not passed on
        return false;
    }
}

std::vector<std::uint8_t> TUniversalList::SaveTo_OleVariant(bool UsePacker, const std::string& Passwort,
                                                            int SaveToVersion) {
    if (RefusedAsBusy(FListStatus, false)) return {};
    if (!CheckSaveVersion(SaveToVersion)) return {};
    // There is no try block here: an error from SaveToBytes goes to the caller, and the scope
    // still sets the list ready. An empty array is the answer to a refusal.
    TStatusScope scope(FListStatus, TUniListStatus::lsSaving);
    return SaveToBytes(UsePacker, Passwort, SaveToVersion);
}

// ---- reading --------------------------------------------------------------------------------

int TUniversalList::LoadFromStream(TByteStream& s, const std::string& Passwort, int* StreamVersion) {
    // Works through the container in fixed order: size, magic, password, version, start tag, body.
    // The old content is dropped first, so each refusal leaves an empty list, and the returned
    // code tells which step refused.
    TStatusScope scope(FListStatus, TUniListStatus::lsLoading);
    Clear();
    s.SetPosition(0);

    if (s.Size() < kHeaderSize) {
        Clear();
        return Refuse(ulWrongMagic, TUniErrorKind::Read, "Diese Datei ist keine gültige UniversalListe !");
    }
    s.ReadU8();
    if (s.ReadI32() != kUniListMagic) {
        Clear();
        return Refuse(ulWrongMagic, TUniErrorKind::Read, "Diese Datei ist keine gültige UniversalListe !");
    }
    const bool flag = s.ReadU8() != 0;
    const std::int32_t check = s.ReadI32();
    // The flag and the given password must agree: flag 0 needs an empty password, whose check
    // value 0 matches the 0 that SaveToBytes writes; flag 1 with "AB" needs the stored value 197.
    if (flag == Passwort.empty() || check != PasswordCheckValue(Passwort)) {
        Clear();
        return Refuse(ulPasswordRefused, TUniErrorKind::Read, "Das angegebene Passwort ist falsch!");
    }

    const int version = s.ReadI16();
    // Handed out before the version tests, so a caller learns the number of a container refused as
    // too old or too new. The earlier refusals leave the caller's variable as it was.
    if (StreamVersion) *StreamVersion = version;
    const std::string noRead = "\r\nDie Datei wird nicht eingelesen.";
    if (version < 2)
        return Refuse(
            ulVersionTooOld, TUniErrorKind::Read,
            FormatText("Die zu öffnende UniList-Datei (Version: %d) hat ein älteres Format als benötigt "
                       "wird (Version: %d).",
                       {std::to_string(version), std::to_string(kUniListMaxVersion)}) +
                noRead);
    if (version > kUniListMaxVersion)
        return Refuse(ulVersionTooNew, TUniErrorKind::Version,
                      FormatText("Die zu öffnende UniList-Datei (Version: %d) hat ein nicht bekanntes Format "
                                 "(MaxVersion: %d).",
                                 {std::to_string(version), std::to_string(kUniListMaxVersion)}) +
                          noRead);
    if (s.Remaining() == 0 || s.ReadU8() != kListStart)
        return Refuse(ulNoListStart, TUniErrorKind::Read,
                      "Die zu öffnende Datei ist keine gültige Uniliste!");
    try {
        ReadFromStream(s, version);
    } catch (const std::exception& e) {
        Clear();
        return Refuse(ulBodyFailed, TUniErrorKind::Read,
                      std::string(e.what()) + "\r\nDie Daten wurden nicht ordnungsgemäß geladen.");
    }
    return ulLoaded;
}

bool TUniversalList::LoadFrom_File(const std::string& FileName, const std::string& Passwort,
                                   bool SaveFileName) {
    int version = 0;
    return LoadFrom_FileEx(FileName, Passwort, version, SaveFileName);
}

bool TUniversalList::LoadFrom_FileEx(const std::string& FileName, const std::string& Passwort,
                                     int& StreamVersion, bool SaveFileName) {
    std::error_code ec;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) {
        ReportUniListError(TUniErrorKind::Read,
                           FormatText("Die Datei >%S< wurde nicht gefunden!", {FileName}));
        return false;
    }
    if (RefusedAsBusy(FListStatus, true)) return false;
    const std::string failed =
        FormatText("Die Daten der Datei >%s< wurden nicht ordnungsgemäß geladen.", {FileName});
    TByteStream s;
    try {
        Clear();
        std::optional<TBytes> bytes = ReadFileBytes(FileName);
        if (!bytes) throw std::runtime_error("Die Datei >" + FileName + "< kann nicht geöffnet werden.");
        s.Assign(std::move(*bytes));
        DecryptAndUnpackStream(s, Passwort);
    } catch (const std::exception& e) {
        ReportUniListError(TUniErrorKind::Read, failed + "\r\n" + e.what());
        return false;
    }
    if (SaveFileName) FFileName = FileName;
    // The refusals of the header and the body are reported where they arise.
    return LoadFromStream(s, Passwort, &StreamVersion) == ulLoaded;
}

bool TUniversalList::LoadFrom_ExternMemoryStream(TByteStream& ExternStream, const std::string& Passwort,
                                                 bool ModifyStreamAllowed) {
    if (RefusedAsBusy(FListStatus, true)) return false;
    Clear();
    TByteStream copy;
    // Decrypting and unpacking rewrite the stream they work on, so without permission the work is
    // done on a copy and the caller's bytes stay as they were.
    if (!ModifyStreamAllowed) copy.Assign(ExternStream.Bytes());
    TByteStream& s = ModifyStreamAllowed ? ExternStream : copy;
    DecryptAndUnpackStream(s, Passwort);  // its failure goes on to the caller
    return LoadFromStream(s, Passwort, nullptr) == ulLoaded;
}

int TUniversalList::LoadFrom_OleVariant(const std::vector<std::uint8_t>& OleVarArray,
                                        const std::string& Passwort) {
    Clear();
    TByteStream s(OleVarArray);
    DecryptAndUnpackStream(s, Passwort);  // its failure goes on to the caller
    return LoadFromStream(s, Passwort, nullptr);
}

}  // namespace pzw
