/*
 * Turns objects into JSON and back, with the JSON held as a tree, text, a stream or a file. Saving
 * walks the object into a tree, formats the tree as text and wraps the text in an envelope: the
 * marker followed by a zlib body, or the bare text. Loading goes the other way: the envelope is
 * recognised by its marker, the text is checked and parsed, and the tree is applied to an existing
 * object. File loads read the whole file into a memory stream and then share the stream path. No
 * state is kept between calls, and an engine made here lives for a single walk.
 */
#include "persist/old_json_files.h"

#include "persist/json_form.h"
#include "persist/old_json_printer.h"
#include "persist/persist_utils.h"
#include "persist/storage_files.h"
#include "persist/storage_utf8.h"
#include "persist/storage_zlib.h"

namespace pzw::xPersistence {

// The same envelope as the newer JSON form's.
constexpr std::array<std::uint8_t, 4> CompressedMarker = cJsonCompressedMarker;

namespace {

// Rewinds first, so the result is the whole content wherever the caller left the position; the
// position is not restored afterwards.
TBytes ReadAll(TPersistStream& aStream) {
    aStream.SetPosition(0);
    return aStream.ReadRest();
}

// Text is taken whole or not at all: one malformed sequence makes the result empty, which
// LoadJsonString treats the same as having found no text.
std::string Utf8TextOf(const TBytes& aBytes) {
    std::string text(aBytes.begin(), aBytes.end());
    return IsValidUtf8(text) ? text : std::string();
}

// The bytes of the envelope; empty for option values outside the enumerations.
TBytes EnvelopeBytes(const TJSONValue& aJsonObject, const TPersistSaveOptions& aSaveOptions) {
    // Checked up front because the code below tests only for pscUncompressed; without this line
    // any other value would be written as compressed.
    if (aSaveOptions.Compression != pscCompressed && aSaveOptions.Compression != pscUncompressed) return {};
    const std::string text = TPersistUtils::JsonObjectToString(&aJsonObject, aSaveOptions.Text);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // Plain text gets no marker, which is how loading tells the two forms apart.
    if (aSaveOptions.Compression == pscUncompressed) return TBytes(data, data + text.size());
    // The marker stays outside the zlib data: a body of 26 bytes gives 30 bytes in all, and
    // loading has to skip the first 4 before decompressing.
    TBytes bytes(CompressedMarker.begin(), CompressedMarker.end());
    const TBytes body = ZlibCompress({data, text.size()});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The caller owns the returned tree. It starts as an empty object and stays one if the walk adds
// nothing.
TJSONValuePtr ObjectToJson(TObject& aSourceObject, const TPersistInstanceOptions& aInstanceOptions,
                           TPersistInstanceBehavior aInstanceBehavior) {
    TJSONValuePtr root = TJSONValue::NewObject();
    TPersistUtils::Object_ToJson(aSourceObject, root.get(), aInstanceOptions, aInstanceBehavior);
    return root;
}

}  // namespace

// Adds the values to a tree the caller keeps owning; the engine is local and gone on return. When
// the engine gives no root for the target, nothing is written and the caller is not told.
void TPersistUtils::Object_ToJson(TObject& aSourceObject, TJSONValue* aTargetJsonObject,
                                  const TPersistInstanceOptions& aInstanceOptions,
                                  TPersistInstanceBehavior aInstanceBehavior) {
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.SetRootObject(aTargetJsonObject);
    if (!root) return;
    // The behaviour picks one of three walks. A plain value list takes no instance options, since
    // they are not passed on for pibList.
    if (aInstanceBehavior == pibObject) root->AddInstanceValues(aSourceObject, aInstanceOptions);
    if (aInstanceBehavior == pibList) root->AddListInstanceValues(aSourceObject);
    if (aInstanceBehavior == pibObjectList)
        root->AddObjectListInstanceValues(aSourceObject, aInstanceOptions);
}

std::string TPersistUtils::Object_ToJson(TObject& aSourceObject,
                                         const TPersistInstanceOptions& aInstanceOptions,
                                         const TPersistSaveOptions& aSaveOptions,
                                         TPersistInstanceBehavior aInstanceBehavior) {
    const TJSONValuePtr root = ObjectToJson(aSourceObject, aInstanceOptions, aInstanceBehavior);
    // Only the text layout is used here; Compression has no effect on a string result.
    return JsonObjectToString(root.get(), aSaveOptions.Text);
}

void TPersistUtils::Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                        const TPersistInstanceOptions& aInstanceOptions,
                                        const TPersistSaveOptions& aSaveOptions,
                                        TPersistInstanceBehavior aInstanceBehavior) {
    const TJSONValuePtr root = ObjectToJson(aSourceObject, aInstanceOptions, aInstanceBehavior);
    Json_SaveToStream(root.get(), aStream, aSaveOptions);
}

void TPersistUtils::Object_SaveToFile(TObject& aSourceObject, const std::filesystem::path& aFile,
                                      const TPersistInstanceOptions& aInstanceOptions,
                                      const TPersistSaveOptions& aSaveOptions,
                                      TPersistInstanceBehavior aInstanceBehavior) {
    const TJSONValuePtr root = ObjectToJson(aSourceObject, aInstanceOptions, aInstanceBehavior);
    Json_SaveToFile(root.get(), aFile, aSaveOptions);
}

bool TPersistUtils::Object_LoadFromJson(std::string_view aSourceJsonText, TObject& aTargetObject,
                                        const TPersistInstanceOptions& aInstanceOptions,
                                        TPersistInstanceBehavior aInstanceBehavior) {
    const TJSONValuePtr root = TryParseJsonObject(aSourceJsonText);
    // Text that does not parse to a JSON object ends here with false, before the target object has
    // been touched.
    return root && Object_LoadFromJson(root.get(), aTargetObject, aInstanceOptions, aInstanceBehavior);
}

bool TPersistUtils::Object_LoadFromJson(TJSONValue* aSourceJsonObject, TObject& aTargetObject,
                                        const TPersistInstanceOptions& aInstanceOptions,
                                        TPersistInstanceBehavior aInstanceBehavior) {
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.SetRootObject(aSourceJsonObject);
    if (!root) return false;
    // At the root a list is not cleared first; its content is replaced all the same.
    if (aInstanceBehavior == pibObject) root->SetInstanceValues(aTargetObject, aInstanceOptions);
    if (aInstanceBehavior == pibList) root->SetListInstanceValues(aTargetObject, false);
    if (aInstanceBehavior == pibObjectList)
        root->SetObjectListInstanceValues(aTargetObject, aInstanceOptions, false);
    // True means that the root was accepted; it does not tell whether particular values were found
    // or set.
    return true;
}

bool TPersistUtils::Object_LoadFromStream(TPersistStream* aStream, TObject& aTargetObject,
                                          const TPersistInstanceOptions& aInstanceOptions,
                                          TPersistInstanceBehavior aInstanceBehavior) {
    TJSONValuePtr root;
    // The order matters: the target object is changed only after the whole stream has been read
    // and parsed.
    return Json_LoadFromStream(aStream, root) &&
           Object_LoadFromJson(root.get(), aTargetObject, aInstanceOptions, aInstanceBehavior);
}

bool TPersistUtils::Object_LoadFromFile(const std::filesystem::path& aFile, TObject& aTargetObject,
                                        const TPersistInstanceOptions& aInstanceOptions,
                                        TPersistInstanceBehavior aInstanceBehavior) {
    TJSONValuePtr root;
    return Json_LoadFromFile(aFile, root) &&
           Object_LoadFromJson(root.get(), aTargetObject, aInstanceOptions, aInstanceBehavior);
}

void TPersistUtils::Json_SaveToStream(const TJSONValue* aSourceJsonObject, TPersistStream* aStream,
                                      const TPersistSaveOptions& aSaveOptions) {
    // With a null tree or stream nothing is written, so the stream stays as it was.
    if (!aSourceJsonObject || !aStream) return;
    aStream->Write(EnvelopeBytes(*aSourceJsonObject, aSaveOptions));
}

void TPersistUtils::Json_SaveToStream(const TJsonObjectProxy* aSourceJsonObjectProxy, TPersistStream* aStream,
                                      const TPersistSaveOptions& aSaveOptions) {
    // A null proxy is passed on as a null tree and so follows the rule for null in the overload
    // above.
    Json_SaveToStream(aSourceJsonObjectProxy ? aSourceJsonObjectProxy->JsonObject() : nullptr, aStream,
                      aSaveOptions);
}

void TPersistUtils::Json_SaveToFile(const TJSONValue* aSourceJsonObject, const std::filesystem::path& aFile,
                                    const TPersistSaveOptions& aSaveOptions) {
    // Unlike the stream form, a null tree does not return early: the file is still written, with
    // no bytes.
    const TBytes bytes = aSourceJsonObject ? EnvelopeBytes(*aSourceJsonObject, aSaveOptions) : TBytes();
    WriteFileReplacing(aFile, bytes);
}

void TPersistUtils::Json_SaveToFile(const TJsonObjectProxy* aSourceJsonObjectProxy,
                                    const std::filesystem::path& aFile,
                                    const TPersistSaveOptions& aSaveOptions) {
    Json_SaveToFile(aSourceJsonObjectProxy ? aSourceJsonObjectProxy->JsonObject() : nullptr, aFile,
                    aSaveOptions);
}

bool TPersistUtils::Json_LoadFromStream(TPersistStream* aStream, TJSONValuePtr& aTargetJsonObject) {
    if (!aStream) return false;
    // Parsed into a local first, so the caller's pointer keeps its former tree when loading fails.
    TJSONValuePtr root = TryParseJsonObject(LoadJsonString(*aStream));
    if (!root) return false;
    aTargetJsonObject = std::move(root);
    return true;
}

bool TPersistUtils::Json_LoadFromStream(TPersistStream* aStream, TJsonPersist* aJsonPersist,
                                        TJsonObjectProxy*& aTargetJsonObjectProxy) {
    TJSONValuePtr root;
    // The engine is tested before the load, so a null engine leaves the stream unread.
    if (!aJsonPersist || !Json_LoadFromStream(aStream, root)) return false;
    // The tree moves into the engine, which owns it from here; the proxy handed out is a plain
    // pointer the caller must not delete.
    aTargetJsonObjectProxy = aJsonPersist->AdoptRootObject(std::move(root));
    return true;
}

bool TPersistUtils::Json_LoadFromFile(const std::filesystem::path& aFile, TJSONValuePtr& aTargetJsonObject) {
    std::optional<TBytes> bytes = ReadFileBytes(aFile);
    if (!bytes) return false;
    // The bytes are moved into the stream, so a large file is not copied a second time.
    TPersistMemoryStream stream(std::move(*bytes));
    return Json_LoadFromStream(&stream, aTargetJsonObject);
}

bool TPersistUtils::Json_LoadFromFile(const std::filesystem::path& aFile, TJsonPersist* aJsonPersist,
                                      TJsonObjectProxy*& aTargetJsonObjectProxy) {
    TJSONValuePtr root;
    if (!aJsonPersist || !Json_LoadFromFile(aFile, root)) return false;
    aTargetJsonObjectProxy = aJsonPersist->AdoptRootObject(std::move(root));
    return true;
}

std::string TPersistUtils::Stream_SaveToBase64String(TPersistStream* aSourceStream) {
    // The whole stream is encoded, whatever its position; a null stream gives an empty string.
    return aSourceStream ? EncodeBase64Text(ReadAll(*aSourceStream)) : std::string();
}

bool TPersistUtils::Stream_LoadFromBase64String(std::string_view aSourceBase64String,
                                                TPersistStream* aTargetStream) {
    if (!aTargetStream) return false;
    // Written without seeking before or after, so the caller chooses where the bytes go and must
    // rewind before reading them back.
    aTargetStream->Write(DecodeBase64(aSourceBase64String));
    return true;
}

bool TPersistUtils::IsCompressed(TPersistStream& aStream, bool aResetPosition) {
    // The comparison is strict because a marker needs a body after it: a stream of 4 bytes is
    // never compressed, one of 5 may be. The size test also comes first, so a shorter stream is
    // not read for a marker.
    const bool compressed =
        aStream.GetSize() > CompressedMarker.size() && aStream.ReadMarker(CompressedMarker, true);
    // Without the reset, LoadJsonString can carry on from where the marker was looked for.
    if (aResetPosition) aStream.SetPosition(0);
    return compressed;
}

bool TPersistUtils::IsCompressed(const std::filesystem::path& aFile) {
    std::optional<TBytes> bytes = ReadFileBytes(aFile);
    if (!bytes) return false;
    TPersistMemoryStream stream(std::move(*bytes));
    return IsCompressed(stream, true);
}

// Tries the compressed form first and falls back to plain text, so callers need not know how the
// data was saved. The result is empty when neither reading gives valid UTF-8.
std::string TPersistUtils::LoadJsonString(TPersistStream& aStream) {
    std::string text;
    if (IsCompressed(aStream, false)) {
        // The skip counts from the current position, so it relies on the marker test leaving the
        // stream at the marker's start. With the marker at 0, reading goes on at 4.
        aStream.SetPosition(aStream.GetPosition() + CompressedMarker.size());
        try {
            text = Utf8TextOf(ZlibDecompress(aStream.ReadRest()));
        } catch (const EPersistDecompressError&) {
            // A failed decompression is not an error yet: the empty text leads into the plain
            // reading below. Other exceptions pass through to the caller.
            text.clear();
        }
    }
    // Reached for unmarked data, and also when the body failed to decompress or held no valid
    // text. ReadAll rewinds, so the marker bytes are part of what is read then.
    if (text.empty()) text = Utf8TextOf(ReadAll(aStream));
    return text;
}

std::string TPersistUtils::LoadJsonString(const std::filesystem::path& aFile) {
    std::optional<TBytes> bytes = ReadFileBytes(aFile);
    if (!bytes) return std::string();
    TPersistMemoryStream stream(std::move(*bytes));
    return LoadJsonString(stream);
}

TJSONValuePtr TPersistUtils::TryParseJsonObject(std::string_view aString) {
    TJSONValuePtr value = ParseJSONValue(aString);
    // Valid JSON of another kind, such as [1,2] or 5, is refused too, because the walks need an
    // object at the root.
    return value && value->IsObject() ? std::move(value) : nullptr;
}

// A value outside the enumeration gives an empty string instead of falling back to one of the
// layouts.
std::string TPersistUtils::JsonObjectToString(const TJSONValue* aJsonObject,
                                              TPersistSaveOutput aTextOptions) {
    if (aTextOptions == psoCompact) return FormatJson(aJsonObject, false);
    if (aTextOptions == psoPrettyPrint) return FormatJson(aJsonObject, true);
    return std::string();
}

}  // namespace pzw::xPersistence
