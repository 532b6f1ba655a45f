/*
 * Reads, merges and writes the catalogue of girder types. ReadDocument checks a file as a whole
 * before any type is taken from it; AppendAll then adds its entries as new items, while Merge
 * updates items by GUID. Open loads the factory types, merges the user's file over them and
 * remembers a refusal, which SaveUserCatalogue checks before it writes, so Open has to come first.
 * The way back leads from UserItems through ExportText to ExportDB and leaves the factory types
 * out.
 */
#include "data/gittertraeger_db.h"

#include <algorithm>
#include <random>

#include "persist/json_form.h"
#include "persist/persist_exceptions.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"
#include "platform/folders.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

constexpr std::int32_t cTextKatalogNichtLesbar = 20000158;

// Largest catalogue file read (a girder catalogue holds a few hundred types at most).
constexpr std::uintmax_t cMaxCatalogueFileSize = std::uintmax_t{16} * 1024 * 1024;

// Names and Elements run in parallel, so the index of a name is that of its value. The first match
// counts, and the pointer is valid only while aObject keeps its elements.
const TJsonValue* Member(const TJsonValue& aObject, std::string_view aName) {
    for (std::size_t i = 0; i < aObject.Names.size(); ++i)
        if (aObject.Names[i] == aName) return &aObject.Elements[i];
    return nullptr;
}

// A missing member or one of another kind counts as 0, so an incomplete girder is still read: "h"
// given as a text yields height 0.
double NumberOr0(const TJsonValue& aObject, std::string_view aName) {
    const TJsonValue* value = Member(aObject, aName);
    return value != nullptr && value->Kind == TJsonKind::jkNumber ? value->Number : 0.0;
}

TGUID GUIDOf(const TJsonValue& aObject) {
    const TJsonValue* value = Member(aObject, "GUID");
    // A missing, non-text or malformed GUID gives TGUID{} instead of refusing the entry.
    if (value == nullptr || value->Kind != TJsonKind::jkString) return TGUID{};
    try {
        return StringToGUID(value->Text);
    } catch (const EConvertError&) {
        return TGUID{};
    }
}

// The values of one girder object (GUID included); IsDefault stays as it is.
void ReadItem(const TJsonValue& aObject, TGittertraegerDBItem& aItem) {
    // Overwrites every value it handles, the constructor's random GUID included. When Merge
    // updates an existing type, a member missing from the file therefore resets that value to 0 or
    // empty instead of keeping the old one.
    aItem.GUID = GUIDOf(aObject);
    const TJsonValue* name = Member(aObject, "Name");
    aItem.Name = name != nullptr && name->Kind == TJsonKind::jkString ? name->Text : std::string();
    aItem.DurchmesserUntergurt = NumberOr0(aObject, "DUG");
    aItem.DurchmesserObergurt = NumberOr0(aObject, "DOG");
    aItem.DurchmesserDiagonalstab = NumberOr0(aObject, "DDS");
    aItem.Traegerbreite = NumberOr0(aObject, "e");
    aItem.Traegerhoehe = NumberOr0(aObject, "h");
    aItem.AbstandDiagonalen = NumberOr0(aObject, "b");
    aItem.DiagonalstabStreckgrenze = NumberOr0(aObject, "fyk");
    aItem.Widerstand = NumberOr0(aObject, "Widerstand");
    aItem.Neigungswinkel = NumberOr0(aObject, "alpha");
}

TJsonValue NumberValue(double aValue) {
    TJsonValue value = TJsonValue::Of(TJsonKind::jkNumber);
    value.Number = aValue;
    return value;
}

TJsonValue StringValue(std::string aText) {
    TJsonValue value = TJsonValue::Of(TJsonKind::jkString);
    value.Text = std::move(aText);
    return value;
}

// Pushes to both vectors, which keeps them equally long as Member needs.
void AddMember(TJsonValue& aObject, std::string aName, TJsonValue aValue) {
    aObject.Names.push_back(std::move(aName));
    aObject.Elements.push_back(std::move(aValue));
}

