// The catalogue of lattice girder types: one list of assembly girder types ("MGT") and one of
// shear girder types ("SGT"), filled from the factory file shipped with the program and from the
// user's own file, which the joint-shear dialog writes back. Lengths in mm, strengths in N/mm2.
//
// Catalogue files are documents of the persistence framework's JSON form, written compressed
// (marker, then a zlib stream of the compact UTF-8 text): {"MGT":[...],"SGT":[...]}.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/json_parser.h"
#include "persist/persist_types.h"

namespace pzw {

// One girder type.
class TGittertraegerDBItem {
  public:
    // A fresh random GUID, a user type, empty name, all numbers 0.
    TGittertraegerDBItem();

    TGUID GUID;
    std::string Name;
    double DurchmesserUntergurt = 0.0;
    double DurchmesserObergurt = 0.0;
    double DurchmesserDiagonalstab = 0.0;
    double Traegerbreite = 0.0;
    double Traegerhoehe = 0.0;
    double AbstandDiagonalen = 0.0;
    double DiagonalstabStreckgrenze = 0.0;
    double Widerstand = 0.0;
    double Neigungswinkel = 0.0;
    // Nothing sets it; always 0.
    double fyd() const { return 0.0; }
    // The type comes from the factory file: never written back, not renamed or deleted.
    bool IsDefault = false;
};

// A version-4 GUID from a random source.
TGUID NewRandomGUID();

// Owning list of girder types in insertion order.
class TGittertraegerDBList {
  public:
    std::size_t Count() const { return fItems.size(); }
    TGittertraegerDBItem* Items(std::size_t aIndex) const { return fItems.at(aIndex).get(); }
    TGittertraegerDBItem* Add(std::unique_ptr<TGittertraegerDBItem> aItem);
    // Removes and frees the item; false when the list does not hold it.
    bool Remove(const TGittertraegerDBItem* aItem);
    void Clear() { fItems.clear(); }
    bool HasGUID(const TGUID& aGUID) const { return FindGUID(aGUID) != nullptr; }
    // The first item with the GUID, or null.
    TGittertraegerDBItem* FindGUID(const TGUID& aGUID) const;
    // Position of the item, or -1.
    int IndexOf(const TGittertraegerDBItem* aItem) const;

  private:
    std::vector<std::unique_ptr<TGittertraegerDBItem>> fItems;
};

class TGittertraegerDB {
  public:
    // Shows an error text to the user (the dialog installs a message box; without one the text
    // is dropped).
    using TMessageFunc = std::function<void(const std::string& aText)>;

    TGittertraegerDB() = default;

    TGittertraegerDBList MGTList;
    TGittertraegerDBList SGTList;
    TMessageFunc OnMessage;

    // Empties both lists and appends the types of the document, each with IsDefault :=
    // aIsDefault. A file that is no readable document, or lacks one of the arrays, leaves the lists
    // empty and answers false.
    bool LoadFromDB(const std::filesystem::path& aDateiname, bool aIsDefault);
    // Merges a document into both lists (a type with a known GUID updates the first type with that
    // GUID and becomes a user type; the others are appended as user types). A document that
    // cannot be read or lacks one of the arrays shows text 20000158 and changes nothing (false).
    bool ImportDB(const std::filesystem::path& aDateiname);
    // Writes every user type of both lists; missing folders are created, the file is replaced
    // through a temporary file. Output failures raise std::filesystem::filesystem_error.
    void ExportDB(const std::filesystem::path& aDateiname) const;
    void DeleteMGT(const TGittertraegerDBItem* aGittertraeger) { MGTList.Remove(aGittertraeger); }
    void DeleteSGT(const TGittertraegerDBItem* aGittertraeger) { SGTList.Remove(aGittertraeger); }

    // The opening of the joint-shear dialog: the factory file (when it exists) as default types,
    // then the user file (when it exists) merged in. A user file that exists but is refused is
    // remembered, so that SaveUserCatalogue never overwrites it.
    void Open(const std::filesystem::path& aFactoryFile, const std::filesystem::path& aUserFile);
    // ExportDB to the user file given to Open; false (and nothing written) when that file was
    // refused at opening.
    bool SaveUserCatalogue() const;
    bool UserFileRefused() const { return fUserFileRefused; }
    const std::filesystem::path& UserFile() const { return fUserFile; }

    // The document text of the user types (compact JSON), as ExportDB compresses it.
    std::string ExportText() const;

  private:
    void ShowMessage(const std::string& aText) const;

    std::filesystem::path fUserFile;
    bool fUserFileRefused = false;
};

// The factory file ("VPZWGT.db" in the common data folder) and the user file ("VPZWUserGT.db" in
// the user data folder).
std::filesystem::path GittertraegerFactoryFile();
std::filesystem::path GittertraegerUserFile();

}  // namespace pzw
