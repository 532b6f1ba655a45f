#pragma once
// Writes an object in the binary form straight from its members (TObjectWriter): the bytes are
// those TBinaryWriter writes of the tree the engine makes of the object.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/object_writer.h"
#include "persist/storage_stream.h"

namespace pzw {

class TBinaryObjectWriter final : public TObjectWriter {
  public:
    // Appends the body of aSource (tag 01 and its pairs) to aTarget. aPersist does the walk; its
    // nodes should live in its arena (TPersist::SetNodesInArena).
    static void Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                       TBytes& aTarget);

  private:
    TBinaryObjectWriter(TPersist& aPersist, TBytes& aTarget) : TObjectWriter(aPersist), fOut(aTarget) {}

    TOpen BeginObject() override;
    void EndObject(const TOpen& aObject) override;
    TOpen BeginArray() override;
    void EndArray(const TOpen& aArray) override;
    void Key(TOpen& aObject, std::string_view aKey) override;
    void Element(TOpen& aArray) override { ++aArray.Count; }
    void Value(const TPersistValue& aValue) override;

    // aCount bytes at the end of the body to write into.
    std::uint8_t* Room(std::size_t aCount) {
        if (aCount > fOut.size() - fSize) Grow(aCount);
        std::uint8_t* at = fOut.data() + fSize;
        fSize += aCount;
        return at;
    }
    void Grow(std::size_t aCount);
    // A tag and a count of 0 to be set at the end.
    TOpen BeginCounted(std::uint8_t aTag);

    // The body so far is fOut's first fSize bytes; the rest is room (not cut off until the end).
    TBytes& fOut;
    std::size_t fSize = 0;
};

}  // namespace pzw
