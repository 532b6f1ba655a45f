/*
 * Keeps one node of an object tree: its identity and sort data, the flags that record its state,
 * and the four lists it owns (child list, full properties, short properties, references). Upward
 * the node holds only a plain pointer to its parent list, while downward it owns through unique
 * pointers, so ownership runs from parent to child. Several inline setters pass through one helper
 * that also raises the changed flag, whereas bookkeeping setters write their field silently. The
 * flags live in a status word separate from the lists, so a flag and the list it speaks of can
 * disagree. Navigation, search, copying and stream methods are declared here and work on that same
 * state.
 */
#pragma once
// The universal object: an identified, typed, named node of the object tree that belongs to one
// universal list and may own a child list, full properties, short properties and references.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "objectstore/property_list.h"
#include "objectstore/store_base.h"

namespace pzw {

// Forward declarations are enough while this header only uses pointers, references and unique
// pointers to these types. Inline code that calls into a TUniversalList would need its full
// definition here.
class TUniversalList;
class TPr_Image_Short;
class TPr_Stream_Short;
class TPr_Text_Short;
struct TStorePicture;

// Declared ahead of the class because the compare alias below names it. The alias passes ValueItem
// as an untyped pointer, so the caller and the procedure must agree on what it points to; the
// compiler cannot check it.
class TUniversalObject;
using TUOCompareProc = std::function<bool(const TUniversalObject& ListItem, const void* ValueItem)>;

// Bits of the object status word.
enum : int {
    // These are bit positions, not masks: they go to StatusBit and SetStatusBit as an index, so
    // they must not be combined with the or operator. Positions 10 to 14 have no name here.
    osChildsExists = 0,
    osProperties_Loaded = 1,
    osChildList_Loaded = 2,
    osStatus_Changed = 3,
    osStatus_Deleted = 4,
    osStatus_Moved = 5,
    osStatus_Archiv = 6,
    osStatus_X = 7,
    osParentObjStatusDeleted = 8,
    osStatus_NameChanged = 9,
    osFirstPrivateBit = 15
};

class TUniversalObject {
  public:
    TUniversalObject(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_, std::int32_t ParentID_,
                     std::uint8_t ParentID2_, const std::string& Name_, TUniversalList* ParentList_);
    // The node owns its lists through unique pointers, so a member-wise copy is impossible. Copies
    // go through Assign or DuplicateObject, where the caller chooses how much of the lists comes
    // along.
    TUniversalObject(const TUniversalObject&) = delete;
    TUniversalObject& operator=(const TUniversalObject&) = delete;
    // Virtual, so that a derived object can be destroyed through a base pointer such as the one
    // DuplicateObject returns. The body has to sit where TUniversalList is a complete type,
    // because destroying FChildList needs its definition.
    virtual ~TUniversalObject();

    // Removes the object from the list that holds it and destroys it; the caller must not use it
    // afterwards. An object no list holds is its holder's to free (an invariant in checked builds).
    void Delete();
    // A new free-standing object (identity zero, empty name) that took this one over.
    std::unique_ptr<TUniversalObject> DuplicateObject(bool SetParentList, bool WithProps_And_ShortProps,
                                                      bool WithChildLists) const;

