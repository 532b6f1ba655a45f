#include "persist/binary_backend.h"

#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_zlib.h"

namespace pzw {

void TPersist_Binary::PersistObject_SaveToStream(const TPersistValue_Object* aSourcePersistObject,
                                                 TPersistStream* aStream, TPersistSaveOptions aSaveOptions) {
    CheckSaveOptions(aSaveOptions, cTextMatters);
    if (!aSourcePersistObject || !aStream) return;
    TBinaryWriter writer;
    writer.Write(*aSourcePersistObject);
    const TBytes& body = writer.Body();
    if (aSaveOptions.Compression == pscCompressed) {
        WriteCompressed(*aStream, cBinaryHeaderCompressed, body);
    } else {
        aStream->Write(cBinaryHeaderPlain);
        aStream->Write(body);
    }
}

bool TPersist_Binary::PersistObject_LoadFromStream(TPersistStream* aStream, TPersist* aPersist,
                                                   TPersistValue_Object*& aTargetPersistObject) {
    aTargetPersistObject = nullptr;
    if (!aStream || !aPersist) return false;
    aTargetPersistObject = aPersist->CreateRootObject();
    if (aStream->Remaining() < cBinaryHeaderPlain.size()) return false;
    TBytes body;
    if (IsCompressed(aStream, false)) {  // consumes the header, whichever it is
        body = ZlibDecompress(aStream->ReadRest());
    } else {
        body = aStream->ReadRest();  // the plain header is not compared
        if (body.empty()) return false;
    }
    TBinaryReader reader(std::move(body));
    return reader.Read(*aTargetPersistObject);
}

TBytes TPersist_Binary::Object_SaveToBytes(TObject& aSourceObject,
                                           const TPersistInstanceOptions& aInstanceOptions,
                                           TPersistSaveOptions aSaveOptions) {
    TPersistMemoryStream stream;
    Object_SaveToStream(aSourceObject, &stream, aInstanceOptions, aSaveOptions);
    return stream.Bytes();
}

bool TPersist_Binary::Object_LoadFromBytes(std::span<const std::uint8_t> aBytes, TObject& aTargetObject,
                                           const TPersistInstanceOptions& aInstanceOptions) {
    TPersistMemoryStream stream(TBytes(aBytes.begin(), aBytes.end()));
    return Object_LoadFromStream(&stream, aTargetObject, aInstanceOptions);
}

std::string TPersist_Binary::Object_SaveToBase64String(TObject& aSourceObject,
                                                       const TPersistInstanceOptions& aInstanceOptions,
                                                       TPersistSaveOptions aSaveOptions) {
    return EncodeBase64Lines(Object_SaveToBytes(aSourceObject, aInstanceOptions, aSaveOptions));
}

bool TPersist_Binary::Object_LoadFromBase64String(std::string_view aSourceBase64String,
                                                  TObject& aTargetObject,
                                                  const TPersistInstanceOptions& aInstanceOptions) {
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
    return ReadFileBytes(aFile).value_or(TBytes{});
}

}  // namespace pzw
