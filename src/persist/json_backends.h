#pragma once
// The two JSON backends. Both write the JSON form (json_form.h) and read it with the parser of
// json_parser.h; they differ in how they treat what they read:
// - TPersist_Json reports every unreadable input (missing file, empty or malformed text, a top
//   level that is not an object, a damaged compressed body) as False, and keeps every pair of a
//   repeated name, so the later value ends at the later position;
// - TPersist_Json_Dws raises EJsonParseError for malformed text, and a repeated name replaces the
//   earlier value at the earlier position.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "persist/json_form.h"
#include "persist/json_object_writer.h"
#include "persist/json_text.h"
#include "persist/storage_backend.h"

namespace pzw {

template <class TBackend>
class TPersist_Json_Abstract : public TPersist_Storage<TBackend> {
  public:
    static constexpr bool cTextMatters = true;

    // Writes the JSON text at the stream's position: marker and zlib stream for pscCompressed,
    // the UTF-8 text for pscUncompressed; nothing for a null node or stream. Save options that no
    // reader accepts raise std::invalid_argument before anything is written.
    static void PersistObject_SaveToStream(const TPersistValue_Object* aSourcePersistObject,
                                           TPersistStream* aStream, TPersistSaveOptions aSaveOptions) {
        TPersist_Abstract::CheckSaveOptions(aSaveOptions);
        if (!aSourcePersistObject || !aStream) return;
        WriteText(json_form::PrintText(aSourcePersistObject, aSaveOptions), *aStream, aSaveOptions);
    }

    // The JSON text of the node (compact or pretty by aSaveOptions.Text; the compression plays no
    // part); empty for a null node.
    static std::string PersistObject_SaveToJsonString(const TPersistValue_Object* aSourcePersistObject,
                                                      TPersistSaveOptions aSaveOptions) {
        TPersist_Abstract::CheckSaveOptions(aSaveOptions);
        return json_form::PrintText(aSourcePersistObject, aSaveOptions);
    }

    // Writes the object at the stream's position as PersistObject_SaveToStream writes its tree;
    // the compact text is written straight from the object (TJsonObjectWriter), the same text
    // without the tree.
    static void Object_SaveToStream(TObject& aSourceObject, TPersistStream* aStream,
                                    const TPersistInstanceOptions& aInstanceOptions,
                                    TPersistSaveOptions aSaveOptions) {
        TPersist_Abstract::CheckSaveOptions(aSaveOptions);
        if (aSaveOptions.Text != psoCompact) {
            TPersist_Storage<TBackend>::Object_SaveToStream(aSourceObject, aStream, aInstanceOptions,
                                                            aSaveOptions);
            return;
        }
        Object_WithCompactText(aSourceObject, aInstanceOptions, [&](std::string_view aText) {
            if (aStream) WriteText(aText, *aStream, aSaveOptions);
        });
    }

    // Calls aUse with the compact text of the object, the text Object_SaveToStream writes (in a
    // buffer the thread keeps for the next save); the items of its object lists written on up to
    // aThreads threads (TJsonObjectWriter::Append), the same text.
    static void Object_WithCompactText(TObject& aSourceObject,
                                       const TPersistInstanceOptions& aInstanceOptions,
                                       const std::function<void(std::string_view)>& aUse,
                                       std::size_t aThreads = 1) {
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        persist->SetNodesInArena(true);  // its nodes go away with the engine
        TJsonObjectWriter::WithText(*persist, aSourceObject, aInstanceOptions, aUse, aThreads);
    }

    // The same text in pieces, in order, as the threads wrote it.
    static void Object_WithCompactPieces(TObject& aSourceObject,
                                         const TPersistInstanceOptions& aInstanceOptions,
                                         const std::function<void(std::span<const std::string_view>)>& aUse,
                                         std::size_t aThreads) {
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        persist->SetNodesInArena(true);  // its nodes go away with the engine
        TJsonObjectWriter::WithPieces(*persist, aSourceObject, aInstanceOptions, aUse, aThreads);
    }

    // The JSON text of the object (compact or pretty by aSaveOptions.Text).
    static std::string Object_SaveToJsonString(TObject& aSourceObject,
                                               const TPersistInstanceOptions& aInstanceOptions,
                                               TPersistSaveOptions aSaveOptions) {
        TPersist_Abstract::CheckSaveOptions(aSaveOptions);
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        persist->SetNodesInArena(true);  // the tree goes away with the engine
        if (aSaveOptions.Text == psoCompact) {
            std::string text;
            TJsonObjectWriter::Append(*persist, aSourceObject, aInstanceOptions, text);
            return text;
        }
        TPersistValue_Object* root = persist->CreateRootObject();
        TBackend::Object_SaveToPersistObject(aSourceObject, root, aInstanceOptions);
        return json_form::PrintText(root, aSaveOptions);
    }

