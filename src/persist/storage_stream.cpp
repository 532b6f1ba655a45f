/*
 * Builds checked reads on a Read that may return fewer bytes than asked, and backs the in-memory
 * stream with a vector and a position. ReadExact, ReadRest and ReadMarker measure against
 * Remaining before they move the position. The memory stream's position may lie past its data:
 * reads there give nothing, and writes grow the vector.
 */
#include "persist/storage_stream.h"

#include <algorithm>
#include <cstring>

namespace pzw {

std::uint64_t TPersistStream::Remaining() const {
    const std::uint64_t size = GetSize();
    const std::uint64_t position = GetPosition();
    // A position past the end counts as nothing left; the unsigned subtraction would otherwise
    // wrap to a huge count.
    return position < size ? size - position : 0;
}

void TPersistStream::ReadExact(void* aBuffer, std::size_t aCount) {
    if (aCount > Remaining()) throw EPersistReadError("Stream read error: the data end early");
    if (Read(aBuffer, aCount) != aCount) throw EPersistReadError("Stream read error: the data end early");
}

TBytes TPersistStream::ReadRest() {
    TBytes bytes(static_cast<std::size_t>(Remaining()));
    if (!bytes.empty()) ReadExact(bytes.data(), bytes.size());
    return bytes;
}

bool TPersistStream::ReadMarker(const std::array<std::uint8_t, 4>& aMarker, bool aResetPosition) {
    if (Remaining() < aMarker.size()) return false;
    const std::uint64_t start = GetPosition();
    std::array<std::uint8_t, 4> head{};
    ReadExact(head.data(), head.size());
    if (aResetPosition) SetPosition(start);
    return head == aMarker;
}

std::size_t TPersistMemoryStream::Read(void* aBuffer, std::size_t aCount) {
    if (fPosition >= fData.size() || aCount == 0) return 0;
    const std::size_t count = std::min<std::uint64_t>(aCount, fData.size() - fPosition);
    std::memcpy(aBuffer, fData.data() + fPosition, count);
    fPosition += count;
    return count;
}

void TPersistMemoryStream::Write(const void* aBuffer, std::size_t aCount) {
    if (aCount == 0) return;
    const std::uint64_t end = fPosition + aCount;
    // Appending by insert copies the bytes straight in, where resize would first zero them.
    if (fPosition == fData.size()) {
        const auto* bytes = static_cast<const std::uint8_t*>(aBuffer);
        fData.insert(fData.end(), bytes, bytes + aCount);
        fPosition = end;
        return;
    }
    // With 6 bytes held, writing 4 at position 10 resizes to 14, and bytes 6 to 9 stay zero.
    if (end > fData.size()) fData.resize(static_cast<std::size_t>(end));
    std::memcpy(fData.data() + fPosition, aBuffer, aCount);
    fPosition = end;
}

// The span points into fData, so use it before a write, Clear or AppendInPlace changes the vector.
std::span<const std::uint8_t> TPersistMemoryStream::TakeRest() {
    if (fPosition >= fData.size()) {
        fPosition = std::max<std::uint64_t>(fPosition, fData.size());
        return {};
    }
    const std::span<const std::uint8_t> rest(fData.data() + fPosition, fData.size() - fPosition);
    fPosition = fData.size();
    return rest;
}

void TPersistMemoryStream::Clear() {
    fData.clear();
    fPosition = 0;
}

}  // namespace pzw
