#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pzw {

using TBytes = std::vector<std::uint8_t>;

// A read past the end of a stream or of a stored body: the load does not succeed.
class EPersistReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A compressed body that is damaged, truncated or larger than the decompression cap.
class EPersistDecompressError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Byte stream with a position, the carrier of every save and load. Writing at a position inside
// the data overwrites, writing at the end appends; the stream is never cut by a write.
class TPersistStream {
  public:
    virtual ~TPersistStream() = default;

    // Copies up to aCount bytes from the current position; returns how many were copied.
    virtual std::size_t Read(void* aBuffer, std::size_t aCount) = 0;
    virtual void Write(const void* aBuffer, std::size_t aCount) = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual void SetPosition(std::uint64_t aPosition) = 0;
    virtual std::uint64_t GetSize() const = 0;

    std::uint64_t Remaining() const;
    // Reads exactly aCount bytes or raises EPersistReadError (nothing is consumed then).
    void ReadExact(void* aBuffer, std::size_t aCount);
    void Write(std::span<const std::uint8_t> aBytes) { Write(aBytes.data(), aBytes.size()); }
    // Everything from the current position to the end; the position ends at the end.
    TBytes ReadRest();
    // True when at least four bytes remain and they are aMarker. The four bytes are consumed
    // (whether they match or not) unless aResetPosition puts the position back; with fewer than
    // four bytes nothing is consumed.
    bool ReadMarker(const std::array<std::uint8_t, 4>& aMarker, bool aResetPosition);
};

// In-memory stream that owns its bytes.
class TPersistMemoryStream : public TPersistStream {
  public:
    TPersistMemoryStream() = default;
    explicit TPersistMemoryStream(TBytes aBytes) : fData(std::move(aBytes)) {}

    std::size_t Read(void* aBuffer, std::size_t aCount) override;
    void Write(const void* aBuffer, std::size_t aCount) override;
    using TPersistStream::Write;
    std::uint64_t GetPosition() const override { return fPosition; }
    // A position past the end is allowed; a later write fills the gap with zero bytes.
    void SetPosition(std::uint64_t aPosition) override { fPosition = aPosition; }
    std::uint64_t GetSize() const override { return fData.size(); }

    const TBytes& Bytes() const { return fData; }
    // Empties the stream and rewinds it.
    void Clear();
    // When the position is at the end: aAppend(bytes) appends to the stream's own bytes (no copy)
    // and the position moves to the new end; false, and nothing done, otherwise.
    template <class F>
    bool AppendInPlace(F&& aAppend) {
        if (fPosition != fData.size()) return false;
        aAppend(fData);
        fPosition = fData.size();
        return true;
    }
    // The bytes from the position to the end, where they lie; the position moves to the end.
    std::span<const std::uint8_t> TakeRest();

  private:
    TBytes fData;
    std::uint64_t fPosition = 0;
};

}  // namespace pzw