// The names must match those in ReadItem, or a saved value would come back as 0 or empty.
TJsonValue ItemObject(const TGittertraegerDBItem& aItem) {
    TJsonValue object = TJsonValue::Of(TJsonKind::jkObject);
    AddMember(object, "GUID", StringValue(GUIDToString(aItem.GUID)));
    AddMember(object, "Name", StringValue(aItem.Name));
    AddMember(object, "DUG", NumberValue(aItem.DurchmesserUntergurt));
    AddMember(object, "DOG", NumberValue(aItem.DurchmesserObergurt));
    AddMember(object, "DDS", NumberValue(aItem.DurchmesserDiagonalstab));
    AddMember(object, "e", NumberValue(aItem.Traegerbreite));
    AddMember(object, "h", NumberValue(aItem.Traegerhoehe));
    AddMember(object, "b", NumberValue(aItem.AbstandDiagonalen));
    AddMember(object, "fyk", NumberValue(aItem.DiagonalstabStreckgrenze));
    AddMember(object, "Widerstand", NumberValue(aItem.Widerstand));
    AddMember(object, "alpha", NumberValue(aItem.Neigungswinkel));
    // Written only; ReadItem does not read it back.
    AddMember(object, "fyd", NumberValue(aItem.fyd()));
    return object;
}

// A factory type that Merge has updated counts as a user type and is written too.
TJsonValue UserItems(const TGittertraegerDBList& aList) {
    TJsonValue array = TJsonValue::Of(TJsonKind::jkArray);
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (!aList.Items(i)->IsDefault) array.Elements.push_back(ItemObject(*aList.Items(i)));
    return array;
}

// The document of a catalogue file with both arrays, or nothing (no file, unreadable, too large,
// not a document, an array missing).
struct TCatalogueDocument {
    // MGT and SGT point into Root, so they must not outlive it, and a copy of this struct would
    // still point into the Root it was copied from.
    TJsonValue Root;
    const TJsonValue* MGT = nullptr;
    const TJsonValue* SGT = nullptr;
};

std::optional<TCatalogueDocument> ReadDocument(const std::filesystem::path& aFile) {
    std::error_code error;
    const auto size = std::filesystem::file_size(aFile, error);
    // A missing file shows up as an error code here. The limit is checked before reading, so an
    // oversized file is never loaded; exactly 16 MiB is still accepted.
    if (error || size > cMaxCatalogueFileSize) return std::nullopt;
    std::optional<TBytes> bytes;
    // The file can still become unreadable after the size check; an exception and an empty result
    // both count as no document.
    try {
        bytes = ReadFileBytes(aFile);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    TPersistMemoryStream stream(std::move(*bytes));
    std::optional<TJsonValue> root = json_form::ReadStream(stream, TJsonParseOptions{}, false);
    if (!root) return std::nullopt;
    TCatalogueDocument document;
    // Moved in before the lookups, because the pointers have to refer to document.Root and not to
    // the local value.
    document.Root = std::move(*root);
    document.MGT = Member(document.Root, "MGT");
    document.SGT = Member(document.Root, "SGT");
    // Both arrays must be there, but either may be empty.
    if (document.MGT == nullptr || document.MGT->Kind != TJsonKind::jkArray || document.SGT == nullptr ||
        document.SGT->Kind != TJsonKind::jkArray)
        return std::nullopt;
    return document;
}

void AppendAll(const TJsonValue& aArray, TGittertraegerDBList& aList, bool aIsDefault) {
    for (const TJsonValue& element : aArray.Elements) {
        // An element that is no object is skipped and the remaining ones are still taken.
        if (!element.IsObject()) continue;
        auto item = std::make_unique<TGittertraegerDBItem>();
        ReadItem(element, *item);
        item->IsDefault = aIsDefault;
        // Duplicates are not checked: a GUID that occurs twice gives two items, and FindGUID
        // answers the first.
        aList.Add(std::move(item));
    }
}

void Merge(const TJsonValue& aArray, TGittertraegerDBList& aList) {
    for (const TJsonValue& element : aArray.Elements) {
        if (!element.IsObject()) continue;
        TGittertraegerDBItem* existing = aList.FindGUID(GUIDOf(element));
        // A new item gets the file's GUID from ReadItem below, so a second entry with that GUID in
        // the same file updates this item instead of adding another.
        if (existing == nullptr) existing = aList.Add(std::make_unique<TGittertraegerDBItem>());
        ReadItem(element, *existing);
        // Marks an updated factory type as a user type; otherwise UserItems would leave it out and
        // the change would be lost on saving.
        existing->IsDefault = false;
    }
}

}  // namespace

TGittertraegerDBItem::TGittertraegerDBItem() : GUID(NewRandomGUID()) {}

