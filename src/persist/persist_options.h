#pragma once
// Options that steer the persistence engine: what an instance walk covers (instance options),
// how a storage backend writes (save options) and the engine's own option set.

#include <cstdint>
#include <string>

namespace pzw {

enum TPersistInstanceData : std::uint8_t {
    pidNone = 0,
    pidFields = 1,
    pidDeclaredFields = 2,
    pidProperties = 3,
    pidDeclaredProperties = 4,
    pidUnchanged = 5
};

enum TPersistInstanceNested : std::uint8_t {
    pinExcludeNestedInstances = 0,
    pinIncludedNestedInstances = 1,
    pinUnchanged = 2
};

enum TPersistInstanceCreate : std::uint8_t { picNeverCreate = 0, picCreateIfNil = 1, picUnchanged = 2 };

enum TPersistInstanceTypeName : std::uint8_t {
    pitNeverSaveType = 0,
    pitAlwaysSaveType = 1,
    pitSaveTypeInObjectList = 2,
    pitUnchanged = 3
};

// Four one-byte fields; read as a little-endian 32-bit value the usual options are 0x02000101.
struct TPersistInstanceOptions {
    TPersistInstanceData PersistInstanceData = pidUnchanged;
    TPersistInstanceNested PersistInstanceNested = pinUnchanged;
    TPersistInstanceCreate PersistInstanceCreate = picUnchanged;
    TPersistInstanceTypeName PersistInstanceTypeName = pitUnchanged;

    static TPersistInstanceOptions Create(TPersistInstanceData aData, TPersistInstanceNested aNested,
                                          TPersistInstanceCreate aCreate, TPersistInstanceTypeName aTypeName);
    static TPersistInstanceOptions Create(TPersistInstanceData aData);
    static TPersistInstanceOptions Create(TPersistInstanceNested aNested);
    static TPersistInstanceOptions Create(TPersistInstanceCreate aCreate);
    static TPersistInstanceOptions Create(TPersistInstanceTypeName aTypeName);

    // Byte 0 is the lowest byte.
    static TPersistInstanceOptions FromUInt32(std::uint32_t aValue);
    std::uint32_t ToUInt32() const;

    friend bool operator==(const TPersistInstanceOptions&, const TPersistInstanceOptions&) = default;
};

// Fields, nested instances included, never create, type names in object lists.
inline constexpr std::uint32_t cPersistInstanceOptionsDefault = 0x02000101;

// Per byte: the override's value unless it is the Unchanged member.
TPersistInstanceOptions MergePersistInstanceOptions(const TPersistInstanceOptions& aCurrent,
                                                    const TPersistInstanceOptions& aOverride);

enum TPersistSaveCompressed : std::uint8_t { pscCompressed = 0, pscUncompressed = 1 };
enum TPersistSaveOutput : std::uint8_t { psoCompact = 0, psoPrettyPrint = 1 };

// Two one-byte fields, passed as a 16-bit value (byte 0 low): 0 compressed and compact,
// 1 uncompressed and compact.
struct TPersistSaveOptions {
    TPersistSaveCompressed Compression = pscCompressed;
    TPersistSaveOutput Text = psoCompact;

    static TPersistSaveOptions FromUInt16(std::uint16_t aValue);
    std::uint16_t ToUInt16() const;

    friend bool operator==(const TPersistSaveOptions&, const TPersistSaveOptions&) = default;
};

enum TPersistNameConversion : std::uint8_t { pncNone = 0, pncPascalCase_CamelCase = 1 };

// The engine's option set. Every engine holds a copy of the global set taken when it is made.
class TPersistOptions {
  public:
    TPersistOptions() { Reset(); }

    void Reset();
    // Reset, then copy every field of aSource when it is given.
    void Assign(const TPersistOptions* aSource);

    bool AutoList_RequireAttributes;
    bool AutoList_Compact;
    bool PersistEnumAsString;
    bool PersistSetAsArray;
    bool PersistDateTimeAsIsoString;
    bool PersistInfinityAsString;
    bool PersistNanAsString;
    bool AllowLoadFromUntyped;
    TPersistNameConversion NameConversion;
    std::string NameItemsArray;
    std::string NameTypeString;
    bool Diag_NumberConvertError;
    bool Diag_DateTimeConvertError;
    bool Diag_EnumConvertError;
    bool Diag_UnhandledFieldOrPropType;
    bool Diag_TypeNotFound;
    bool Diag_ListTypeError;
    bool Diag_InfiniteLoop;
    bool Diag_NoDefaultConstructor;
    bool Diag_SuspiciousConstructorChain;
    bool Diag_NoInterfaceInterceptor;
    bool Validation_AllFieldsOrPropsRequired;
    bool Validation_NoUnusedData;
};

// The process-wide option set with the defaults. Nothing in the program changes it; it is read
// by every engine when the engine is made.
const TPersistOptions& GlobalPersistOptions();

}  // namespace pzw
