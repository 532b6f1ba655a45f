/*
 * Turns value trees into the tagged body bytes and back. Writing makes two passes over the same
 * tree: ValueSize and ObjectPayloadSize measure it, then TBinaryWriter stores tags, counts and
 * payloads through a bare pointer into the buffer sized from that measure, so both passes must
 * agree byte for byte. Reading is a bounds-checked recursive descent in which ReadValue handles
 * one tag, and ReadObjectPayload and ReadArrayPayload loop over it for nested lists. The nested
 * calls pass the reading position to each other through fAt. An unknown tag is dropped and makes
 * the result False, while damaged lengths or too deep nesting raise an exception.
 */
#include "persist/binary_form.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// Counts and lengths of a written body are int32; a larger tree cannot be stored.
std::int32_t CheckedCount(std::size_t aCount) {
    // The limit itself still fits: 2147483647 passes, 2147483648 raises.
    if (aCount > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Binary form: a count or length exceeds 2^31-1");
    return static_cast<std::int32_t>(aCount);
}

// Declared ahead because objects and values measure each other recursively.
std::size_t ObjectPayloadSize(const TPersistValue_Object& aObject);

// The bytes WriteValue writes for the value.
std::size_t ValueSize(const TPersistValue* aValue) {
    // A missing node counts no bytes, since WriteValue writes none for it.
    if (!aValue) return 0;
    // Each case must count exactly what the same case of WriteValue stores; the writer has no end
    // pointer, so a size too small here would let it write past the buffer.
    switch (aValue->Kind()) {
        case TPersistValueKind::Object:
            return 1 + ObjectPayloadSize(static_cast<const TPersistValue_Object&>(*aValue));
        case TPersistValueKind::Array: {
            // Tag and element count, then the elements with their own tags: an array of two
            // numbers takes 5 + 9 + 9 = 23 bytes.
            std::size_t size = 1 + 4;
            for (const auto& element : static_cast<const TPersistValue_Array&>(*aValue))
                size += ValueSize(element.get());
            return size;
        }
        case TPersistValueKind::String:
            return 1 + 4 + static_cast<const TPersistValue_String&>(*aValue).Value().size();
        case TPersistValueKind::Number:
            return 1 + 8;
        case TPersistValueKind::Boolean:
        case TPersistValueKind::Null:
            return 1;
        case TPersistValueKind::Binary:
            return 1 + 4 + static_cast<const TPersistValue_Binary&>(*aValue).Stream().size();
    }
    return 0;
}

// Leaves out the object's tag, which the callers add. One pair "ab" with the value true gives 4
// for the pair count, 4 + 2 for the key and 1 for the value, so 11 bytes.
std::size_t ObjectPayloadSize(const TPersistValue_Object& aObject) {
    std::size_t size = 4;
    for (const TPersistValueMember& member : aObject.Members())
        size += 4 + member.Key.size() + ValueSize(member.Value.get());
    return size;
}

}  // namespace

// --- writing ---

void TBinaryWriter::Append(const TPersistValue_Object& aSourceObject, TBytes& aTarget) {
    // Sized once: a result list is some hundred kilobytes, written in pieces of a few bytes.
    const std::size_t start = aTarget.size();
    const std::size_t size = 1 + ObjectPayloadSize(aSourceObject);
    // The resize may move the buffer, so the writer's pointer is taken only afterwards. Bytes
    // already in aTarget stay in front of the new body.
    aTarget.resize(start + size);
    TBinaryWriter writer(aTarget.data() + start);
    writer.WriteByte(btObject);
    writer.WriteObjectPayload(aSourceObject);
}

// The qualified name reaches the free function above; inside the class the plain name would find
// this member itself.
std::size_t TBinaryWriter::ValueSize(const TPersistValue& aValue) {
    return pzw::ValueSize(&aValue);
}

// The caller must provide ValueSize(aValue) bytes at aAt; nothing here checks the room.
void TBinaryWriter::PutValue(const TPersistValue& aValue, std::uint8_t* aAt) {
    TBinaryWriter(aAt).WriteValue(&aValue);
}

// Takes four bytes at aAt. A count that is too large raises before any of them is written.
void TBinaryWriter::PutCount(std::size_t aCount, std::uint8_t* aAt) {
    TBinaryWriter(aAt).WriteInt32(CheckedCount(aCount));
}