    // ---- fields ----
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t Value);
    std::uint8_t ID2() const { return FID2; }
    void SetID2(std::uint8_t Value);
    std::int32_t ParentID() const { return FParentID; }
    // Marks the object changed even when the new value equals the old one, as do the other setters
    // here that call SetChanged without a test.
    void SetParentID(std::int32_t Value) { SetChanged(FParentID, Value); }
    std::uint8_t ParentID2() const { return FParentID2; }
    void SetParentID2(std::uint8_t Value) { SetChanged(FParentID2, Value); }
    std::int32_t TypID() const { return FTypID; }
    void SetTypID(std::int32_t Value) { SetChanged(FTypID, Value); }
    std::int32_t ZuordnungNr() const { return FZuordnungNr; }
    void SetZuordnungNr(std::int32_t Value) { SetChanged(FZuordnungNr, Value); }
    std::int32_t SecurityValue() const { return FSecurityValue; }
    void SetSecurityValue(std::int32_t Value) { SetChanged(FSecurityValue, Value); }
    std::int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(std::int32_t Value) {
        // The comparison keeps a repeated sort from flagging untouched objects: with FSortOrder at
        // 5, setting 5 again leaves the changed flag as it was, and setting 6 stores the value and
        // raises it.
        if (Value != FSortOrder) SetChanged(FSortOrder, Value);
    }
    double LastUpdate() const { return FLastUpdate; }
    // Stores the time without raising the changed flag. The same holds for the update number,
    // image indexes, data pointer and server info below, so a caller who wants such a write to
    // count as a change must call SetStatus_Changed as well.
    void SetLastUpdate(double Value) { FLastUpdate = Value; }
    std::int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(std::int16_t Value) { FUpdateNr = Value; }
    std::uint16_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(std::uint16_t Value) { FImageIndex = Value; }
    std::uint16_t SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(std::uint16_t Value) { FSelectedIndex = Value; }
    void* Data() const { return FData; }
    // Replaces the raw pointer only; whatever the old one pointed to is not freed here.
    void SetData(void* Value) { FData = Value; }
    TServerInfo ServerInfo() const { return FServerInfo; }
    void SetServerInfo(TServerInfo Value) { FServerInfo = Value; }
    std::int32_t ObjectStatus_AsInteger() const { return FObjectStatus; }
    void SetObjectStatus_AsInteger(std::int32_t Value) { FObjectStatus = Value; }
    bool GetObjectStatusBit(int Index) const { return GetStatusBit_Integer(FObjectStatus, Index); }
    // Works on FObjectStatus, a different word from the FStatusDef that SetStatusBit changes. The
    // named flag accessors such as Status_Changed read FStatusDef, so setting bit 3 here does not
    // mark the object changed.
    void SetObjectStatusBit(int Index, bool Value) { SetStatusBit_Integer(FObjectStatus, Index, Value); }
    bool GetPrivateStatusBit(int Index) const;
    void SetPrivateStatusBit(int Index, bool Value);
    std::int32_t StatusDef() const { return FStatusDef; }
    // Overwrites all flags at once, including changed and deleted. The rule in SetStatus_Deleted
    // is not applied, so a value with the deleted bit but no changed bit stays that way.
    void SetStatusDef(std::int32_t Value) { FStatusDef = Value; }
    bool StatusBit(int Bit) const { return GetStatusBit_Integer(FStatusDef, Bit); }
    void SetStatusBit(int Bit, bool Value) { SetStatusBit_Integer(FStatusDef, Bit, Value); }

    bool ChildsExists() const { return StatusBit(osChildsExists); }
    // Sets the flag alone and creates no list, so ChildsExists can be true while ChildList is
    // still null. Check the pointer before using it.
    void SetChildsExists(bool V) { SetStatusBit(osChildsExists, V); }
    bool Properties_Loaded() const { return StatusBit(osProperties_Loaded); }
    void SetProperties_Loaded(bool V) { SetStatusBit(osProperties_Loaded, V); }
    bool ChildList_Loaded() const { return StatusBit(osChildList_Loaded); }
    void SetChildList_Loaded(bool V) { SetStatusBit(osChildList_Loaded, V); }
    bool Status_Changed() const { return StatusBit(osStatus_Changed); }
    void SetStatus_Changed(bool V) { SetStatusBit(osStatus_Changed, V); }
    bool Status_Deleted() const { return StatusBit(osStatus_Deleted); }
    // Marking deleted also marks changed.
    void SetStatus_Deleted(bool V) {
        // Setting true raises bits 4 and 3. Setting false clears only bit 4, so an object marked
        // deleted and then restored still counts as changed.
        SetStatusBit(osStatus_Deleted, V);
        if (V) SetStatus_Changed(true);
    }
    bool Status_Moved() const { return StatusBit(osStatus_Moved); }
    void SetStatus_Moved(bool V) { SetStatusBit(osStatus_Moved, V); }
    bool Status_Archiv() const { return StatusBit(osStatus_Archiv); }
    void SetStatus_Archiv(bool V) { SetStatusBit(osStatus_Archiv, V); }
    bool Status_X() const { return StatusBit(osStatus_X); }
    void SetStatus_X(bool V) { SetStatusBit(osStatus_X, V); }
    bool ParentObjStatusDeleted() const { return StatusBit(osParentObjStatusDeleted); }
    void SetParentObjStatusDeleted(bool V) { SetStatusBit(osParentObjStatusDeleted, V); }
    bool Status_NameChanged() const { return StatusBit(osStatus_NameChanged); }
    void SetStatus_NameChanged(bool V) { SetStatusBit(osStatus_NameChanged, V); }

