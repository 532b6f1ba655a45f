#include "persist/binary_object_writer.h"

#include <algorithm>
#include <cstring>

#include "persist/binary_form.h"

namespace pzw {

void TBinaryObjectWriter::Append(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions, TBytes& aTarget) {
    TBinaryObjectWriter writer(aPersist, aTarget);
    writer.fSize = aTarget.size();
    // Cut back to what was there when the walk fails; to the body's end when it is done.
    struct TCut {
        TBinaryObjectWriter& Writer;
        ~TCut() { Writer.fOut.resize(Writer.fSize); }
    } cut{writer};
    const std::size_t start = writer.fSize;
    try {
        writer.WriteObject(aSource, aOptions, false);
    } catch (...) {
        writer.fSize = start;
        throw;
    }
}

void TBinaryObjectWriter::Grow(std::size_t aCount) {
    fOut.resize(std::max({fOut.size() * 2, fSize + aCount, std::size_t{4096}}));
}

TObjectWriter::TOpen TBinaryObjectWriter::BeginCounted(std::uint8_t aTag) {
    *Room(1) = aTag;
    const std::size_t at = fSize;
    TBinaryWriter::PutCount(0, Room(4));
    return {at, 0};
}

TObjectWriter::TOpen TBinaryObjectWriter::BeginObject() {
    return BeginCounted(btObject);
}

void TBinaryObjectWriter::EndObject(const TOpen& aObject) {
    TBinaryWriter::PutCount(aObject.Count, fOut.data() + aObject.At);
}

TObjectWriter::TOpen TBinaryObjectWriter::BeginArray() {
    return BeginCounted(btArray);
}

void TBinaryObjectWriter::EndArray(const TOpen& aArray) {
    EndObject(aArray);
}

void TBinaryObjectWriter::Key(TOpen& aObject, std::string_view aKey) {
    std::uint8_t* at = Room(4 + aKey.size());
    TBinaryWriter::PutCount(aKey.size(), at);
    if (!aKey.empty()) std::memcpy(at + 4, aKey.data(), aKey.size());
    ++aObject.Count;
}

void TBinaryObjectWriter::Value(const TPersistValue& aValue) {
    TBinaryWriter::PutValue(aValue, Room(TBinaryWriter::ValueSize(aValue)));
}

}  // namespace pzw
