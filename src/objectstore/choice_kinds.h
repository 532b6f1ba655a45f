#pragma once
// The choice, multi-list and condition property kinds: row IDs chosen from another object's
// table, a bundle of owned lists, and a Boolean that gates the visibility of other properties.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "objectstore/property_kinds.h"
#include "objectstore/table_kinds.h"

namespace pzw {

class TUniversalList;
class TUniversalSaveList;

// ---- choice ---------------------------------------------------------------------------------

// The list of chosen row IDs shared by the full (default) and the short (value) choice; every
// change of the list marks the property changed.
template <class Base>
class TChooseIDsT : public Base {
  public:
    template <class... Args>
    explicit TChooseIDsT(Args... A) : Base(A...) {
        FIDs.OnChange = [this](TIntegerList&) { this->SetStatus_Changed(true); };
    }

    int GetSaveSize() const override { return Base::GetSaveSize() + FIDs.GetSaveSize(); }
    std::string GetValueAsString() const override { return this->ShownText("Auswahleigenschaft"); }
    bool AssignValue(const TCustomPropertyObject* Source) override;

  protected:
    // The first ID, 0 for none; writing leaves only the written one.
    std::int32_t FirstID() const { return FIDs.Count() > 0 ? FIDs.Get(0) : 0; }
    void SetOnlyID(std::int32_t Value) {
        FIDs.Clear();
        FIDs.NewItem(Value);
        this->SetStatus_Changed(true);
    }
    void CopyIDs(const TIntegerList& Source) {
        FIDs.Assign(Source);
        this->SetStatus_Changed(true);
    }
    void SaveIDs(TByteStream& Stream) const { FIDs.SaveTo_MemoryStream(Stream, false); }
    // The integer-list block from version 11 on, one ID before.
    void LoadIDs(TByteStream& Stream, int FileVersion);
    TIntegerList FIDs;
};

class TPr_Choose : public TChooseIDsT<TPropertyObject> {
  public:
    TPr_Choose(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);

    std::int32_t ChooseObjectID() const { return FChooseObjectID; }
    void SetChooseObjectID(std::int32_t Value) {
        FChooseObjectID = Value;
        MarkChanged();
    }
    // A cached reference to the choice object: not stored, not owned.
    TUniversalObject* ChooseObjectRef() const { return FChooseObjectRef; }
    void SetChooseObjectRef(TUniversalObject* Value) { FChooseObjectRef = Value; }
    std::int32_t DefaultValueID() const { return FirstID(); }
    void SetDefaultValueID(std::int32_t Value) { SetOnlyID(Value); }
    const TIntegerList& DefaultValueIDList() const { return FIDs; }
    TIntegerList& DefaultValueIDList() { return FIDs; }
    // The object with ID ChooseObjectID (ID2 0) anywhere in ChooseObjectUniList, or none.
    void UpdateObjectRef(const TUniversalList* ChooseObjectUniList);
    std::string GetChoosedText(const TUniversalList*) const { return std::string(); }
    // Fills Items with one entry per row of the choice object's table (its first short property)
    // and answers the position of the row ChoosedID_; -1 when none, when Items or the list is
    // missing (Items then untouched) or when the choice object is not found (with a warning).
    int UpdateComboItems(TComboItems* Items, const TUniversalList* ChooseObjectUniList,
                         std::int32_t ChoosedID_,
                         const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString);

    int GetSaveSize() const override { return TChooseIDsT::GetSaveSize() + 4; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;

  private:
    std::int32_t FChooseObjectID = 0;
    TUniversalObject* FChooseObjectRef = nullptr;
};

class TPr_Choose_Short : public TChooseIDsT<TPropertyObject_Short> {
  public:
    using TChooseIDsT::TChooseIDsT;

    std::int32_t ValueID() const { return FirstID(); }
    void SetValueID(std::int32_t Value) { SetOnlyID(Value); }
    const TIntegerList& ValueIDList() const { return FIDs; }
    TIntegerList& ValueIDList() { return FIDs; }
    // A free reference for callers: not stored, not owned.
    TPropertyObject_Short* SourceValueRef() const { return FSourceValueRef; }
    void SetSourceValueRef(TPropertyObject_Short* Value) { FSourceValueRef = Value; }

    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    // 0 for equal ID lists, -1 for others, -2 against another class.
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;

  private:
    TPropertyObject_Short* FSourceValueRef = nullptr;
};

// The chosen IDs of a choice of either form, or none.
const TIntegerList* ChooseIDsOf(const TCustomPropertyObject* Source);

// ---- multi-list -----------------------------------------------------------------------------

// The six owned lists of a multi-list value, each created on demand.
struct TMultiListValue {
    TMultiListValue();
    ~TMultiListValue();
    TMultiListValue(const TMultiListValue&) = delete;
    TMultiListValue& operator=(const TMultiListValue&) = delete;

