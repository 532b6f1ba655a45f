#pragma once
// Whole objects of the older JSON persistence as JSON objects, text, streams and files. A saved
// file is the envelope marker DC 7F 41 02 and a zlib stream of the UTF-8 JSON text, or the plain
// UTF-8 text; files are written to a temporary file that is then renamed over the target. Every
// object operation uses a fresh engine.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "persist/old_json_persist.h"
#include "persist/storage_stream.h"

namespace pzw::xPersistence {

// The four bytes that open a compressed envelope.
extern const std::array<std::uint8_t, 4> CompressedMarker;

class TPersistUtils {
  public:
    // Fills aTargetJsonObject (nothing when it is null or not an object).
    static void Object_ToJson(TObject& aSourceObject, TJSONValue* aTargetJsonObject,
                              const TPersistInstanceOptions& aInstanceOptions,
                              TPersistInstanceBehavior aInstanceBehavior);
    // The JSON text, compact or pretty by aSaveOptions.Text, never compressed.
    static std::string Object_ToJson(TObject& aSourceObject, const TPersistInstanceOptions& aInstanceOptions,
                                     const TPersistSaveOptions& aSaveOptions,
                                     TPersistInstanceBehavior aInstanceBehavior);
    static void Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    const TPersistSaveOptions& aSaveOptions,
                                    TPersistInstanceBehavior aInstanceBehavior);
    // Missing folders are created; errors of the file system raise std::filesystem::filesystem_error
    // and leave an existing file as it was.
    static void Object_SaveToFile(TObject& aSourceObject, const std::filesystem::path& aFile,
                                  const TPersistInstanceOptions& aInstanceOptions,
                                  const TPersistSaveOptions& aSaveOptions,
                                  TPersistInstanceBehavior aInstanceBehavior);

    // True whenever a JSON object was there (a text must parse as one).
    static bool Object_LoadFromJson(std::string_view aSourceJsonText, TObject& aTargetObject,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistInstanceBehavior aInstanceBehavior);
    static bool Object_LoadFromJson(TJSONValue* aSourceJsonObject, TObject& aTargetObject,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistInstanceBehavior aInstanceBehavior);
    // False (and the object untouched) when no JSON object could be read.
    static bool Object_LoadFromStream(TPersistStream* aStream, TObject& aTargetObject,
                                      const TPersistInstanceOptions& aInstanceOptions,
                                      TPersistInstanceBehavior aInstanceBehavior);
    static bool Object_LoadFromFile(const std::filesystem::path& aFile, TObject& aTargetObject,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistInstanceBehavior aInstanceBehavior);

    // Writes the envelope at the stream's position; nothing without a stream or object, or for
    // option values outside the enumerations.
    static void Json_SaveToStream(const TJSONValue* aSourceJsonObject, TPersistStream* aStream,
                                  const TPersistSaveOptions& aSaveOptions);
    static void Json_SaveToStream(const TJsonObjectProxy* aSourceJsonObjectProxy, TPersistStream* aStream,
                                  const TPersistSaveOptions& aSaveOptions);
    static void Json_SaveToFile(const TJSONValue* aSourceJsonObject, const std::filesystem::path& aFile,
                                const TPersistSaveOptions& aSaveOptions);
    static void Json_SaveToFile(const TJsonObjectProxy* aSourceJsonObjectProxy,
                                const std::filesystem::path& aFile, const TPersistSaveOptions& aSaveOptions);
    // True and the caller's new object when the stream holds a JSON object.
    static bool Json_LoadFromStream(TPersistStream* aStream, TJSONValuePtr& aTargetJsonObject);
    // As above, the object belonging to aJsonPersist and wrapped in a proxy; false without an engine.
    static bool Json_LoadFromStream(TPersistStream* aStream, TJsonPersist* aJsonPersist,
                                    TJsonObjectProxy*& aTargetJsonObjectProxy);
    static bool Json_LoadFromFile(const std::filesystem::path& aFile, TJSONValuePtr& aTargetJsonObject);
    static bool Json_LoadFromFile(const std::filesystem::path& aFile, TJsonPersist* aJsonPersist,
                                  TJsonObjectProxy*& aTargetJsonObjectProxy);

    // The whole stream, from its start, as Base64 text with CR LF line breaks after 76 characters.
    static std::string Stream_SaveToBase64String(TPersistStream* aSourceStream);
    // Writes the decoded bytes at the target's position; false without a target.
    static bool Stream_LoadFromBase64String(std::string_view aSourceBase64String,
                                            TPersistStream* aTargetStream);

    // True when the stream is longer than 4 bytes and the 4 bytes at its position are the marker.
    static bool IsCompressed(TPersistStream& aStream, bool aResetPosition);
    static bool IsCompressed(const std::filesystem::path& aFile);
    // The JSON text of an envelope; empty when it cannot be read.
    static std::string LoadJsonString(TPersistStream& aStream);
    static std::string LoadJsonString(const std::filesystem::path& aFile);
    // The parsed JSON object, or null when the text is not valid JSON or not an object.
    static TJSONValuePtr TryParseJsonObject(std::string_view aString);
    // Compact or pretty text; empty for any other value.
    static std::string JsonObjectToString(const TJSONValue* aJsonObject, TPersistSaveOutput aTextOptions);
};

}  // namespace pzw::xPersistence
