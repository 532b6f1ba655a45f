#pragma once
// Property framework: kind codes, the common property base, the full property (a named
// definition) and the short property (a bare value that refers to its definition).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "objectstore/byte_stream.h"
#include "objectstore/number_lists.h"
#include "objectstore/store_base.h"

namespace pzw {

class TUniversalObject;  // the owning object; built on top of the property lists
class TPropertyList;
class TPropertyList_Short;

enum class TPropertyKind : std::uint8_t {
    pkText,
    pkChar5,
    pkChar10,
    pkChar20,
    pkChar35,
    pkChar50,
    pkChar75,
    pkChar100,
    pkDate,
    pkTime,
    pkByte,
    pkSmallInt,
    pkLongInt,
    pkSingle,
    pkDouble,
    pkMoney,
    pkBoolean,
    pkLink,
    pkImage,
    pkTable,
    pkChoose,
    pkStream,
    pkError,
    pkGraphicLink,
    pkNuroUser,
    pkMultiBit,
    pkTableFormel,
    pkDateTime,
    pkCondition,
    pkCardinal,
    pkMultilist,
    pkWideString
};
constexpr int kPropertyKindCount = 32;

constexpr double kDefaultLastUpdate = 36526.0;  // 2000-01-01

// Status byte bits of properties and rows.
enum : int { sbChanged = 0, sbDeleted = 1, sbEmpty = 2, sbNew = 3 };

// The change marks of properties and table rows: the status byte, the server's last answer and
// the date and number of the last update.
class TStatusMarks {
  public:
    std::uint8_t StatusDef() const { return FStatusDef; }
    void SetStatusDef(std::uint8_t Value) { FStatusDef = Value; }
    bool Status_Changed() const { return GetStatusBit_Byte(FStatusDef, sbChanged); }
    void SetStatus_Changed(bool Value) { SetStatusBit_Byte(FStatusDef, sbChanged, Value); }
    bool Status_New() const { return GetStatusBit_Byte(FStatusDef, sbNew); }
    void SetStatus_New(bool Value) { SetStatusBit_Byte(FStatusDef, sbNew, Value); }
    bool Status_Deleted() const { return GetStatusBit_Byte(FStatusDef, sbDeleted); }
    // Marking deleted also marks changed.
    void SetStatus_Deleted(bool Value) {
        SetStatusBit_Byte(FStatusDef, sbDeleted, Value);
        if (Value) SetStatus_Changed(true);
    }
    bool Empty() const { return GetStatusBit_Byte(FStatusDef, sbEmpty); }
    // Every write marks changed.
    void SetEmpty(bool Value) {
        SetStatusBit_Byte(FStatusDef, sbEmpty, Value);
        SetStatus_Changed(true);
    }
    // Clears the changed, deleted and new marks.
    void ClearMarks() {
        SetStatus_Changed(false);
        SetStatusBit_Byte(FStatusDef, sbDeleted, false);
        SetStatus_New(false);
    }
    TServerInfo PropServerInfo() const { return FPropServerInfo; }
    void SetPropServerInfo(TServerInfo Value) { FPropServerInfo = Value; }
    // True when the server's last answer is one of ServerInfos_.
    bool HasServerInfo(TServerInfos ServerInfos_) const {
        return (ServerInfos_ & ServerInfoBit(FPropServerInfo)) != 0;
    }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double Value) { FLastUpdate = Value; }
    std::int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(std::int16_t Value) { FUpdateNr = Value; }

  protected:
    std::uint8_t FStatusDef = 0;
    TServerInfo FPropServerInfo = TServerInfo::siNone;
    double FLastUpdate = kDefaultLastUpdate;
    std::int16_t FUpdateNr = 0;
};

class TCustomPropertyObject;
using TGetValueAsStringEvent = std::function<void(const TCustomPropertyObject& Sender, std::string& Value)>;

class TCustomPropertyObject : public TStatusMarks {
  public:
    TCustomPropertyObject(TCustomPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                          TPropertyKind Kind);
    TCustomPropertyObject(const TCustomPropertyObject&) = delete;
    TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;
    virtual ~TCustomPropertyObject();

