#pragma once
// RapidJSON's parse and compact print, the peer of our own in the benchmarks that compare with it
// (only where RapidJSON is installed; the program and its libraries never use it).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <string_view>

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

}  // namespace pzw::bench