void TBinaryWriter::WriteBytes(const void* aBytes, std::size_t aCount) {
    // An empty text or byte list may have a null data pointer, which memcpy must not be given even
    // for zero bytes.
    if (aCount == 0) return;
    std::memcpy(fOut, aBytes, aCount);
    fOut += aCount;
}

void TBinaryWriter::WriteInt32(std::int32_t aValue) {
    // Shifting the unsigned bits puts the low byte first on any machine: 300 (0x12C) becomes 2C 01
    // 00 00.
    const auto bits = static_cast<std::uint32_t>(aValue);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16),
                                   static_cast<std::uint8_t>(bits >> 24)};
    WriteBytes(bytes, 4);
}

void TBinaryWriter::WriteText(std::string_view aText) {
    // The length counts bytes, not characters: a single "é" in UTF-8 is stored with length 2.
    WriteInt32(CheckedCount(aText.size()));
    WriteBytes(aText.data(), aText.size());
}

// Keys carry no tag, only length and bytes; the tag that follows belongs to the value. Pairs go
// out in the order Members() gives them.
void TBinaryWriter::WriteObjectPayload(const TPersistValue_Object& aObject) {
    const auto& members = aObject.Members();
    WriteInt32(CheckedCount(members.size()));
    for (const TPersistValueMember& member : members) {
        WriteText(member.Key);
        WriteValue(member.Value.get());
    }
}

void TBinaryWriter::WriteValue(const TPersistValue* aValue) {
    if (!aValue) return;
    switch (aValue->Kind()) {
        case TPersistValueKind::Object:
            WriteByte(btObject);
            WriteObjectPayload(static_cast<const TPersistValue_Object&>(*aValue));
            break;
        case TPersistValueKind::Array: {
            const auto& array = static_cast<const TPersistValue_Array&>(*aValue);
            WriteByte(btArray);
            WriteInt32(CheckedCount(static_cast<std::size_t>(array.Count())));
            for (const auto& element : array) WriteValue(element.get());
            break;
        }
        case TPersistValueKind::String:
            WriteByte(btString);
            WriteText(static_cast<const TPersistValue_String&>(*aValue).Value());
            break;
        case TPersistValueKind::Number: {
            WriteByte(btNumber);
            // Stores the bit pattern, not a converted value, so negative zero and NaN survive. 1.0
            // becomes six zero bytes, then F0 3F.
            auto bits =
                std::bit_cast<std::uint64_t>(static_cast<const TPersistValue_Number&>(*aValue).Value());
            std::uint8_t bytes[8];
            for (auto& byte : bytes) {
                byte = static_cast<std::uint8_t>(bits);
                bits >>= 8;
            }
            WriteBytes(bytes, 8);
            break;
        }
        case TPersistValueKind::Boolean:
            // The tag is the whole value; no payload follows.
            WriteByte(static_cast<const TPersistValue_Boolean&>(*aValue).Value() ? btTrue : btFalse);
            break;
        case TPersistValueKind::Null:
            WriteByte(btNull);
            break;
        case TPersistValueKind::Binary: {
            const TBytes& bytes = static_cast<const TPersistValue_Binary&>(*aValue).Stream();
            WriteByte(btBinary);
            WriteInt32(CheckedCount(bytes.size()));
            WriteBytes(bytes.data(), bytes.size());
            break;
        }
    }
}

// --- reading ---

void TBinaryReader::ThrowEndsEarly() {
    throw EPersistReadError("Stream read error: the data end early");
}

void TBinaryReader::ThrowBadLength(std::int32_t aLength) {
    // ReadCounted calls this for a negative length or one beyond the bytes left, so a length that
    // is not negative must be too long.
    if (aLength < 0) throw EPersistReadError("Stream read error: negative length in binary data");
    throw EPersistReadError("Stream read error: a length runs past the end of the binary data");
}