    // Fills the object from a parsed JSON object; the result of the engine's reading.
    static bool Object_LoadFromJsonObject(const TJsonValue& aSourceJsonObject, TObject& aTargetObject,
                                          const TPersistInstanceOptions& aInstanceOptions) {
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        TPersistValue_Object* root = persist->CreateRootObject();
        PersistObject_LoadFromJsonObject(aSourceJsonObject, root);
        return TBackend::Object_LoadFromPersistObject(root, aTargetObject, aInstanceOptions);
    }

    // False, and the object untouched, when the text holds no JSON object (TPersist_Json_Dws
    // raises EJsonParseError for malformed text).
    static bool Object_LoadFromJsonString(std::string_view aSourceJsonString, TObject& aTargetObject,
                                          const TPersistInstanceOptions& aInstanceOptions) {
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        TPersistValue_Object* root = nullptr;
        return PersistObject_LoadFromJsonString(aSourceJsonString, persist.get(), root) &&
               TBackend::Object_LoadFromPersistObject(root, aTargetObject, aInstanceOptions);
    }

    static std::string EscapeString(std::string_view aString) { return EscapeJsonString(aString); }

    // ---- parsed JSON objects ----

    // The compact (Text 0) or pretty (Text 1) text of a parsed object; empty for null.
    static std::string Json_SaveToString(const TJsonValue* aSourceJsonObject,
                                         TPersistSaveOptions aSaveOptions) {
        TPersist_Abstract::CheckSaveOptions(aSaveOptions);
        return json_form::PrintJsonText(aSourceJsonObject, aSaveOptions);
    }

    // The text as UTF-8 at the stream's position, compressed behind the marker for
    // pscCompressed; nothing for a null object or stream.
    static void Json_SaveToStream(const TJsonValue* aSourceJsonObject, TPersistStream* aStream,
                                  TPersistSaveOptions aSaveOptions) {
        const std::string text = Json_SaveToString(aSourceJsonObject, aSaveOptions);
        if (!aSourceJsonObject || !aStream) return;
        WriteText(text, *aStream, aSaveOptions);
    }

    // Replaces aFile only once the whole content is on disk (missing folders are created).
    static void Json_SaveToFile(const TJsonValue* aSourceJsonObject, const std::filesystem::path& aFile,
                                TPersistSaveOptions aSaveOptions) {
        if (!aSourceJsonObject) throw std::invalid_argument("Json_SaveToFile: no object to save");
        TPersistMemoryStream stream;
        Json_SaveToStream(aSourceJsonObject, &stream, aSaveOptions);
        WriteFileReplacing(aFile, stream.Bytes());
    }

    // Appends the pairs of the node to a parsed object (made an object if it was not one).
    static void PersistObject_SaveToJsonObject(const TPersistValue_Object* aSourcePersistObject,
                                               TJsonValue* aTargetJsonObject) {
        if (!aSourcePersistObject || !aTargetJsonObject) return;
        if (!aTargetJsonObject->IsObject()) *aTargetJsonObject = TJsonValue::Of(TJsonKind::jkObject);
        json_form::CopyFromObject(*aSourcePersistObject, *aTargetJsonObject);
    }

    // Appends the elements of the node to a parsed array (made an array if it was not one).
    static void PersistArray_SaveToJsonArray(const TPersistValue_Array* aSourcePersistArray,
                                             TJsonValue* aTargetJsonArray) {
        if (!aSourcePersistArray || !aTargetJsonArray) return;
        if (aTargetJsonArray->Kind != TJsonKind::jkArray)
            *aTargetJsonArray = TJsonValue::Of(TJsonKind::jkArray);
        json_form::CopyFromArray(*aSourcePersistArray, *aTargetJsonArray);
    }

    // The object's value tree copied into a parsed object.
    static void Object_SaveToJsonObject(TObject& aSourceObject, TJsonValue* aTargetJsonObject,
                                        const TPersistInstanceOptions& aInstanceOptions) {
        if (!aTargetJsonObject) return;
        const std::unique_ptr<TPersist> persist = TBackend::MakePersist();
        persist->SetNodesInArena(true);  // the tree goes away with the engine
        TPersistValue_Object* root = persist->CreateRootObject();
        TBackend::Object_SaveToPersistObject(aSourceObject, root, aInstanceOptions);
        PersistObject_SaveToJsonObject(root, aTargetJsonObject);
    }

    // True when at least four bytes remain and they are the marker DC 7F 41 02; they are consumed
    // then, or put back with aResetPosition.
    static bool IsCompressed(TPersistStream* aStream, bool aResetPosition) {
        return TPersist_Abstract::ReadMarker(aStream, cJsonCompressedMarker, aResetPosition);
    }
    static bool IsCompressed(const std::filesystem::path& aFile) {
        return TPersist_Abstract::FileStartsWith(aFile, cJsonCompressedMarker);
    }

