/*
 * Saves and loads objects in a binary form made of a four-byte header and a body that is either
 * plain or zlib-compressed. Both stream savers end in WriteForm, which is given a callback that
 * appends the body, and the byte and Base64 savers build on them. On the way back
 * PersistObject_LoadFromStream and PersistObject_LoadFromBytes both read through ReadBody, which
 * chooses the form by the header. A tree is read first and only then transferred to the target
 * object.
 */
#include "persist/binary_backend.h"

#include <algorithm>

#include "persist/binary_object_writer.h"
#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_zlib.h"

namespace pzw {

// aAppendBody may only append: on the plain path the vector already holds the header and, for a
// memory stream, possibly earlier content as well.
template <class F>
void TPersist_Binary::WriteForm(TPersistStream& aStream, TPersistSaveOptions aSaveOptions, F aAppendBody) {
    // Compression works on the complete body, so it is collected in its own buffer first and the
    // header is passed along separately.
    if (aSaveOptions.Compression == pscCompressed) {
        TBytes body;
        aAppendBody(body);
        WriteCompressed(aStream, cBinaryHeaderCompressed, body);
        return;
    }
    // A memory stream at its end takes the header and the body straight into its own bytes.
    auto appendPlain = [&](TBytes& aBytes) {
        aBytes.insert(aBytes.end(), cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
        aAppendBody(aBytes);
    };
    if (auto* memory = dynamic_cast<TPersistMemoryStream*>(&aStream);
        memory && memory->AppendInPlace(appendPlain))
        return;
    // Reached for other kinds of stream and for a memory stream that declined the in-place append.
    // Header and body then go out in a single Write.
    TBytes bytes;
    appendPlain(bytes);
    aStream.Write(bytes);
}

void TPersist_Binary::PersistObject_SaveToStream(const TPersistValue_Object* aSourcePersistObject,
                                                 TPersistStream* aStream, TPersistSaveOptions aSaveOptions) {
    // Runs ahead of the null test, so the options are checked even when there is nothing to write.
    CheckSaveOptions(aSaveOptions, cTextMatters);
    if (!aSourcePersistObject || !aStream) return;
    WriteForm(*aStream, aSaveOptions,
              [&](TBytes& aBytes) { TBinaryWriter::Append(*aSourcePersistObject, aBytes); });
}

namespace {

// Reads the bytes after the four header bytes: inflated when the header is the compressed one.
bool ReadBody(std::span<const std::uint8_t> aHeader, std::span<const std::uint8_t> aRest,
              TPersistValue_Object& aTarget) {
    // The header must be four bytes long, as the comparison takes its length from aHeader.
    // Anything that differs from the compressed marker is treated as plain.
    if (std::equal(aHeader.begin(), aHeader.end(), cBinaryHeaderCompressed.begin())) {
        TBinaryReader reader(ZlibDecompress(aRest));
        return reader.Read(aTarget);
    }
    if (aRest.empty()) return false;  // the plain header is not compared
    TBinaryReader reader(aRest);
    return reader.Read(aTarget);
}

}  // namespace

bool TPersist_Binary::PersistObject_LoadFromStream(TPersistStream* aStream, TPersist* aPersist,
                                                   TPersistValue_Object*& aTargetPersistObject) {
    // The target is null after a failure only if the stream or the engine was missing. Once the
    // root exists it stays set even when false is returned, possibly empty or partly read, so
    // callers must go by the return value.
    aTargetPersistObject = nullptr;
    if (!aStream || !aPersist) return false;
    aTargetPersistObject = aPersist->CreateRootObject();
    // Leaves a stream that is too short unread and ensures that ReadExact finds its four bytes.
    if (aStream->Remaining() < cBinaryHeaderPlain.size()) return false;
    std::array<std::uint8_t, 4> header{};
    aStream->ReadExact(header.data(), header.size());  // consumes the header, whichever it is
    // A memory stream's bytes are read where they lie.
    if (auto* memory = dynamic_cast<TPersistMemoryStream*>(aStream))
        return ReadBody(header, memory->TakeRest(), *aTargetPersistObject);
    // A named local keeps the bytes alive while ReadBody works on a view of them.
    const TBytes rest = aStream->ReadRest();
    return ReadBody(header, rest, *aTargetPersistObject);
}

void TPersist_Binary::Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                          const TPersistInstanceOptions& aInstanceOptions,
                                          TPersistSaveOptions aSaveOptions) {
    CheckSaveOptions(aSaveOptions, cTextMatters);
    const std::unique_ptr<TPersist> persist = MakePersist();
    persist->SetNodesInArena(true);  // its nodes go away with the engine
    // The whole body is made before anything is written.
    TBinaryObjectWriter::Write(*persist, aSourceObject, aInstanceOptions,
                               [&](std::span<const std::uint8_t> aBody) {
                                   // Without a stream the body is still built but then dropped.
                                   if (!aStream) return;
                                   WriteForm(*aStream, aSaveOptions, [&](TBytes& aBytes) {
                                       // Counts from the current size, because the header and
                                       // earlier stream content may already be in aBytes.
                                       aBytes.reserve(aBytes.size() + aBody.size());
                                       aBytes.insert(aBytes.end(), aBody.begin(), aBody.end());
                                   });
                               });
}

TBytes TPersist_Binary::Object_SaveToBytes(TObject& aSourceObject,
                                           const TPersistInstanceOptions& aInstanceOptions,
                                           TPersistSaveOptions aSaveOptions) {
    // Starts from an empty stream, so the returned bytes begin with the header.
    TPersistMemoryStream stream;
    Object_SaveToStream(aSourceObject, &stream, aInstanceOptions, aSaveOptions);
    return stream.Bytes();
}

bool TPersist_Binary::PersistObject_LoadFromBytes(std::span<const std::uint8_t> aBytes, TPersist* aPersist,
                                                  TPersistValue_Object*& aTargetPersistObject) {
    aTargetPersistObject = nullptr;
    if (!aPersist) return false;
    // Follows the same contract as the stream version: input shorter than the header returns false
    // but leaves a fresh root in the target. The size test also makes the split at four bytes
    // valid.
    aTargetPersistObject = aPersist->CreateRootObject();
    if (aBytes.size() < cBinaryHeaderPlain.size()) return false;
    return ReadBody(aBytes.first(4), aBytes.subspan(4), *aTargetPersistObject);
}

bool TPersist_Binary::Object_LoadFromBytes(std::span<const std::uint8_t> aBytes, TObject& aTargetObject,
                                           const TPersistInstanceOptions& aInstanceOptions) {
    // As Object_LoadFromStream over the bytes, which are read where they lie.
    if (aBytes.size() < cBinaryHeaderPlain.size()) return false;
    const std::unique_ptr<TPersist> persist = MakePersist();
    TPersistValue_Object* root = nullptr;
    // aTargetObject is touched only after the whole tree has been read, so a body that the reader
    // rejects leaves it unchanged.
    if (!PersistObject_LoadFromBytes(aBytes, persist.get(), root)) return false;
    return Object_LoadFromPersistObject(root, aTargetObject, aInstanceOptions);
}

std::string TPersist_Binary::Object_SaveToBase64String(TObject& aSourceObject,
                                                       const TPersistInstanceOptions& aInstanceOptions,
                                                       TPersistSaveOptions aSaveOptions) {
    return EncodeBase64Lines(Object_SaveToBytes(aSourceObject, aInstanceOptions, aSaveOptions));
}

bool TPersist_Binary::Object_LoadFromBase64String(std::string_view aSourceBase64String,
                                                  TObject& aTargetObject,
                                                  const TPersistInstanceOptions& aInstanceOptions) {
    // The decoded bytes move through a memory stream, so this path follows the ordinary stream
    // loading, header included.
    TPersistMemoryStream stream(DecodeBase64(aSourceBase64String));
    return Object_LoadFromStream(&stream, aTargetObject, aInstanceOptions);
}

bool TPersist_Binary::IsCompressed(TPersistStream* aStream, bool aResetPosition) {
    return ReadMarker(aStream, cBinaryHeaderCompressed, aResetPosition);
}

bool TPersist_Binary::IsCompressed(const std::filesystem::path& aFile) {
    return FileStartsWith(aFile, cBinaryHeaderCompressed);
}

void TPersist_Binary::SaveBytesToFile(const std::filesystem::path& aFile,
                                      std::span<const std::uint8_t> aBytes) {
    WriteFileReplacing(aFile, aBytes);
}

TBytes TPersist_Binary::LoadBytesFromFile(const std::filesystem::path& aFile) {
    // A file that yields no content comes back as an empty vector, just like a file that is empty,
    // so callers cannot tell the two apart.
    return ReadFileBytes(aFile).value_or(TBytes{});
}

}  // namespace pzw