    TUniversalList* ParentList() const { return FParentList; }
    // Changes only the back pointer; the object is neither entered into the new list nor taken out
    // of the old one.
    void SetParentList(TUniversalList* Value) { FParentList = Value; }
    // Hands out a pointer this object still owns, or null when there is no list. Callers must not
    // delete it, and even a const object gives out a list that can be modified.
    TUniversalList* ChildList() const { return FChildList.get(); }
    TPropertyList* Props() const { return FProps.get(); }
    TPropertyList_Short* ShortProps() const { return FShortProps.get(); }
    TPropertyList_Short* Refs() const { return FRefs.get(); }
    // Takes Value over; the old reference list is given up, not freed (its holder frees it).
    void SetRefs(TPropertyList_Short* Value);
    std::int32_t InternListIndex() const { return FInternListIndex; }
    void SetInternListIndex(std::int32_t Value) { FInternListIndex = Value; }

    // ---- status ----
    void ResetStatus(bool WithProps);
    bool HasObjectChanges(TSearchTyp SearchTyp, bool TestOwnChildList, bool TestAllChildLists) const;
    bool HasObjectServerInfo(TServerInfos ServerInfos_, bool TestOwnChildList, bool TestAllChildLists) const;
    void MarkParentObject();

    // ---- lists ----
    bool HasObjectChilds(TAccessKind MinAccessKind) const;
    // The null test comes first, so an object without a list answers false instead of being
    // dereferenced. It looks at the list itself, not at the Properties_Loaded flag.
    bool HasObjectProps() const { return FProps && FProps->Count() > 0; }
    bool HasObjectShortProps() const { return FShortProps && FShortProps->Count() > 0; }
    bool HasObjectRefs() const { return FRefs && FRefs->Count() > 0; }
    TUniversalList* PrepareChildList();
    TPropertyList* PreparePropertyList();
    TPropertyList_Short* PreparePropertyListShort();
    TPropertyList_Short* PrepareRefList(const TPropertyList_Short* RefVorlage_);
    void FreeAndNilChildList();
    // Destroys the list, unlike SetRefs, which lets the old one go without freeing it. Pointers
    // obtained earlier from Refs dangle afterwards.
    void FreeAndNilRefList() { FRefs.reset(); }
    // Leaves the Properties_Loaded flag as it stands; a caller who wants the flag to match the
    // missing list must clear it separately.
    void FreeAndNilPropertyList() { FProps.reset(); }
    void FreeAndNilShortPropertyList() { FShortProps.reset(); }

    // ---- copying ----
    // MaxChildLevel 0: all levels, 1 this level only, n: n levels.
    void Assign(const TUniversalObject& Source, bool AssignProps, bool AssignChildList, int MaxChildLevel);
    // ListObjectChanged and OnlySecurityChanged are references that can carry results back, placed
    // among plain input flags. They need real bool variables, and the argument order deserves care
    // because the compiler accepts swapped bools.
    void Assign_OnlyNewerData(const TUniversalObject* Source, bool AssignProps,
                              bool UseLastUpdateTimeProperties, bool UseLastUpdateTimeTables,
                              bool ResetStatusAssignedData, bool AssignData, bool AssignImageIndex,
                              bool& ListObjectChanged, bool TestOnlyLastUpdate, bool& OnlySecurityChanged);
    bool IsSourceNewer(const TUniversalObject& Source) const;
    bool IsSourceNewerEx(const TUniversalObject& Source, bool TestOnlyLastUpdate) const;