    // The parsed object when aString is a JSON object; nothing for another top level.
    static std::optional<TJsonValue> TryParseJsonObject(std::string_view aString) {
        return json_form::ParseObject(aString, ParseOptions(), TBackend::cRaiseParseErrors);
    }

    static bool Json_LoadFromString(std::string_view aString, std::optional<TJsonValue>& aTargetJsonObject) {
        aTargetJsonObject = TryParseJsonObject(aString);
        return aTargetJsonObject.has_value();
    }

    // A compressed stream is read from its position, a plain text from the stream's start.
    static bool Json_LoadFromStream(TPersistStream* aStream, std::optional<TJsonValue>& aTargetJsonObject) {
        aTargetJsonObject.reset();
        if (!aStream) return false;
        aTargetJsonObject = json_form::ReadStream(*aStream, ParseOptions(), TBackend::cRaiseParseErrors);
        return aTargetJsonObject.has_value();
    }

    static bool Json_LoadFromFile(const std::filesystem::path& aFile,
                                  std::optional<TJsonValue>& aTargetJsonObject) {
        aTargetJsonObject.reset();
        std::optional<TBytes> bytes = ReadFileBytes(aFile);
        if (!bytes) return false;
        TPersistMemoryStream stream(std::move(*bytes));
        return Json_LoadFromStream(&stream, aTargetJsonObject);
    }

    // Copies a parsed object into an object node; nothing for a null node.
    static void PersistObject_LoadFromJsonObject(const TJsonValue& aSourceJsonObject,
                                                 TPersistValue_Object* aTargetPersistObject) {
        if (aTargetPersistObject && aSourceJsonObject.IsObject())
            json_form::CopyIntoObject(aSourceJsonObject, *aTargetPersistObject);
    }

    // A new root node of aPersist filled from the text; null and False when there is no engine or
    // the text holds no JSON object.
    // The text is parsed straight into the nodes (no parsed JSON tree in between).
    static bool PersistObject_LoadFromJsonString(std::string_view aSourceJsonString, TPersist* aPersist,
                                                 TPersistValue_Object*& aTargetPersistObject) {
        aTargetPersistObject = nullptr;
        if (!aPersist) return false;
        TPersistValue_Object parsed(aPersist);
        if (!json_form::ParseIntoObject(aSourceJsonString, parsed, ParseOptions(),
                                        TBackend::cRaiseParseErrors))
            return false;
        return Adopt(parsed, aPersist, aTargetPersistObject);
    }

    static bool PersistObject_LoadFromStream(TPersistStream* aStream, TPersist* aPersist,
                                             TPersistValue_Object*& aTargetPersistObject) {
        aTargetPersistObject = nullptr;
        if (!aPersist || !aStream) return false;
        TPersistValue_Object parsed(aPersist);
        if (!json_form::ReadStreamInto(*aStream, parsed, ParseOptions(), TBackend::cRaiseParseErrors))
            return false;
        return Adopt(parsed, aPersist, aTargetPersistObject);
    }

  private:
    static void WriteText(std::string_view aText, TPersistStream& aStream, TPersistSaveOptions aSaveOptions) {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(aText.data()),
                                                  aText.size());
        if (aSaveOptions.Compression == pscCompressed) {
            TPersist_Abstract::WriteCompressed(aStream, cJsonCompressedMarker, bytes);
        } else {
            aStream.Write(bytes);
        }
    }

    static TJsonParseOptions ParseOptions() {
        TJsonParseOptions options;
        options.OverwriteDuplicates = TBackend::cOverwriteDuplicates;
        return options;
    }

    // A new root node of aPersist takes the pairs that were read.
    static bool Adopt(TPersistValue_Object& aParsed, TPersist* aPersist,
                      TPersistValue_Object*& aTargetPersistObject) {
        aTargetPersistObject = aPersist->CreateRootObject();
        aTargetPersistObject->TakeMembers(aParsed);
        return true;
    }
};

class TPersist_Json : public TPersist_Json_Abstract<TPersist_Json> {
  public:
    static constexpr bool cRaiseParseErrors = false;
    static constexpr bool cOverwriteDuplicates = false;

    static TJsonValue CreateJsonBoolean(bool aBoolean) {
        return TJsonValue::Of(aBoolean ? TJsonKind::jkTrue : TJsonKind::jkFalse);
    }
};

class TPersist_Json_Dws : public TPersist_Json_Abstract<TPersist_Json_Dws> {
  public:
    static constexpr bool cRaiseParseErrors = true;
    static constexpr bool cOverwriteDuplicates = true;
};

}  // namespace pzw