namespace {

// Room made ahead for the pairs or elements a count announces: no more than the bytes left can
// hold (a pair takes at least 5 bytes, an element 1) and no more than a few dozen, so that counts
// that lie at every level of a deep body ask for little memory. Longer lists grow as they are read.
std::size_t Announced(std::int32_t aCount, std::size_t aBytesLeft, std::size_t aLeastBytes,
                      std::size_t aAtMost) {
    // A negative count reserves nothing, and the reading loops then run zero times, so it reads as
    // an empty list.
    if (aCount <= 0) return 0;
    // For example, an object announcing 1000000 pairs with 40 bytes left reserves min(1000000, 40
    // / 5, 64) = 8 places.
    return std::min({static_cast<std::size_t>(aCount), aBytesLeft / aLeastBytes, aAtMost});
}

}  // namespace

// The reading position lives in a local of the list being read (a register) and is handed to
// the members below as aAt; fAt holds it only across the reading of a nested list.

[[gnu::always_inline]] inline std::string_view TBinaryReader::ReadText(const std::uint8_t*& aAt) {
    const std::span<const std::uint8_t> bytes = ReadCounted(aAt);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (IsAsciiText(text) || IsValidUtf8(text)) [[likely]]
        return text;
    // The view returned here points into fSanitized, so the next ill-formed text overwrites it;
    // callers must use it up before reading on.
    fSanitized = SanitizeUtf8(text);
    return fSanitized;
}

template <class T, class... A>
[[gnu::always_inline]] inline T* TBinaryReader::NewNode(TPersist* aPersist, A&&... aArguments) {
    // The node gets its engine and arena first, then its own arguments. The result is a raw
    // pointer that the caller must put into a slot before anything else can raise.
    if (fArena) return new (*fArena) T(aPersist, fArena, std::forward<A>(aArguments)...);
    return new T(aPersist, nullptr, std::forward<A>(aArguments)...);
}

bool TBinaryReader::Read(TPersistValue_Object& aTargetObject) {
    // Without an engine fArena stays null and the nodes come from the heap.
    if (TPersist* persist = aTargetObject.ParentPersist()) fArena = &persist->Arena();
    if (ReadByte(fAt) != btObject) return false;
    // The root counts as depth 1. Bytes behind the root object are not looked at.
    return ReadObjectPayload(aTargetObject, 1);
}

[[gnu::always_inline]] inline bool TBinaryReader::ReadValue(std::uint8_t aTag, const std::uint8_t*& aAt,
                                                            TPersistValuePtr& aSlot, TPersist* aPersist,
                                                            int aDepth, bool& aOk) {
    // Two results are kept apart: the return value is False only when aTag itself is unknown, so
    // that the caller removes the empty slot; aOk also turns false for an unknown tag deeper down,
    // where the node stays with what could be read.
    switch (aTag) {
        case btObject: {
            // Owned by its slot before its pairs are read.
            TPersistValue_Object* node = NewNode<TPersistValue_Object>(aPersist);
            aSlot.reset(node);
            // The nested list starts reading at fAt and leaves its end there, so the position must
            // be handed over before the call and fetched back after it.
            fAt = aAt;
            if (!ReadObjectPayload(*node, aDepth + 1)) aOk = false;
            aAt = fAt;
            return true;
        }
        case btArray: {
            TPersistValue_Array* node = NewNode<TPersistValue_Array>(aPersist);
            aSlot.reset(node);
            fAt = aAt;
            if (!ReadArrayPayload(*node, aDepth + 1)) aOk = false;
            aAt = fAt;
            return true;
        }
        case btString:
            aSlot.reset(NewNode<TPersistValue_String>(aPersist, ReadText(aAt)));
            return true;
        case btNumber: {
            // Read before the node is made: a body that ends early raises here, while no unowned
            // node exists yet.
            const double value = ReadNumber(aAt);
            TPersistValue_Number* node = NewNode<TPersistValue_Number>(aPersist);
            node->SetValue(value);  // NaN and infinities stay as stored
            aSlot.reset(node);
            return true;
        }
        case btFalse:
        case btTrue: {
            TPersistValue_Boolean* node = NewNode<TPersistValue_Boolean>(aPersist);
            node->SetValue(aTag == btTrue);
            aSlot.reset(node);
            return true;
        }
        case btNull:
            aSlot.reset(NewNode<TPersistValue_Null>(aPersist));
            return true;
        case btBinary: {
            // Made on the heap even when there is an arena, which is why ReadObjectPayload watches
            // for this tag. The bytes are copied out of the body.
            auto node = std::make_unique<TPersistValue_Binary>(aPersist);
            const std::span<const std::uint8_t> bytes = ReadCounted(aAt);
            node->SetValue(TBytes(bytes.begin(), bytes.end()));
            aSlot = std::move(node);
            return true;
        }
        default:
            // An unknown tag has no known length, so nothing is skipped and reading goes on at the
            // very next byte.
            aOk = false;
            return false;
    }
}

