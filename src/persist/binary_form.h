#pragma once
// The tagged binary form of a value tree: a 4-byte header, then the body, plain or as one zlib
// stream. The body is one tagged object; integers are signed 32-bit little-endian, texts UTF-8.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "persist/persist_value.h"
#include "persist/storage_stream.h"

namespace pzw {

// 60 33 A5 03: the body that follows is one zlib stream.
inline constexpr std::array<std::uint8_t, 4> cBinaryHeaderCompressed{0x60, 0x33, 0xA5, 0x03};
// A0 DF 4E 04: the body follows as it is.
inline constexpr std::array<std::uint8_t, 4> cBinaryHeaderPlain{0xA0, 0xDF, 0x4E, 0x04};

enum TBinaryTag : std::uint8_t {
    btObject = 0x01,
    btArray = 0x02,
    btString = 0x03,
    btNumber = 0x04,
    btFalse = 0x05,
    btTrue = 0x06,
    btNull = 0x07,
    btBinary = 0x08,
};

// Builds the body of one object node, appended to a buffer: its size is worked out first, so the
// buffer grows once and every value is stored in place.
class TBinaryWriter {
  public:
    // Appends the object node as the root value (tag 01 and its pairs in key order; meta
    // information is not part of this form) to aTarget.
    static void Append(const TPersistValue_Object& aSourceObject, TBytes& aTarget);

    // Pieces of a body written as it goes (TBinaryObjectWriter): the bytes of a value (its tag
    // and payload), and the value, a count or a length written at aAt.
    static std::size_t ValueSize(const TPersistValue& aValue);
    static void PutValue(const TPersistValue& aValue, std::uint8_t* aAt);
    static void PutCount(std::size_t aCount, std::uint8_t* aAt);

  private:
    explicit TBinaryWriter(std::uint8_t* aOut) : fOut(aOut) {}
    void WriteValue(const TPersistValue* aValue);
    void WriteObjectPayload(const TPersistValue_Object& aObject);
    void WriteInt32(std::int32_t aValue);
    void WriteByte(std::uint8_t aValue) { *fOut++ = aValue; }
    void WriteBytes(const void* aBytes, std::size_t aCount);
    void WriteText(std::string_view aText);

    std::uint8_t* fOut;
};

// Reads a body held in memory into an object node.
class TBinaryReader {
  public:
    // Deepest nesting of objects and arrays accepted.
    static constexpr int cMaxDepth = 512;

    // The body is read where it lies; it must outlive the reader.
    explicit TBinaryReader(std::span<const std::uint8_t> aBody)
        : fAt(aBody.data()), fEnd(aBody.data() + aBody.size()) {}
    // The reader keeps the body.
    explicit TBinaryReader(TBytes aBody)
        : fOwned(std::move(aBody)), fAt(fOwned.data()), fEnd(fOwned.data() + fOwned.size()) {}
    TBinaryReader(const TBinaryReader&) = delete;
    TBinaryReader& operator=(const TBinaryReader&) = delete;

    // Reads one tag; for 01 the object's pairs go into aTargetObject. The nodes below it live in
    // the arena of its engine (when it has one), as parsed trees do. False for another root tag
    // or when a tag outside 01 to 08 occurs anywhere (such a tag adds nothing). Raises
    // EPersistReadError when the body ends early, a length is negative or larger than the bytes
    // left, or the nesting is deeper than cMaxDepth.
    bool Read(TPersistValue_Object& aTargetObject);

    // One value of the body as Read makes it inside an object at nesting depth aDepth: the node
    // for aTag and its payload at aAt (which moves past it) in aPersist's arena. False when a tag
    // outside 01 to 08 occurs in it (aSlot may then hold part of it); EPersistReadError as Read.
    bool ReadValueAt(std::uint8_t aTag, const std::uint8_t*& aAt, TPersistValuePtr& aSlot, TPersist& aPersist,
                     int aDepth);

    // The pieces at aAt, which moves past them, checked against the end of the body
    // (EPersistReadError where the body ends early or a length is negative or too large).
    void Need(const std::uint8_t* aAt, std::size_t aCount) const {
        if (aCount > static_cast<std::size_t>(fEnd - aAt)) [[unlikely]]
            ThrowEndsEarly();
    }
    std::uint8_t ReadByte(const std::uint8_t*& aAt) const {
        Need(aAt, 1);
        return *aAt++;
    }
    std::int32_t ReadInt32(const std::uint8_t*& aAt) const {
        Need(aAt, 4);
        std::uint32_t bits;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bits, aAt, 4);
        } else {
            bits = static_cast<std::uint32_t>(aAt[0]) | (static_cast<std::uint32_t>(aAt[1]) << 8) |
                   (static_cast<std::uint32_t>(aAt[2]) << 16) | (static_cast<std::uint32_t>(aAt[3]) << 24);
        }
        aAt += 4;
        return static_cast<std::int32_t>(bits);
    }
    // The payload of a number (8 bytes, little-endian).
    double ReadNumber(const std::uint8_t*& aAt) const {
        Need(aAt, 8);
        std::uint64_t bits;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bits, aAt, 8);
        } else {
            bits = 0;
            for (int i = 7; i >= 0; --i) bits = (bits << 8) | aAt[i];
        }
        aAt += 8;
        return std::bit_cast<double>(bits);
    }
    // A byte count followed by that many bytes, checked before anything of that size is taken;
    // the bytes stay in the body.
    std::span<const std::uint8_t> ReadCounted(const std::uint8_t*& aAt) const {
        const std::int32_t length = ReadInt32(aAt);
        if (length < 0 || static_cast<std::size_t>(length) > static_cast<std::size_t>(fEnd - aAt))
            [[unlikely]]
            ThrowBadLength(length);
        const std::span<const std::uint8_t> bytes(aAt, static_cast<std::size_t>(length));
        aAt += length;
        return bytes;
    }

  private:
    [[noreturn]] static void ThrowEndsEarly();
    [[noreturn]] static void ThrowBadLength(std::int32_t aLength);
    bool ReadObjectPayload(TPersistValue_Object& aObject, int aDepth);
    bool ReadArrayPayload(TPersistValue_Array& aArray, int aDepth);
    // The node for the tag (and its payload at aAt) into aSlot; false for a tag outside 01 to 08.
    bool ReadValue(std::uint8_t aTag, const std::uint8_t*& aAt, TPersistValuePtr& aSlot, TPersist* aPersist,
                   int aDepth, bool& aOk);
    // A counted text where it lies in the body when it is well-formed UTF-8, else its sanitised
    // form (valid until the next text is read).
    std::string_view ReadText(const std::uint8_t*& aAt);
    // A node of the engine's arena (or the heap), owned by the caller.
    template <class T, class... A>
    T* NewNode(TPersist* aPersist, A&&... aArguments);

    TBytes fOwned;
    // The engine's arena that the nodes, keys and texts of the tree come from (null: the heap).
    TPersistArena* fArena = nullptr;
    const std::uint8_t* fAt;
    const std::uint8_t* fEnd;
    // The sanitised form of an ill-formed text.
    std::string fSanitized;
};

}  // namespace pzw
