#pragma once
// Reads an object straight from its binary form, without building the value tree first, where
// the bytes take the plain form TBinaryObjectWriter writes: every object's pairs in the order the
// load walks the members of its class, nothing between or after them (but the type name of a
// list item), no repeated key, object lists under "@Items", type names only behind the values of
// list items. Numbers, booleans and enumeration names are read where they lie; any other value of
// a member (records, texts, sets, ...) becomes a small node in the engine's arena, converted by
// the engine as its walk converts it. What the load sets is what TPersist::Load_InstanceValues
// sets from the tree of the same bytes. Where the bytes or the classes take another way (a key
// out of order or missing, another kind of value, an interceptor of an instance, a compact list,
// diagnostics or validation asked for, a malformed body, a failed conversion), the reader stops
// and answers false: the caller then reads the bytes the general way into a fresh target.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "persist/binary_form.h"
#include "persist/persist.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"

namespace pzw {

class TBinaryObjectReader {
  public:
    // aBytes: the whole form, header and body. The engine's nodes should live in its arena.
    TBinaryObjectReader(TPersist& aPersist, std::span<const std::uint8_t> aBytes);
    TBinaryObjectReader(const TBinaryObjectReader&) = delete;
    TBinaryObjectReader& operator=(const TBinaryObjectReader&) = delete;

    // Whether the bytes can be read this way at all: a plain (not compressed) body that begins
    // with an object, and an engine whose options ask for no diagnostics and no validation.
    bool Usable() const { return fUsable; }

    // The value of the root's first pair under aKey as the tree reader makes it; null when the
    // root has no such pair or the bytes before it take another way.
    TPersistValuePtr RootValue(std::string_view aKey);

    // Asked for a nested instance the target lacks (its member holds null) whose stored value is
    // an object, before it is read: may make the instance (aOwner's member aMember).
    using TMakeNested = std::function<void(TObject& aOwner, const TPersistMember& aMember)>;

    // Reads the root's pairs into aTarget as TPersist::Load_InstanceValues(root, aTarget,
    // aOptions, true) does from the tree of these bytes. False (aTarget then partly read, to be
    // thrown away) where the bytes or the classes take another way.
    bool LoadRootValues(TObject& aTarget, const TPersistInstanceOptions& aOptions,
                        const TMakeNested& aMakeNested = {});

  private:
    // The pairs of an object still to read.
    struct TPairs {
        const std::uint8_t* At = nullptr;
        std::int32_t Left = 0;
        int Depth = 0;  // the object's nesting depth as the tree reader counts it
    };

    TPairs OpenObject(const std::uint8_t*& aAt, int aDepth) const;
    // Nothing left in aPairs; the reading position then lies behind the object.
    void CloseObject(const TPairs& aPairs, const std::uint8_t*& aAt) const;
    void LoadValues(TPairs& aPairs, TObject& aInstance, const TClassInfo& aClass,
                    const TPersistInstanceOptions& aOptions, bool aIncludeByDefault);
    // The object at aAt into the nested instance under aMember (keyed aKey) of its owner.
    void ReadNested(const std::uint8_t*& aAt, int aDepth, TObject& aInstance, const TPersistMember* aMember,
                    const TPersistInstanceOptions& aParentOptions);
    // A record whose interceptor reads it from aShape, stored at aAt in an object at aDepth, into
    // aRecord as the interceptor sets it; false (aAt kept) when the stored record has another form
    // or a value that would need a conversion.
    bool ReadShaped(const TRecordPairsShape& aShape, const std::uint8_t*& aAt, int aDepth, void* aRecord);
    // The pairs of an instance of aClass (nested under aMember, or a list item without one) into
    // it, as the generic walk reads them after PrepareGenericWalk.
    void ReadInstance(TPairs& aPairs, TObject& aInstance, const TClassInfo& aClass,
                      const TPersistMember* aMember, const TPersistInstanceOptions& aOptions);
    void ReadObjectList(TPairs& aPairs, TObject& aList, const persist_lists::TListReadKind& aKind,
                        const TPersistInstanceOptions& aOptions);
    // The stored type name of the list item whose pairs begin at aAt (the last pair's text).
    std::string_view ItemTypeName(const std::uint8_t* aAt, int aDepth) const;
    // A value as the tree reader makes it, aAt moved past it.
    TPersistValuePtr ValueNode(std::uint8_t aTag, const std::uint8_t*& aAt, int aDepth);
    // Moves aAt past a value, checking it as the tree reader does.
    void SkipValue(std::uint8_t aTag, const std::uint8_t*& aAt, int aDepth) const;

    // A counted text where it lies (not checked for UTF-8).
    std::string_view ReadText(const std::uint8_t*& aAt) const;

    TPersist& fPersist;
    TBinaryReader fNodes;
    const std::uint8_t* fBody = nullptr;  // behind the root's tag
    bool fUsable = false;
    TMakeNested fMakeNested;
};

}  // namespace pzw
