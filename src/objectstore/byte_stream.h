#pragma once
// A growable in-memory byte stream with a read/write position, little-endian helpers and
// strict bounds: reading past the end raises EStreamReadError and consumes nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace pzw {

// The stream's own read error (not one of the object store's exception classes).
class EStreamReadError : public std::runtime_error {
  public:
    EStreamReadError() : std::runtime_error("Stream read error") {}
};

class TByteStream {
  public:
    TByteStream() = default;
    explicit TByteStream(std::vector<std::uint8_t> bytes) : FData(std::move(bytes)) {}

    std::size_t Size() const { return FData.size(); }
    std::size_t Position() const { return FPos; }
    void SetPosition(std::size_t pos) { FPos = pos; }
    std::size_t Remaining() const { return FPos < FData.size() ? FData.size() - FPos : 0; }
    // Changes the size; the position stays (it may then lie beyond the end).
    void SetSize(std::size_t size) { FData.resize(size); }
    void Reserve(std::size_t size) { FData.reserve(size); }
    void Clear() {
        FData.clear();
        FPos = 0;
    }

    const std::vector<std::uint8_t>& Bytes() const { return FData; }
    std::vector<std::uint8_t>& Bytes() { return FData; }
    void Assign(std::vector<std::uint8_t> bytes) {
        FData = std::move(bytes);
        FPos = 0;
    }

    void WriteBytes(const void* src, std::size_t n) {
        if (n == 0) return;
        if (FPos + n > FData.size()) FData.resize(FPos + n);
        std::memcpy(FData.data() + FPos, src, n);
        FPos += n;
    }
    void ReadBytes(void* dst, std::size_t n) {
        if (n > Remaining()) throw EStreamReadError();
        if (n) std::memcpy(dst, FData.data() + FPos, n);
        FPos += n;
    }

    template <class T>
    void Write(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        WriteBytes(&v, sizeof v);  // the build targets little-endian machines only
    }
    template <class T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        T v;
        ReadBytes(&v, sizeof v);
        return v;
    }

    void WriteU8(std::uint8_t v) { Write(v); }
    void WriteI16(std::int16_t v) { Write(v); }
    void WriteU16(std::uint16_t v) { Write(v); }
    void WriteI32(std::int32_t v) { Write(v); }
    void WriteU32(std::uint32_t v) { Write(v); }
    void WriteI64(std::int64_t v) { Write(v); }
    void WriteF32(float v) { Write(v); }
    void WriteF64(double v) { Write(v); }
    std::uint8_t ReadU8() { return Read<std::uint8_t>(); }
    std::int16_t ReadI16() { return Read<std::int16_t>(); }
    std::uint16_t ReadU16() { return Read<std::uint16_t>(); }
    std::int32_t ReadI32() { return Read<std::int32_t>(); }
    std::uint32_t ReadU32() { return Read<std::uint32_t>(); }
    std::int64_t ReadI64() { return Read<std::int64_t>(); }
    float ReadF32() { return Read<float>(); }
    double ReadF64() { return Read<double>(); }

  private:
    std::vector<std::uint8_t> FData;
    std::size_t FPos = 0;
};

static_assert(sizeof(double) == 8 && sizeof(float) == 4);

}  // namespace pzw
