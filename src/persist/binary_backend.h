#pragma once
// The binary backend: value trees and objects in the tagged binary form (binary_form.h), the
// form of the position bytes and result lists handed to and from the calculation libraries.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "persist/binary_form.h"
#include "persist/storage_backend.h"

namespace pzw {

class TPersist_Binary : public TPersist_Storage<TPersist_Binary> {
  public:
    // The text form of the save options plays no part in this form.
    static constexpr bool cTextMatters = false;

    // Writes the header and the body at the stream's current position (the stream is neither
    // rewound nor cut): compressed header and a zlib stream of the body for pscCompressed, the
    // plain header and the body for pscUncompressed. Nothing for a null node or stream. Save
    // compression that no reader accepts raises std::invalid_argument before anything is written.
    static void PersistObject_SaveToStream(const TPersistValue_Object* aSourcePersistObject,
                                           TPersistStream* aStream, TPersistSaveOptions aSaveOptions);

    // Reads from the stream's current position into a new root node of aPersist, which
    // aTargetPersistObject receives before anything is read (null and False for a null stream or
    // engine). After the compressed header the rest is inflated (EPersistDecompressError when it
    // is damaged, truncated or too large); after any other four bytes the rest is the plain body.
    // False when no body follows or the body holds an unknown tag; EPersistReadError when the
    // body ends early.
    static bool PersistObject_LoadFromStream(TPersistStream* aStream, TPersist* aPersist,
                                             TPersistValue_Object*& aTargetPersistObject);
    // The same over bytes from their start (header included), read where they lie; they must
    // outlive nothing beyond the call.
    static bool PersistObject_LoadFromBytes(std::span<const std::uint8_t> aBytes, TPersist* aPersist,
                                            TPersistValue_Object*& aTargetPersistObject);

    // True when at least four bytes remain and they are the compressed header; they are consumed
    // then, or put back with aResetPosition.
    static bool IsCompressed(TPersistStream* aStream, bool aResetPosition);
    // False when aFile does not exist; otherwise whether it begins with the compressed header.
    static bool IsCompressed(const std::filesystem::path& aFile);

    // Writes the object at the stream's current position, as the shared Object_SaveToStream
    // does, without building its value tree first (TBinaryObjectWriter): the same bytes.
    static void Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistSaveOptions aSaveOptions);

    // The bytes of the object in the binary form (header included), exactly as many as written.
    static TBytes Object_SaveToBytes(TObject& aSourceObject, const TPersistInstanceOptions& aInstanceOptions,
                                     TPersistSaveOptions aSaveOptions);
    // Object_LoadFromStream over the bytes from their start.
    static bool Object_LoadFromBytes(std::span<const std::uint8_t> aBytes, TObject& aTargetObject,
                                     const TPersistInstanceOptions& aInstanceOptions);
    // The saved bytes as Base64 in lines of 76 characters ending in CR LF, without preamble.
    static std::string Object_SaveToBase64String(TObject& aSourceObject,
                                                 const TPersistInstanceOptions& aInstanceOptions,
                                                 TPersistSaveOptions aSaveOptions);
    // Decodes the text (a leading "data:;base64," is dropped, characters outside the Base64
    // alphabet are skipped) and loads the object from the bytes.
    static bool Object_LoadFromBase64String(std::string_view aSourceBase64String, TObject& aTargetObject,
                                            const TPersistInstanceOptions& aInstanceOptions);

    // Replaces aFile by aBytes (temporary file and rename; missing folders are created).
    static void SaveBytesToFile(const std::filesystem::path& aFile, std::span<const std::uint8_t> aBytes);
    // All bytes of aFile; empty when it does not exist.
    static TBytes LoadBytesFromFile(const std::filesystem::path& aFile);

  private:
    // Writes the header of aSaveOptions and the body aAppendBody appends to the bytes it is given.
    template <class F>
    static void WriteForm(TPersistStream& aStream, TPersistSaveOptions aSaveOptions, F aAppendBody);
};

}  // namespace pzw
