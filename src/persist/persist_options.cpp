/*
 * Builds, packs and merges the option values that steer saving and loading. Instance options
 * consist of four independent choices, each with an "unchanged" value, so a partial set can be
 * laid over a complete one. Packed integers give every choice its own byte, and the From and To
 * functions must keep the same byte order.
 */
#include "persist/persist_options.h"

namespace pzw {

TPersistInstanceOptions TPersistInstanceOptions::Create(TPersistInstanceData aData,
                                                        TPersistInstanceNested aNested,
                                                        TPersistInstanceCreate aCreate,
                                                        TPersistInstanceTypeName aTypeName) {
    return {aData, aNested, aCreate, aTypeName};
}

// The other three choices stay "unchanged", so merging the result over existing options alters the
// data choice alone. The overloads below do the same for their own choice.
TPersistInstanceOptions TPersistInstanceOptions::Create(TPersistInstanceData aData) {
    return {aData, pinUnchanged, picUnchanged, pitUnchanged};
}

TPersistInstanceOptions TPersistInstanceOptions::Create(TPersistInstanceNested aNested) {
    return {pidUnchanged, aNested, picUnchanged, pitUnchanged};
}

TPersistInstanceOptions TPersistInstanceOptions::Create(TPersistInstanceCreate aCreate) {
    return {pidUnchanged, pinUnchanged, aCreate, pitUnchanged};
}

TPersistInstanceOptions TPersistInstanceOptions::Create(TPersistInstanceTypeName aTypeName) {
    return {pidUnchanged, pinUnchanged, picUnchanged, aTypeName};
}

// The data choice sits in the lowest byte and the type name in the highest: 0x04030201 gives data
// 1, nested 2, create 3 and type name 4. The bytes are cast without a range check.
TPersistInstanceOptions TPersistInstanceOptions::FromUInt32(std::uint32_t aValue) {
    return {static_cast<TPersistInstanceData>(aValue & 0xFF),
            static_cast<TPersistInstanceNested>((aValue >> 8) & 0xFF),
            static_cast<TPersistInstanceCreate>((aValue >> 16) & 0xFF),
            static_cast<TPersistInstanceTypeName>((aValue >> 24) & 0xFF)};
}

// Each choice must fit in eight bits, or it would spill into its neighbour's byte.
std::uint32_t TPersistInstanceOptions::ToUInt32() const {
    return static_cast<std::uint32_t>(PersistInstanceData) |
           (static_cast<std::uint32_t>(PersistInstanceNested) << 8) |
           (static_cast<std::uint32_t>(PersistInstanceCreate) << 16) |
           (static_cast<std::uint32_t>(PersistInstanceTypeName) << 24);
}

TPersistInstanceOptions MergePersistInstanceOptions(const TPersistInstanceOptions& aCurrent,
                                                    const TPersistInstanceOptions& aOverride) {
    // If the override sets only the nested choice, the other three keep their current values.
    TPersistInstanceOptions r = aCurrent;
    if (aOverride.PersistInstanceData != pidUnchanged) r.PersistInstanceData = aOverride.PersistInstanceData;
    if (aOverride.PersistInstanceNested != pinUnchanged)
        r.PersistInstanceNested = aOverride.PersistInstanceNested;
    if (aOverride.PersistInstanceCreate != picUnchanged)
        r.PersistInstanceCreate = aOverride.PersistInstanceCreate;
    if (aOverride.PersistInstanceTypeName != pitUnchanged)
        r.PersistInstanceTypeName = aOverride.PersistInstanceTypeName;
    return r;
}

// 0x0201 gives Compression 1 and Text 2.
TPersistSaveOptions TPersistSaveOptions::FromUInt16(std::uint16_t aValue) {
    return {static_cast<TPersistSaveCompressed>(aValue & 0xFF),
            static_cast<TPersistSaveOutput>((aValue >> 8) & 0xFF)};
}

std::uint16_t TPersistSaveOptions::ToUInt16() const {
    return static_cast<std::uint16_t>(static_cast<unsigned>(Compression) |
                                      (static_cast<unsigned>(Text) << 8));
}

void TPersistOptions::Reset() {
    AutoList_RequireAttributes = false;
    AutoList_Compact = false;
    PersistEnumAsString = true;
    PersistSetAsArray = false;
    PersistDateTimeAsIsoString = false;
    PersistInfinityAsString = false;
    PersistNanAsString = false;
    AllowLoadFromUntyped = false;
    NameConversion = pncNone;
    // The list reader looks for items under this name, so data must be loaded with the name it was
    // saved with.
    NameItemsArray = "@Items";
    NameTypeString = "@Type";
    Diag_NumberConvertError = false;
    Diag_DateTimeConvertError = false;
    Diag_EnumConvertError = false;
    Diag_UnhandledFieldOrPropType = false;
    Diag_TypeNotFound = false;
    Diag_ListTypeError = false;
    Diag_InfiniteLoop = false;
    Diag_NoDefaultConstructor = false;
    Diag_SuspiciousConstructorChain = false;
    Diag_NoInterfaceInterceptor = false;
    Validation_AllFieldsOrPropsRequired = false;
    Validation_NoUnusedData = false;
}

void TPersistOptions::Assign(const TPersistOptions* aSource) {
    // A null source therefore leaves the defaults in place.
    Reset();
    if (aSource) *this = *aSource;
}

const TPersistOptions& GlobalPersistOptions() {
    // Created on the first call and shared by all callers, who can only read it.
    static const TPersistOptions options;
    return options;
}

}  // namespace pzw