bool TBinaryReader::ReadValueAt(std::uint8_t aTag, const std::uint8_t*& aAt, TPersistValuePtr& aSlot,
                                TPersist& aPersist, int aDepth) {
    // Set on each call, because a caller that walks the body itself has not gone through Read.
    fArena = &aPersist.Arena();
    bool ok = true;
    if (!ReadValue(aTag, aAt, aSlot, &aPersist, aDepth, ok)) return false;
    return ok;
}

bool TBinaryReader::ReadObjectPayload(TPersistValue_Object& aObject, int aDepth) {
    // Bounds the recursion, and with it the stack a hostile or damaged body can use: depth 512 is
    // read, 513 raises.
    if (aDepth > cMaxDepth) throw EPersistReadError("Binary data nested too deeply");
    bool ok = true;
    const std::uint8_t* at = fAt;
    const std::int32_t count = ReadInt32(at);
    // The pairs are made in their place in the object's list, keys in the object's memory.
    std::pmr::memory_resource* memory = aObject.Memory();
    TPersist* persist = aObject.ParentPersist();
    TPersistValueMembers pairs(memory);
    pairs.reserve(Announced(count, static_cast<std::size_t>(fEnd - at), 5, 64));
    TPersistKeyFilter keys;
    bool outer = false;  // a node on the heap (binary) below an arena object
    for (std::int32_t i = 0; i < count; ++i) {
        // The key is made before the value is read: a sanitised text is kept until the next one.
        const std::string_view key = ReadText(at);
        keys.Add(key);
        // Added before its value is read so that ReadValue fills it in place. The reference stays
        // valid meanwhile, as nested objects fill lists of their own.
        TPersistValueMember& pair = pairs.emplace_back(key, memory, nullptr);
        const std::uint8_t tag = ReadByte(at);
        // Only direct values matter here: a binary further down hangs on a nested object or array,
        // which has its own list.
        outer |= tag == btBinary;
        // A pair with an unknown tag is taken out again, but it still uses up one of the announced
        // count.
        if (!ReadValue(tag, at, pair.Value, persist, aDepth, ok)) pairs.pop_back();
    }
    // Hands the end position back to the enclosing ReadValue. When reading raises before this
    // point, the object has received none of these pairs.
    fAt = at;
    // The nodes below come from fArena; so do the object's own when the reader made it.
    if (!outer && aObject.Arena() == fArena)
        aObject.AdoptOwnMembers(std::move(pairs), false, keys);
    else
        aObject.AdoptMembers(std::move(pairs), false);
    return ok;
}

bool TBinaryReader::ReadArrayPayload(TPersistValue_Array& aArray, int aDepth) {
    if (aDepth > cMaxDepth) throw EPersistReadError("Binary data nested too deeply");
    bool ok = true;
    const std::uint8_t* at = fAt;
    const std::int32_t count = ReadInt32(at);
    TPersist* persist = aArray.ParentPersist();
    std::pmr::vector<TPersistValuePtr> elements(aArray.Memory());
    // An element can be as short as a bare tag, such as null, hence 1 byte at least.
    elements.reserve(Announced(count, static_cast<std::size_t>(fEnd - at), 1, 256));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t tag = ReadByte(at);
        TPersistValuePtr& element = elements.emplace_back();
        // Dropping an element moves the later ones down: if the second of three has an unknown
        // tag, the third ends up at index 1.
        if (!ReadValue(tag, at, element, persist, aDepth, ok)) elements.pop_back();
    }
    fAt = at;
    // The array receives its elements only once all have been read, so an exception before this
    // leaves it without them.
    aArray.AdoptElements(std::move(elements));
    return ok;
}

}  // namespace pzw