TGUID NewRandomGUID() {
    // One generator per thread, seeded on first use, so no locking is needed.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    TGUID guid;
    guid.D1 = static_cast<std::uint32_t>(high >> 32);
    guid.D2 = static_cast<std::uint16_t>(high >> 16);
    // Keeps 12 random bits and sets the version digit: 0xABCD becomes 0x4BCD.
    guid.D3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);  // version 4
    for (std::size_t i = 0; i < guid.D4.size(); ++i) guid.D4[i] = static_cast<std::uint8_t>(low >> (8 * i));
    // Has to follow the loop, which fills this byte too. The top two bits become 10: 0xFF turns
    // into 0xBF.
    guid.D4[0] = static_cast<std::uint8_t>((guid.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

TGittertraegerDBItem* TGittertraegerDBList::Add(std::unique_ptr<TGittertraegerDBItem> aItem) {
    fItems.push_back(std::move(aItem));
    // The vector owns pointers, so this address stays valid when the list grows, until the item is
    // removed or the list cleared.
    return fItems.back().get();
}

bool TGittertraegerDBList::Remove(const TGittertraegerDBItem* aItem) {
    // Compares addresses only. After a successful removal the caller's pointer must not be used
    // again.
    const auto it =
        std::find_if(fItems.begin(), fItems.end(), [&](const auto& p) { return p.get() == aItem; });
    if (it == fItems.end()) return false;
    fItems.erase(it);
    return true;
}

TGittertraegerDBItem* TGittertraegerDBList::FindGUID(const TGUID& aGUID) const {
    for (const auto& item : fItems)
        if (item->GUID == aGUID) return item.get();
    return nullptr;
}

int TGittertraegerDBList::IndexOf(const TGittertraegerDBItem* aItem) const {
    for (std::size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aItem) return static_cast<int>(i);
    return -1;
}

bool TGittertraegerDB::LoadFromDB(const std::filesystem::path& aDateiname, bool aIsDefault) {
    MGTList.Clear();
    SGTList.Clear();
    const std::optional<TCatalogueDocument> document = ReadDocument(aDateiname);
    // Shows no message, unlike ImportDB: in Open an unreadable factory file just leaves the
    // default types out.
    if (!document) return false;
    AppendAll(*document->MGT, MGTList, aIsDefault);
    AppendAll(*document->SGT, SGTList, aIsDefault);
    return true;
}

bool TGittertraegerDB::ImportDB(const std::filesystem::path& aDateiname) {
    const std::optional<TCatalogueDocument> document = ReadDocument(aDateiname);
    if (!document) {
        ShowMessage(GetRes(cTextKatalogNichtLesbar, "The girder catalogue cannot be read."));
        return false;
    }
    // Reached only with both arrays checked, so a refused document cannot leave one list merged
    // and the other not.
    Merge(*document->MGT, MGTList);
    Merge(*document->SGT, SGTList);
    return true;
}

std::string TGittertraegerDB::ExportText() const {
    TJsonValue root = TJsonValue::Of(TJsonKind::jkObject);
    // Both arrays are written even when empty, since ReadDocument refuses a file that lacks one.
    AddMember(root, "MGT", UserItems(MGTList));
    AddMember(root, "SGT", UserItems(SGTList));
    return json_form::PrintJsonText(&root, TPersistSaveOptions{pscCompressed, psoCompact});
}

void TGittertraegerDB::ExportDB(const std::filesystem::path& aDateiname) const {
    const std::string text = ExportText();
    const TBytes packed =
        ZlibCompress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The marker stands uncompressed in front of the packed text.
    TBytes bytes(cJsonCompressedMarker.begin(), cJsonCompressedMarker.end());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    WriteFileReplacing(aDateiname, bytes);
}

void TGittertraegerDB::Open(const std::filesystem::path& aFactoryFile,
                            const std::filesystem::path& aUserFile) {
    MGTList.Clear();
    SGTList.Clear();
    fUserFile = aUserFile;
    // Reset so that a refusal from an earlier opening does not block saving to the new file.
    fUserFileRefused = false;
    std::error_code error;
    // The factory file has to come first: LoadFromDB empties both lists, and Merge can update a
    // factory type only when it is already there.
    if (std::filesystem::exists(aFactoryFile, error)) LoadFromDB(aFactoryFile, true);
    // A user file that does not exist is not refused, so the first save can create it.
    if (std::filesystem::exists(aUserFile, error)) fUserFileRefused = !ImportDB(aUserFile);
}

bool TGittertraegerDB::SaveUserCatalogue() const {
    // The path is empty until Open has been given one. Failures while writing leave ExportDB as
    // exceptions, not as false.
    if (fUserFileRefused || fUserFile.empty()) return false;
    ExportDB(fUserFile);
    return true;
}

void TGittertraegerDB::ShowMessage(const std::string& aText) const {
    if (OnMessage) OnMessage(aText);
}

std::filesystem::path GittertraegerFactoryFile() {
    return std::filesystem::path(GetCommonDataFolder()) / "VPZWGT.db";
}

std::filesystem::path GittertraegerUserFile() {
    return std::filesystem::path(GetUserDataFolder()) / "VPZWUserGT.db";
}

}  // namespace pzw
