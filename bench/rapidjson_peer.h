#pragma once
// RapidJSON's parse and compact print, the peer of our own in the benchmarks that compare with it
// (only where RapidJSON is installed; the program and its libraries never use it), also inside the
// zlib envelope of a project file.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "persist/storage_zlib.h"

namespace pzw::bench {

// One parse; false when RapidJSON refused the text.
inline bool RapidJsonParse(std::string_view aText) {
    rapidjson::Document document;
    document.Parse(aText.data(), aText.size());
    benchmark::DoNotOptimize(&document);
    return !document.HasParseError();
}

// One compact print; answers the length of the text.
inline std::size_t RapidJsonPrintCompact(const rapidjson::Document& aDocument) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    aDocument.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
    return buffer.GetSize();
}

// The peer of a save: one compact print, packed as a project file packs its text (fastest level).
inline void RapidJsonZlibSave(const rapidjson::Document& aDocument) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    aDocument.Accept(writer);
    const TBytes packed =
        ZlibCompress(std::span(reinterpret_cast<const std::uint8_t*>(buffer.GetString()), buffer.GetSize()),
                     cZlibFastestLevel);
    benchmark::DoNotOptimize(packed.data());
}

// The peer of an open: the packed text unpacked and parsed.
inline void RapidJsonZlibOpen(const TBytes& aPacked) {
    const TBytes unpacked = ZlibDecompress(aPacked);
    rapidjson::Document document;
    document.Parse(reinterpret_cast<const char*>(unpacked.data()), unpacked.size());
    benchmark::DoNotOptimize(&document);
}

}  // namespace pzw::bench
