/*
 * Encodes and decodes the variable-length fields of the store's records, each led by an int32 size
 * or count. Writers and readers come in pairs that must agree byte for byte, with Version choosing
 * the text width. Readers compare the stored size with the bytes that remain before they allocate
 * or skip, and throw EStreamReadError when it cannot fit.
 */
#include "objectstore/store_fields.h"

#include "objectstore/store_text.h"

namespace pzw {

void WriteStringField(TByteStream& Stream, const std::string& Text, int Version) {
    if (Version > 16) {
        const std::u16string units = Utf8ToUtf16(Text);
        Stream.WriteI32(static_cast<std::int32_t>(units.size()));
        for (char16_t u : units) Stream.WriteU16(u);
    } else {
        const std::string bytes = Utf8ToCp1252(Text);  // one byte per UTF-16 code unit
        Stream.WriteI32(static_cast<std::int32_t>(bytes.size()));
        Stream.WriteBytes(bytes.data(), bytes.size());
    }
}

void ReadStringField(TByteStream& Stream, std::string& Text, int Version) {
    std::int32_t n = Stream.ReadI32();
    if (n <= 0) {
        Text.clear();
        return;
    }
    const std::size_t width = Version > 16 ? 2 : 1;
    // Dividing the remainder avoids an overflow of n * width. With 9 bytes left and two-byte
    // units, 9 / 2 = 4, so a count of 5 is refused.
    if (static_cast<std::size_t>(n) > Stream.Remaining() / width) throw EStreamReadError();
    if (width == 2) {
        std::u16string units(static_cast<std::size_t>(n), u'\0');
        for (auto& u : units) u = Stream.ReadU16();
        Text = Utf16ToUtf8(units);
    } else {
        std::string bytes(static_cast<std::size_t>(n), '\0');
        Stream.ReadBytes(bytes.data(), bytes.size());
        Text = Cp1252ToUtf8(bytes);
    }
}

int StringFieldSize(const std::string& Text, int Version) {
    // Four bytes of count plus the units: "abc" takes 4 + 3 * 2 = 10 bytes for Version 17 and 4 +
    // 3 = 7 for Version 16.
    return 4 + Utf16Length(Text) * (Version > 16 ? 2 : 1);
}

void WriteStreamBlock(TByteStream& Stream, const TByteStream* MemStream) {
    if (!MemStream) {
        Stream.WriteI32(-1);
        return;
    }
    Stream.WriteI32(static_cast<std::int32_t>(MemStream->Size()));
    Stream.WriteBytes(MemStream->Bytes().data(), MemStream->Size());
}

// Returns the block's size, or -1 for an empty stream or a stored "none"; in both cases MemStream
// keeps what it held. Size 0 is a real, empty block and still creates the stream.
int ReadStreamBlock(TByteStream& Stream, std::unique_ptr<TByteStream>& MemStream) {
    if (Stream.Size() == 0) return -1;
    std::int32_t size = Stream.ReadI32();
    if (size < 0) return -1;
    if (size > kMaxStoredBlockSize || static_cast<std::size_t>(size) > Stream.Remaining())
        throw EStreamReadError();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    Stream.ReadBytes(bytes.data(), bytes.size());
    if (!MemStream) MemStream = std::make_unique<TByteStream>();
    MemStream->Assign(std::move(bytes));
    return size;
}

void WritePictureBlock(TByteStream& Stream, const std::optional<TStorePicture>& Picture) {
    // A picture without data is written as none, with no kind byte after the -1.
    if (!Picture || Picture->Data.empty()) {
        Stream.WriteI32(-1);
        return;
    }
    Stream.WriteI32(static_cast<std::int32_t>(Picture->Data.size()));
    Stream.WriteBytes(Picture->Data.data(), Picture->Data.size());
    Stream.WriteU8(Picture->Kind);
}

void ReadPictureBlock(TByteStream& Stream, std::optional<TStorePicture>& Picture) {
    Picture.reset();
    std::int32_t size = Stream.ReadI32();
    if (size < 1) return;
    if (size > kMaxStoredBlockSize || static_cast<std::size_t>(size) > Stream.Remaining())
        throw EStreamReadError();
    TStorePicture pic;
    pic.Data.resize(static_cast<std::size_t>(size));
    Stream.ReadBytes(pic.Data.data(), pic.Data.size());
    // The kind byte is consumed even when the picture is then dropped for a kind outside 1 to 4,
    // so the next field starts at the right position.
    pic.Kind = Stream.ReadU8();
    if (pic.Kind >= 1 && pic.Kind <= 4) Picture = std::move(pic);
}

void SkipOldSecurityList(TByteStream& Stream, int Version) {
    std::int32_t n = Stream.ReadI32();
    // An entry takes 13 bytes from Version 8 on and 9 before: three entries of Version 8 move the
    // position by 39.
    const std::size_t entry = Version >= 8 ? 13 : 9;
    if (n <= 0) return;
    if (static_cast<std::size_t>(n) > Stream.Remaining() / entry) throw EStreamReadError();
    Stream.SetPosition(Stream.Position() + static_cast<std::size_t>(n) * entry);
}

}  // namespace pzw
