#pragma once
// Field encodings shared by the object, property and number-list records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectstore/byte_stream.h"

namespace pzw {

// Text field: int32 count of UTF-16 code units, then UTF-16LE (Version above 16) or one
// code page 1252 byte per unit (Version 16 and below).
void WriteStringField(TByteStream& Stream, const std::string& Text, int Version);
void ReadStringField(TByteStream& Stream, std::string& Text, int Version);
// Bytes the field takes when written with Version.
int StringFieldSize(const std::string& Text, int Version);

// Largest picture or stream block a reader takes; a larger stored size fails the read.
constexpr std::int32_t kMaxStoredBlockSize = 64 * 1024 * 1024;

// Memory-stream block: int32 size (-1 for none), then the bytes.
void WriteStreamBlock(TByteStream& Stream, const TByteStream* MemStream);
int ReadStreamBlock(TByteStream& Stream, std::unique_ptr<TByteStream>& MemStream);

// A picture as the store keeps it: the graphic's own stream form and its kind
// (1 bitmap, 2 metafile, 3 JPEG, 4 icon, 10 any other graphic class).
struct TStorePicture {
    std::uint8_t Kind = 0;
    std::vector<std::uint8_t> Data;
};
void WritePictureBlock(TByteStream& Stream, const std::optional<TStorePicture>& Picture);
void ReadPictureBlock(TByteStream& Stream, std::optional<TStorePicture>& Picture);

void SkipOldSecurityList(TByteStream& Stream, int Version);

}  // namespace pzw