    // ---- searches inside the object ----
    TPropertyObject* SearchPropertyByName(const std::string& PropertyName_) const;
    TPropertyObject* SearchPropertyByID(std::int32_t PropID_) const;
    TPropertyObject_Short* SearchShortPropertyByID(std::int32_t PropID_) const;
    TPr_GraphicLink* SearchFirstCADConstruction() const;
    TCustomPropertyObject* SearchConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_) const;
    TCustomPropertyObject* SearchConstructionByList(const TIntegerList& ConstructionList_,
                                                    std::int32_t ZeichnungsID_) const;
    TPr_Error* GetError(std::uint8_t FehlerObjektOrt_, std::int32_t FehlerObjektIndex_) const;
    const TUniversalObject* GetPrevObject_WithGraphicLink() const;
    std::string GetStringValueByPropertyName(const std::string& PropertyName_) const;
    bool IsObjectOneChild(const TUniversalObject* TreeStartObject) const;
    int GetSaveSize() const;

    // ---- short-property shortcuts ----
    TPropertyObject_Short* PrepareShortProperty(TPropertyKind Kind, std::int32_t ID_);
    TPr_Text_Short* SetShortProperty_Text(const std::string& Value, std::int32_t ID_);
    TPr_Image_Short* SetShortProperty_Image(const TStorePicture* Picture, std::int32_t ID_);
    // The picture moved into the property.
    TPr_Image_Short* SetShortProperty_Image(TStorePicture&& Picture, std::int32_t ID_);
    TPropertyObject_Short* GetShortProperty(std::int32_t ID_) const;
    TPropertyObject_Short* GetShortProperty_Text(std::int32_t ID_, std::string& Value) const;
    TPropertyObject_Short* GetShortProperty_Byte(std::int32_t ID_, std::uint8_t& Value) const;
    TPropertyObject_Short* GetShortProperty_SmallInt(std::int32_t ID_, std::int16_t& Value) const;
    TPropertyObject_Short* GetShortProperty_LongInt(std::int32_t ID_, std::int32_t& Value) const;
    TPropertyObject_Short* GetShortProperty_Double(std::int32_t ID_, double& Value) const;
    TPropertyObject_Short* GetShortProperty_Boolean(std::int32_t ID_, bool& Value) const;
    // Hands out the property's own stream.
    TPropertyObject_Short* GetShortProperty_Stream(std::int32_t ID_, TByteStream*& Value) const;
    TPropertyObject_Short* GetShortProperty_Date(std::int32_t ID_, double& Value) const;

    // ---- navigation (pre-order; failures answer null) ----
    TUniversalObject* GetNext() const;
    TUniversalObject* GetPrev() const;
    TUniversalObject* GetNext(TSearchTyp SearchTyp) const;
    TUniversalObject* GetPrev(TSearchTyp SearchTyp) const;
    TUniversalObject* GetNext(const TUOCompareProc& CompareProc, const void* ValueItem) const;
    TUniversalObject* GetPrev(const TUOCompareProc& CompareProc, const void* ValueItem) const;
    TUniversalObject* GetNextSibling() const;
    TUniversalObject* GetPrevSibling() const;
    TUniversalObject* GetNextSibling(TSearchTyp SearchTyp) const;
    TUniversalObject* GetPrevSibling(TSearchTyp SearchTyp) const;
    TUniversalObject* GetNextSibling(const TUOCompareProc& CompareProc, const void* ValueItem) const;
    TUniversalObject* GetPrevSibling(const TUOCompareProc& CompareProc, const void* ValueItem) const;
    TUniversalObject* GetNextSiblingEx() const;
    TUniversalObject* GetFirstSibling() const;
    TUniversalObject* GetLastSibling() const;
    TUniversalObject* GetFirstChild() const;
    TUniversalObject* GetLastChild() const;
    int GetListIndex() const;

    void EnumItem(const TUniEnumProc& UniEnumProc, bool WithChilds, bool WithProps, std::string& UniTxt);

    // The object record of the container; the start tag 0x03 is written here and has been read
    // before ReadFromStream.
    void WriteToStream(TByteStream& Stream, int Version) const;
    void ReadFromStream(TByteStream& Stream, int Version);

  private:
    // T is deduced from both the field and the value, so a setter's parameter must have exactly
    // the field's type; a plain int for a std::uint8_t field would not compile.
    template <class T>
    void SetChanged(T& Field, T Value) {
        Field = Value;
        SetStatus_Changed(true);
    }
    // The ID cache of the top list no longer holds after an ID change.
    void IDsChanged();

    std::string FName;
    std::int32_t FID = 0;
    std::uint8_t FID2 = 0;
    std::int32_t FParentID = 0;
    std::uint8_t FParentID2 = 0;
    std::int32_t FTypID = 0;
    std::int32_t FZuordnungNr = 0;
    // Not owned: the list must outlive this pointer, or the pointer must be reset before the list
    // goes.
    TUniversalList* FParentList = nullptr;
    std::int32_t FStatusDef = 0;
    TServerInfo FServerInfo = TServerInfo::siNone;
    std::uint16_t FImageIndex = 0;
    std::uint16_t FSelectedIndex = 0;
    double FLastUpdate = kDefaultLastUpdate;
    std::int16_t FUpdateNr = 0;
    void* FData = nullptr;
    // This list and the three below are freed with the object, in reverse order of declaration
    // unless they were reset before. Null means that no list exists, which differs from an empty
    // list.
    std::unique_ptr<TUniversalList> FChildList;
    std::unique_ptr<TPropertyList> FProps;
    std::unique_ptr<TPropertyList_Short> FShortProps;
    std::unique_ptr<TPropertyList_Short> FRefs;
    std::int32_t FSecurityValue = 0;
    std::int32_t FSortOrder = 0;
    std::int32_t FObjectStatus = 0;
    std::int32_t FInternListIndex = 0;
};

}  // namespace pzw