    virtual int GetSaveSize() const;
    virtual void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const;
    virtual void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion);
    // -2 when not comparable, else -1, 0 or 1.
    virtual int CompareValue(const TCustomPropertyObject* ValueToCompare) const;
    virtual bool AssignValue(const TCustomPropertyObject* Source);
    // The text the OnGetValueAsString event gives; the kinds start it from their value.
    virtual std::string GetValueAsString() const;
    // The value of a condition property; empty for every other kind.
    virtual std::optional<bool> ConditionValue() const { return std::nullopt; }
    virtual bool IsShort() const = 0;

    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t Value);
    TPropertyKind PropertyKind() const { return FPropertyKind; }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* Value) { FParentObject = Value; }
    TCustomPropertyObject* SourceProperty() const { return FSourceProperty; }
    void SetSourceProperty(TCustomPropertyObject* Value) { FSourceProperty = Value; }
    std::int32_t PropStatus() const { return FPropStatus; }
    void SetPropStatus(std::int32_t Value) { FPropStatus = Value; }
    TGetValueAsStringEvent OnGetValueAsString;

    bool GetPropStatusBit(int Index) const { return GetStatusBit_Integer(FPropStatus, Index); }
    void SetPropStatusBit(int Index, bool Value);

    // Clears the changed, deleted and new marks; the table and multi-list kinds extend it.
    virtual void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues);
    virtual bool HasPropertyServerInfo(TServerInfos ServerInfos_) const;
    void DeletePropSourceValues(std::int32_t DataDef);
    void AssignBase(const TCustomPropertyObject& Source);
    void DoGetValueAsString(std::string& Value) const;
    // Text after the OnGetValueAsString event had its say.
    std::string ShownText(std::string Text) const {
        DoGetValueAsString(Text);
        return Text;
    }
    std::int32_t GetInternPSValue(std::int32_t DataDef, int Col) const;
    void SetInternPSValue(std::int32_t DataDef, int Col, int ColCount, std::int32_t Value);
    const TIntegerList2D* InternPSList() const { return FInternPSList.get(); }

  protected:
    // Fields 2 to 10 of a record: kind, ID, status, server info, dates, PropStatus, source table.
    void SaveCommonPart(TByteStream& Stream) const;
    // Steps 1 to 4 of reading a record (the kind byte has been consumed).
    void LoadCommonPart(TByteStream& Stream, int FileVersion);
    void MarkChanged() { SetStatus_Changed(true); }
    // Casts Source to the kind's own class or raises EInvalidCast.
    template <class T>
    static const T& SameClass(const TCustomPropertyObject& Source) {
        auto* p = dynamic_cast<const T*>(&Source);
        if (!p) throw EInvalidCast();
        return *p;
    }
    // Kinds that narrow or widen their kind code after construction.
    void SetPropertyKindCode(TPropertyKind Kind) { FPropertyKind = Kind; }

    TUniversalObject* FParentObject = nullptr;
    TCustomPropertyObject* FSourceProperty = nullptr;
    std::int32_t FID = 0;
    TPropertyKind FPropertyKind;
    std::int32_t FPropStatus = 0;
    std::unique_ptr<TIntegerList2D> FInternPSList;
};

class TPropertyObject : public TCustomPropertyObject {
  public:
    TPropertyObject(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_,
                    TPropertyKind Kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    bool IsShort() const override { return false; }
    // Full copy from a property of the same class; kinds first copy their own fields.
    virtual void Assign(const TPropertyObject& Source);
    virtual bool HasPropertyChanges(TSearchTyp SearchTyp) const;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) {
        FName = Value;
        MarkChanged();
    }
    std::int32_t ExternFormatID() const { return FExternFormatID; }
    void SetExternFormatID(std::int32_t Value) {
        FExternFormatID = Value;
        MarkChanged();
    }
    std::int32_t PropSecurityValue() const { return FPropSecurityValue; }
    void SetPropSecurityValue(std::int32_t Value) {
        FPropSecurityValue = Value;
        MarkChanged();
    }
    std::int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(std::int16_t Value);
    std::int32_t SourceConditionPropID() const { return FSourceConditionPropID; }
    void SetSourceConditionPropID(std::int32_t Value) {
        FSourceConditionPropID = Value;
        MarkChanged();
    }
    std::int32_t PropertyStatus_AsInteger() const { return FPropertyStatus; }
    void SetPropertyStatus_AsInteger(std::int32_t Value) { FPropertyStatus = Value; }
    bool GetPropertyStatusBit(std::uint8_t Index) const {
        return GetStatusBit_Integer(FPropertyStatus, Index);
    }
    void SetPropertyStatusBit(std::uint8_t Index, bool Value) {
        SetStatusBit_Integer(FPropertyStatus, Index, Value);
    }

    std::int32_t PropSourceIDex(std::int32_t DataDef) const { return GetInternPSValue(DataDef, 1); }
    void SetPropSourceIDex(std::int32_t DataDef, std::int32_t V) { SetInternPSValue(DataDef, 1, 5, V); }
    std::uint8_t PropSourceID2ex(std::int32_t DataDef) const {
        return static_cast<std::uint8_t>(GetInternPSValue(DataDef, 2));
    }
    void SetPropSourceID2ex(std::int32_t DataDef, std::uint8_t V) { SetInternPSValue(DataDef, 2, 5, V); }
    std::uint8_t PropSourceObjectArtex(std::int32_t DataDef) const {
        return static_cast<std::uint8_t>(GetInternPSValue(DataDef, 3));
    }
    void SetPropSourceObjectArtex(std::int32_t DataDef, std::uint8_t V) {
        SetInternPSValue(DataDef, 3, 5, V);
    }
    std::int32_t QueryCommandex(std::int32_t DataDef) const { return GetInternPSValue(DataDef, 4); }
    void SetQueryCommandex(std::int32_t DataDef, std::int32_t V) { SetInternPSValue(DataDef, 4, 5, V); }