    std::unique_ptr<TUniversalList> UniList;
    std::unique_ptr<TIntegerList> IntegerList;
    std::unique_ptr<TIntegerList2D> IntegerList2D;
    std::unique_ptr<TDoubleList> DoubleList;
    std::unique_ptr<TDoubleList2D> DoubleList2D;
    std::unique_ptr<TIntegerDoubleList> IntegerDoubleList;

    int SaveSize() const;
    // Every held list as its own block in the fixed order, then the end byte 0x1A.
    void Save(TByteStream& Stream, int Version) const;
    void Load(TByteStream& Stream, int Version);
    // Empties the held lists and copies the ones Source holds.
    void CopyFrom(const TMultiListValue& Source);
    void ResetTopLevelStatus();
};

template <class Base>
class TMultiListT : public Base {
  public:
    using Base::Base;

    TUniversalList* Value_UniList() const { return FLists.UniList.get(); }
    TIntegerList* Value_IntegerList() const { return FLists.IntegerList.get(); }
    TIntegerList2D* Value_IntegerList2D() const { return FLists.IntegerList2D.get(); }
    TDoubleList* Value_DoubleList() const { return FLists.DoubleList.get(); }
    TDoubleList2D* Value_DoubleList2D() const { return FLists.DoubleList2D.get(); }
    TIntegerDoubleList* Value_IntegerDoubleList() const { return FLists.IntegerDoubleList.get(); }
    TUniversalList* PrepareUniList();
    TIntegerList* PrepareIntegerList() { return Prepared(FLists.IntegerList); }
    TIntegerList2D* PrepareIntegerList2D(int CountOfCol) {
        return Prepared(FLists.IntegerList2D, CountOfCol);
    }
    TDoubleList* PrepareDoubleList() { return Prepared(FLists.DoubleList); }
    TDoubleList2D* PrepareDoubleList2D(int CountOfCol) { return Prepared(FLists.DoubleList2D, CountOfCol); }
    TIntegerDoubleList* PrepareIntegerDoubleList() { return Prepared(FLists.IntegerDoubleList); }
    void MultiListPropValuesResetStatus() { FLists.ResetTopLevelStatus(); }

    int GetSaveSize() const override { return Base::GetSaveSize() + FLists.SaveSize(); }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        FLists.Save(Stream, NormalizeSaveVersion(SaveToVersion));
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        FLists.Load(Stream, FileVersion);
    }
    void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) override {
        Base::ResetStatus(Reset_Without_TableValues, ResetMultiListPropValues);
        if (ResetMultiListPropValues) MultiListPropValuesResetStatus();
    }
    std::string GetValueAsString() const override { return this->ShownText("Multiliste"); }

  protected:
    template <class L, class... Args>
    static L* Prepared(std::unique_ptr<L>& Slot, Args... A) {
        if (!Slot) Slot = std::make_unique<L>(A...);
        return Slot.get();
    }
    TMultiListValue FLists;
};

class TPr_MultiList : public TMultiListT<TPropertyObject> {
  public:
    TPr_MultiList(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);
    void Assign(const TPropertyObject& Source) override;
};

class TPr_MultiList_Short : public TMultiListT<TPropertyObject_Short> {
  public:
    using TMultiListT::TMultiListT;
    // The held universal list as a change list, replacing a plain one by a new empty change list.
    TUniversalSaveList* PrepareUniSaveList();
    void Assign(const TPropertyObject_Short& Source) override;
};

// ---- condition ------------------------------------------------------------------------------

template <class Base>
class TConditionT : public TBooleanT<Base> {
  public:
    using TBooleanT<Base>::TBooleanT;
    bool Value_Condition() const { return this->FValue; }
    void SetValue_Condition(bool Value) { this->SetValue_Boolean(Value); }
    std::optional<bool> ConditionValue() const override { return this->FValue; }
};

class TPr_Condition : public TConditionT<TPropertyObject> {
  public:
    TPr_Condition(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
        : TConditionT(ID_, Name_, ParentObject_, TPropertyKind::pkCondition) {}
    std::uint8_t ConditionTyp() const { return FConditionTyp; }
    void SetConditionTyp(std::uint8_t Value) {
        FConditionTyp = Value;
        MarkChanged();
    }
    std::int32_t ConditionFormat() const { return FConditionFormat; }
    void SetConditionFormat(std::int32_t Value) {
        FConditionFormat = Value;
        MarkChanged();
    }
    int GetSaveSize() const override { return TPropertyObject::GetSaveSize() + 6; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;

  private:
    std::uint8_t FConditionTyp = 1;
    std::int32_t FConditionFormat = 0;
};

class TPr_Condition_Short : public TConditionT<TPropertyObject_Short> {
  public:
    using TConditionT::TConditionT;
    // 0 for equal values, else 1 when this one is true and -1 when it is false.
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// Fills the creators of the choice, multi-list and condition kinds.
void FillChoicePropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& Full,
                             std::array<TShortPropertyCreator, kPropertyKindCount>& Short);

}  // namespace pzw
