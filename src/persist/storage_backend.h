#pragma once
// Entry points of the storage backends. A backend is a class with static operations only; the
// shared operations of TPersist_Storage<TBackend> call the backend's own
// PersistObject_SaveToStream and PersistObject_LoadFromStream.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "persist/persist.h"
#include "persist/persist_options.h"
#include "persist/persist_value.h"
#include "persist/storage_files.h"
#include "persist/storage_stream.h"

namespace pzw {

class TPersist_Abstract {
  public:
    TPersist_Abstract() = delete;

    // A new engine with the default options; each save or load uses its own.
    static std::unique_ptr<TPersist> MakePersist() { return std::make_unique<TPersist>(); }

    // Replaces aFile (missing folders are created) by aString as UTF-8 without byte-order mark.
    static void SaveStringToFile(const std::filesystem::path& aFile, std::string_view aString);
    // The text of aFile: a byte-order mark names UTF-8, UTF-16LE or UTF-16BE and is dropped;
    // without one, UTF-8 when the bytes are well-formed UTF-8, otherwise Windows-1252. The empty
    // string when aFile does not exist.
    static std::string LoadStringFromFile(const std::filesystem::path& aFile);

  protected:
    // Raises std::invalid_argument for save options that no reader accepts: a compression other
    // than compressed/uncompressed or, with aTextMatters, a text form other than compact/pretty.
    static void CheckSaveOptions(TPersistSaveOptions aSaveOptions, bool aTextMatters = true);
    // aStream->ReadMarker; False for a null stream.
    static bool ReadMarker(TPersistStream* aStream, const std::array<std::uint8_t, 4>& aMarker,
                           bool aResetPosition) {
        return aStream && aStream->ReadMarker(aMarker, aResetPosition);
    }
    // Writes aMarker and then one zlib stream of aBody.
    static void WriteCompressed(TPersistStream& aStream, const std::array<std::uint8_t, 4>& aMarker,
                                std::span<const std::uint8_t> aBody);
    // True when aFile exists and begins with aMarker.
    static bool FileStartsWith(const std::filesystem::path& aFile,
                               const std::array<std::uint8_t, 4>& aMarker);
};

template <class TBackend>
class TPersist_Storage : public TPersist_Abstract {
  public:
    // ---- objects and nodes (the engine's walk) ----

    static void Object_SaveToPersistObject(TObject& aSourceObject, TPersistValue_Object* aTargetPersistObject,
                                           const TPersistInstanceOptions& aInstanceOptions) {
        TPersist::Object_SaveToPersistObject(aSourceObject, aTargetPersistObject, aInstanceOptions);
    }

    static bool Object_LoadFromPersistObject(TPersistValue_Object* aSourcePersistObject,
                                             TObject& aTargetObject,
                                             const TPersistInstanceOptions& aInstanceOptions) {
        return TPersist::Object_LoadFromPersistObject(aSourcePersistObject, aTargetObject, aInstanceOptions);
    }

    // ---- objects and streams ----

    // Writes the object at the stream's current position in the backend's form. The tree is made
    // completely before anything is written; unreadable save options raise std::invalid_argument.
    static void Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistSaveOptions aSaveOptions) {
        CheckSaveOptions(aSaveOptions, TBackend::cTextMatters);
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        persist->SetNodesInArena(true);  // the tree goes away with the engine
        TPersistValue_Object* root = persist->CreateRootObject();
        Object_SaveToPersistObject(aSourceObject, root, aInstanceOptions);
        TBackend::PersistObject_SaveToStream(root, aStream, aSaveOptions);
    }

    // Reads the stream and fills the object only when the read succeeded; True when both the read
    // and the filling succeeded. A failed read leaves the object untouched.
    static bool Object_LoadFromStream(TPersistStream* aStream, TObject& aTargetObject,
                                      const TPersistInstanceOptions& aInstanceOptions) {
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        TPersistValue_Object* root = nullptr;
        const bool read = TBackend::PersistObject_LoadFromStream(aStream, persist.get(), root);
        if (!read || !root) return false;
        return Object_LoadFromPersistObject(root, aTargetObject, aInstanceOptions);
    }

    // ---- objects and files ----

    // Replaces aFile only once the whole content is made and on disk (temporary file and
    // rename; missing folders are created): a failed save leaves the previous file as it was.
    static void Object_SaveToFile(TObject& aSourceObject, const std::filesystem::path& aFile,
                                  const TPersistInstanceOptions& aInstanceOptions,
                                  TPersistSaveOptions aSaveOptions) {
        TPersistMemoryStream stream;
        TBackend::Object_SaveToStream(aSourceObject, &stream, aInstanceOptions, aSaveOptions);
        WriteFileReplacing(aFile, stream.Bytes());
    }

    // False and the object untouched when aFile does not exist.
    static bool Object_LoadFromFile(const std::filesystem::path& aFile, TObject& aTargetObject,
                                    const TPersistInstanceOptions& aInstanceOptions) {
        std::optional<TBytes> bytes = ReadFileBytes(aFile);
        if (!bytes) return false;
        TPersistMemoryStream stream(std::move(*bytes));
        return Object_LoadFromStream(&stream, aTargetObject, aInstanceOptions);
    }

    // ---- value trees and files ----

    // Writes the node into aFile, replacing it only once the whole content is made and on disk
    // (temporary file and rename); a failed save leaves the previous file as it was.
    static void PersistObject_SaveToFile(const TPersistValue_Object* aSourcePersistObject,
                                         const std::filesystem::path& aFile,
                                         TPersistSaveOptions aSaveOptions) {
        if (!aSourcePersistObject) throw std::invalid_argument("PersistObject_SaveToFile: no value to save");
        CheckSaveOptions(aSaveOptions, TBackend::cTextMatters);
        TPersistMemoryStream stream;
        TBackend::PersistObject_SaveToStream(aSourcePersistObject, &stream, aSaveOptions);
        WriteFileReplacing(aFile, stream.Bytes());
    }

    // False when aFile does not exist; otherwise the backend reads the file from its start into a
    // new root node of aPersist.
    static bool PersistObject_LoadFromFile(const std::filesystem::path& aFile, TPersist* aPersist,
                                           TPersistValue_Object*& aTargetPersistObject) {
        aTargetPersistObject = nullptr;
        std::optional<TBytes> bytes = ReadFileBytes(aFile);
        if (!bytes) return false;
        TPersistMemoryStream stream(std::move(*bytes));
        return TBackend::PersistObject_LoadFromStream(&stream, aPersist, aTargetPersistObject);
    }
};

}  // namespace pzw