    bool IsPropertyToView() const;
    virtual bool HasProperty_NegativeUnitID() const;
    virtual void SetSourcePropertyNil() { FSourceProperty = nullptr; }
    // A copy in DestinationPropertyList (its last item), or a stand-alone copy for none.
    TPropertyObject* DuplicateProperty(TPropertyList* DestinationPropertyList, bool SetParentObject) const;
    double GetValueAsDouble(bool& Success) const;
    double GetMinValueAsDouble(bool& Success) const;
    double GetMaxValueAsDouble(bool& Success) const;

  protected:
    std::string FName;
    std::int32_t FExternFormatID = 0;
    std::int32_t FPropSecurityValue = 0;
    std::int16_t FPropSortOrder = 0;
    std::int32_t FSourceConditionPropID = 0;
    std::int32_t FPropertyStatus = 0;
};

class TPropertyObject_Short : public TCustomPropertyObject {
  public:
    TPropertyObject_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                          TPropertyKind Kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    bool IsShort() const override { return true; }
    virtual void SetStandardValue() {}
    virtual void Assign(const TPropertyObject_Short& Source) { AssignBase(Source); }
    virtual bool HasPropertyChanges(TSearchTyp SearchTyp) const;
    // The table kind links its cells to the column definitions of Definition; true when it could.
    virtual bool ReferenzUpdateTable(TPropertyObject* /*Definition*/) { return true; }
    virtual void SetSourcePropertyNil() { FSourceProperty = nullptr; }

    std::int32_t QueryResultex(std::int32_t DataDef) const { return GetInternPSValue(DataDef, 1); }
    void SetQueryResultex(std::int32_t DataDef, std::int32_t V) { SetInternPSValue(DataDef, 1, 2, V); }

    TPropertyObject* Definition() const { return dynamic_cast<TPropertyObject*>(FSourceProperty); }
    TPropertyObject_Short* DuplicateProperty(TPropertyList_Short* DestinationPropertyList_Short,
                                             bool SetParentObject) const;
    double GetValueAsDouble(bool& Success) const;

  protected:
    // The definition as the full class T, or nullptr without one; another class raises EInvalidCast.
    template <class T>
    const T* SourceAs() const {
        if (!FSourceProperty) return nullptr;
        auto* p = dynamic_cast<const T*>(FSourceProperty);
        if (!p) throw EInvalidCast();
        return p;
    }
};

// ---- kind factory -------------------------------------------------------------------------

using TFullPropertyCreator = std::function<std::unique_ptr<TPropertyObject>(
    std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)>;
using TShortPropertyCreator = std::function<std::unique_ptr<TPropertyObject_Short>(
    TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_, TPropertyKind Kind)>;

// The creators of a kind class T constructed as (ID, Name, Parent) or (Source, Parent, Kind).
template <class T>
TFullPropertyCreator PropertyCreator() {
    return [](std::int32_t ID_, const std::string& Name_,
              TUniversalObject* Parent) -> std::unique_ptr<TPropertyObject> {
        return std::make_unique<T>(ID_, Name_, Parent);
    };
}
template <class T>
TShortPropertyCreator ShortPropertyCreator() {
    return [](TPropertyObject* Source, TUniversalObject* Parent,
              TPropertyKind Kind) -> std::unique_ptr<TPropertyObject_Short> {
        return std::make_unique<T>(Source, Parent, Kind);
    };
}

// Enters the creators of the full class Full and the short class Short of Kind.
template <class Full, class Short>
void SetKindClasses(std::array<TFullPropertyCreator, kPropertyKindCount>& F,
                    std::array<TShortPropertyCreator, kPropertyKindCount>& S, TPropertyKind Kind) {
    F[static_cast<std::size_t>(Kind)] = PropertyCreator<Full>();
    S[static_cast<std::size_t>(Kind)] = ShortPropertyCreator<Short>();
}

// The classes of the kinds built later register here at start-up; the kinds of this library are
// present from the start.
void RegisterPropertyKind(TPropertyKind Kind, TFullPropertyCreator Full, TShortPropertyCreator Short);
// nullptr when the code has no class; throws EUniListError with the failure's text when the
// kind is refused (pkWideString, a kind without class registered, pkError in the short form).
std::unique_ptr<TPropertyObject> CreateFullProperty(int Kind, std::int32_t ID_, const std::string& Name_,
                                                    TUniversalObject* Parent);
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(int Kind, TPropertyObject* Source,
                                                           TUniversalObject* Parent);

// Fills the creators of the kinds of this library (defined with the kinds).
void FillBuiltinPropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& Full,
                              std::array<TShortPropertyCreator, kPropertyKindCount>& Short);

// Reads an old formula record (kind 26) and drops it.
void SkipOldFormulaProperty(TByteStream& Stream, int Version);
void SkipOldFormulaShortProperty(TByteStream& Stream, int Version);

}  // namespace pzw
