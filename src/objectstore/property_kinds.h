/*
 * Most property kinds here come as a full class, built with an ID and a name, and a short class
 * built from a source property; templates over the base class hold the members both share. Saving
 * and loading run down the class chain: each level calls its base first and then handles its own
 * fields, and GetSaveSize has to add up the same fields. The numeric and date kinds are driven by
 * small description structs that give value type, limits, stream width and conversions, while
 * double is the common form in which values of different kinds meet. Thin wrappers on top add the
 * accessor names of the single kinds.
 */
#pragma once
// The simple property kinds: text, bounded text, Boolean, error record, drawing link, the
// numeric kinds with their minimum/maximum model, and the date and time kinds.

#include <cstdint>
#include <string>

#include "objectstore/number_lists.h"
#include "objectstore/property_object.h"
#include "objectstore/store_text.h"

namespace pzw {

// Normalises a save version: 0 stands for 17.
inline int NormalizeSaveVersion(int Version) {
    // The result can be compared directly with a version threshold: 0 becomes 17 and so passes a
    // test such as >= 16, while a given 15 stays 15 and fails it.
    return Version == 0 ? 17 : Version;
}

// ---- value views shared by the full and the short classes -----------------------------------

class ITextValue {
  public:
    virtual ~ITextValue() = default;
    // Returns a reference, not a copy: in the text kinds it is the stored string itself, so it
    // changes with the next write and ends with the object.
    virtual const std::string& TextValue() const = 0;
};
// Whole-number access that does not depend on the stored width: Byte, SmallInt and LongInt are all
// read and set as 32-bit signed numbers. The Cardinal kind stays outside, since a value such as
// 3000000000 has no place in std::int32_t.
class IIntegerValue {
  public:
    virtual ~IIntegerValue() = default;
    virtual std::int32_t GetValueAsInteger() const = 0;
    virtual bool SetValueWithInteger(std::int32_t NewValue) = 0;
};
// Single, Double and Money are reached through this interface. For money the double read here is
// the amount, not the stored count of ten-thousandths.
class IRealValue {
  public:
    virtual ~IRealValue() = default;
    virtual double GetValueAsDouble() const = 0;
    virtual bool SetValueWithDouble(double NewValue) = 0;
};
// The stored day count of the date, time and point-in-time kinds.
class IStoredDateValue {
  public:
    virtual ~IStoredDateValue() = default;
    // Whole days stand before the decimal point and the time of day after it: counted from
    // 1899-12-30, 2.25 is 06:00 on 1900-01-01.
    virtual double StoredDateValue() const = 0;
};

// ---- text -----------------------------------------------------------------------------------

// Text fields shared by the full and the short text kinds: the text and its view height.
void SaveTextFields(TByteStream& Stream, const std::string& Text, std::int16_t ViewHeight, int Version);
void LoadTextFields(TByteStream& Stream, std::string& Text, std::int16_t& ViewHeight, int Version);
// The text of a text-family source (full or short); nullptr for any other kind.
const std::string* TextOfProperty(const TCustomPropertyObject* Source);

// Members of the text kind, written once for the full and the short class.
template <class Base>
class TTextT : public Base, public ITextValue {
  public:
    using Base::Base;

    const std::string& Value_Text() const { return FValue; }
    void SetValue_Text(const std::string& Value) {
        // Stores the text as given, whatever its length; the bounded kinds cut it beforehand in
        // SetValue_CharN.
        FValue = Value;
        this->SetStatus_Changed(true);
    }
    std::int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(std::int16_t Value) {
        FViewHeight = Value;
        this->SetStatus_Changed(true);
    }
    const std::string& TextValue() const override { return FValue; }

    // Has to stay in step with SaveTextFields. Utf16Length(FValue) is the share that varies with
    // the text, and the 2 is the width of the 16-bit view height.
    int GetSaveSize() const override { return Base::GetSaveSize() + 4 + Utf16Length(FValue) + 2; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        // The base part comes first here and in LoadFrom_MemoryStream. Fields are found by their
        // position alone, so changing the order on one side would make the other read the wrong
        // bytes.
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        SaveTextFields(Stream, FValue, FViewHeight, SaveToVersion);
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        LoadTextFields(Stream, FValue, FViewHeight, FileVersion);
    }
    bool AssignValue(const TCustomPropertyObject* Source) override {
        // For a source outside the text family this is nullptr; the method then returns false and
        // leaves both the text and the changed mark as they were.
        const std::string* text = TextOfProperty(Source);
        if (!text) return false;
        // Goes through the virtual hook rather than SetValue_Text, so that a bounded kind can cut
        // the text first. The hook gets a copy of its own, which stays intact even when Source is
        // this very object.
        TakeAssignedText(std::string(*text));
        return true;
    }
    std::string GetValueAsString() const override { return this->ShownText(FValue); }

  protected:
    virtual void TakeAssignedText(const std::string& Text) { SetValue_Text(Text); }
    // Writes the fields directly: no cut to a bound and no changed mark, both of which are left to
    // the caller. The view height comes along here, whereas AssignValue takes over the text alone.
    void CopyText(const TTextT& Source) {
        FValue = Source.FValue;
        FViewHeight = Source.FViewHeight;
    }
    std::string FValue;
    std::int16_t FViewHeight = -1;
};

// Members of the bounded text, over the full or the short text class.
template <class Base>
class TCharNT : public Base {
  public:
    using Base::Base;

    int MaxCharCount() const { return FCharCount; }
    // 0 or less is ignored; a smaller bound cuts the text at once.
    void SetMaxCharCount(int Value) {
        // An ignored call leaves the bound, the text and the changed mark untouched.
        if (Value <= 0) return;
        // The new bound must be stored before SetValue_CharN runs, because that method cuts by
        // FCharCount. With the text "abcdef", a change of the bound from 10 to 4 leaves "abcd";
        // raising it to 10 again does not bring the lost characters back.
        FCharCount = Value;
        this->SetStatus_Changed(true);
        SetValue_CharN(this->FValue);
    }
    const std::string& Value_CharN() const { return this->FValue; }
    // Keeps the first MaxCharCount UTF-16 code units.
    void SetValue_CharN(const std::string& Value) { this->SetValue_Text(Utf16Left(Value, FCharCount)); }

    // The 4 bytes are the bound as it is written for target versions from 16 on.
    int GetSaveSize() const override { return Base::GetSaveSize() + 4; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        // The threshold must match the one in LoadFrom_MemoryStream, or whatever follows in the
        // stream would be read 4 bytes off. A target version of 0 counts as 17 and therefore gets
        // the bound; 15 does not.
        if (NormalizeSaveVersion(SaveToVersion) >= 16) Stream.WriteI32(FCharCount);
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        // The text has already been loaded at this point and is not cut to the bound read here.
        // With a file version below 16 nothing is read, and the bound set by the constructor stays
        // in force.
        if (FileVersion >= 16) FCharCount = Stream.ReadI32();
    }

  protected:
    // Called by the inherited AssignValue, so a text taken from another property is cut to the
    // bound just like one set directly.
    void TakeAssignedText(const std::string& Text) override { SetValue_CharN(Text); }
    // The 0 is a placeholder until the constructors of the derived classes set the real bound.
    // SetMaxCharCount cannot bring it back to 0, as it ignores such values.
    int FCharCount = 0;
};

class TPr_Text : public TTextT<TPropertyObject> {
  public:
    // The kind code is fixed here and is also what the bounded full kinds start with, since they
    // are built through this constructor.
    TPr_Text(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
        : TTextT(ID_, Name_, ParentObject_, TPropertyKind::pkText) {}
    void Assign(const TPropertyObject& Source) override;
};

class TPr_CharN : public TCharNT<TPr_Text> {
  public:
    TPr_CharN(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_, int CharCount_)
        : TCharNT(ID_, Name_, ParentObject_) {
        // Set in the body because FCharCount belongs to a base class and cannot appear in this
        // class's initialiser list. It is written directly, so creating the property does not go
        // through SetMaxCharCount and its changed mark.
        FCharCount = CharCount_;
    }
    void Assign(const TPropertyObject& Source) override;
};

// A bounded text whose length follows from its kind code: K goes through CharNLength, so the
// aliases below need no length of their own. A new fixed length needs a kind code that CharNLength
// knows.
template <TPropertyKind K>
class TPr_CharFixed : public TPr_CharN {
  public:
    TPr_CharFixed(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
        : TPr_CharN(ID_, Name_, ParentObject_, CharNLength(static_cast<int>(K))) {
        // The constructor of TPr_Text has already passed on pkText, so the code has to be replaced
        // by K afterwards.
        SetPropertyKindCode(K);
    }
};
using TPr_Char5 = TPr_CharFixed<TPropertyKind::pkChar5>;
using TPr_Char10 = TPr_CharFixed<TPropertyKind::pkChar10>;
using TPr_Char20 = TPr_CharFixed<TPropertyKind::pkChar20>;
using TPr_Char35 = TPr_CharFixed<TPropertyKind::pkChar35>;
using TPr_Char50 = TPr_CharFixed<TPropertyKind::pkChar50>;
using TPr_Char75 = TPr_CharFixed<TPropertyKind::pkChar75>;
using TPr_Char100 = TPr_CharFixed<TPropertyKind::pkChar100>;

// Unlike TPr_Text it fixes no kind code: the inherited constructor takes source property, parent
// and kind, which lets TPr_CharN_Short pass its own kind through.
class TPr_Text_Short : public TTextT<TPropertyObject_Short> {
  public:
    using TTextT::TTextT;
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

class TPr_CharN_Short : public TCharNT<TPr_Text_Short> {
  public:
    TPr_CharN_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_, TPropertyKind PK_)
        : TCharNT(SourceProperty_, ParentObject_, PK_) {
        // The short form is given no length, so the bound is worked out from the kind code, by the
        // same function the fixed-length full kinds use.
        FCharCount = CharNLength(static_cast<int>(PK_));
    }
    void Assign(const TPropertyObject_Short& Source) override;
};

// ---- Boolean --------------------------------------------------------------------------------

// The Boolean of a Boolean or condition property; false when Source is neither.
bool BooleanSourceValue(const TCustomPropertyObject* Source, bool& Value);

// Members of the Boolean kind, written once for the full and the short class.
template <class Base>
class TBooleanT : public Base {
  public:
    using Base::Base;
    bool Value_Boolean() const { return FValue; }
    void SetValue_Boolean(bool Value) {
        FValue = Value;
        this->SetStatus_Changed(true);
    }

    int GetSaveSize() const override { return Base::GetSaveSize() + 1; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        // Always one byte, 0 or 1, which is the 1 added in GetSaveSize.
        Stream.WriteU8(FValue ? 1 : 0);
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        // Any byte other than 0 loads as true, so a stored 255 becomes true and is written back as
        // 1.
        FValue = Stream.ReadU8() != 0;
    }
    bool AssignValue(const TCustomPropertyObject* Source) override {
        // Needs no initial value, since it is read only after BooleanSourceValue has returned
        // true. On false the stored value and the changed mark stay as they are.
        bool v;
        if (!BooleanSourceValue(Source, v)) return false;
        SetValue_Boolean(v);
        return true;
    }
    std::string GetValueAsString() const override { return this->ShownText(BooleanToText(FValue)); }

  protected:
    bool FValue = false;
};

class TPr_Boolean : public TBooleanT<TPropertyObject> {
  public:
    TPr_Boolean(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
        : TBooleanT(ID_, Name_, ParentObject_, TPropertyKind::pkBoolean) {}
    void Assign(const TPropertyObject& Source) override;
};

class TPr_Boolean_Short : public TBooleanT<TPropertyObject_Short> {
  public:
    using TBooleanT::TBooleanT;
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// ---- error record ---------------------------------------------------------------------------

class TPr_Error : public TPropertyObject {
  public:
    // Takes the parent alone: unlike the other full kinds here, the caller passes neither an ID
    // nor a name.
    explicit TPr_Error(TUniversalObject* ParentObject_);

    // These are plain public fields without setters, so writing one does not mark the property as
    // changed; code that needs the mark has to set it separately.
    std::int32_t FehlerNummer = 0;
    std::uint8_t Schweregrad = 0;
    std::string Sender;
    std::uint8_t FehlerObjektOrt = 0;
    std::int32_t FehlerObjektIndex = 0;
    std::string FehlermeldungEinfach;
    std::string FehlermeldungErweitert;

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject& Source) override;
};

// ---- drawing link ---------------------------------------------------------------------------

// The value shared by the full and the short drawing link.
struct TGraphicLinkValue {
    std::int32_t ZeichnungsID = 0;
    TIntegerList ConstructionIDList;
    std::int32_t LinkPropertyPageID = 0;
    std::uint8_t Priority = 0;
    std::uint8_t GraphicTyp = 0;
    std::uint8_t ZeichnungsPriority = 0;
    std::int32_t PrefValue1 = 0;
    std::uint8_t GraphicStatus = 0;

    void Save(TByteStream& Stream) const;
    void Load(TByteStream& Stream, int FileVersion);
    void CopyFrom(const TGraphicLinkValue& Source);
    // The construction list adds its own size to the fixed part. Save, Load and this sum have to
    // be changed together whenever a field is added.
    int SaveSize() const { return 19 + ConstructionIDList.GetSaveSize(); }
};

// Members of the drawing link, written once for the full and the short class.
template <class Base>
class TGraphicLinkT : public Base {
  public:
    using Base::Base;

    std::int32_t ZeichnungsID() const { return FLink.ZeichnungsID; }
    void SetZeichnungsID(std::int32_t V) {
        FLink.ZeichnungsID = V;
        this->SetStatus_Changed(true);
    }
    // Gives the list itself for editing. Changes made through it bypass the setters of this class,
    // so the changed mark depends on the handler installed by BindListChanges.
    TIntegerList& ConstructionIDList() { return FLink.ConstructionIDList; }
    const TIntegerList& ConstructionIDList() const { return FLink.ConstructionIDList; }
    std::int32_t LinkPropertyPageID() const { return FLink.LinkPropertyPageID; }
    void SetLinkPropertyPageID(std::int32_t V) {
        FLink.LinkPropertyPageID = V;
        this->SetStatus_Changed(true);
    }
    std::uint8_t Priority() const { return FLink.Priority; }
    void SetPriority(std::uint8_t V) {
        FLink.Priority = V;
        this->SetStatus_Changed(true);
    }
    std::uint8_t GraphicTyp() const { return FLink.GraphicTyp; }
    void SetGraphicTyp(std::uint8_t V) {
        FLink.GraphicTyp = V;
        this->SetStatus_Changed(true);
    }
    std::uint8_t ZeichnungsPriority() const { return FLink.ZeichnungsPriority; }
    void SetZeichnungsPriority(std::uint8_t V) {
        FLink.ZeichnungsPriority = V;
        this->SetStatus_Changed(true);
    }
    std::int32_t PrefValue1() const { return FLink.PrefValue1; }
    void SetPrefValue1(std::int32_t V) {
        FLink.PrefValue1 = V;
        this->SetStatus_Changed(true);
    }
    std::uint8_t GraphicStatus_AsByte() const { return FLink.GraphicStatus; }
    // The status writers, this one and SetGraphicStatusBit, leave the changed mark alone, unlike
    // the setters above.
    void SetGraphicStatus_AsByte(std::uint8_t V) { FLink.GraphicStatus = V; }
    bool GetGraphicStatusBit(std::uint8_t Index) const {
        return GetStatusBit_Byte(FLink.GraphicStatus, Index);
    }
    // Alters the one bit in place within FLink.GraphicStatus; the byte is handed over as a whole
    // and the remaining link fields are not involved.
    void SetGraphicStatusBit(std::uint8_t Index, bool V) { SetStatusBit_Byte(FLink.GraphicStatus, Index, V); }
    // The first construction, 0 for none; writing leaves exactly that one.
    std::int32_t ConstructionID() const {
        // An empty list is caught before Get(0). A result of 0 can therefore mean an empty list or
        // a first entry that is itself 0; Count() on the list tells them apart.
        return FLink.ConstructionIDList.Count() > 0 ? FLink.ConstructionIDList.Get(0) : 0;
    }
    void SetConstructionID(std::int32_t V) {
        // Emptying first is what leaves a single entry: a list of 7 and 9 becomes just 4 after
        // SetConstructionID(4). No changed mark is set here; that is left to the list's OnChange
        // handler.
        FLink.ConstructionIDList.Clear();
        FLink.ConstructionIDList.NewItem(V);
    }

    int GetSaveSize() const override { return Base::GetSaveSize() + FLink.SaveSize(); }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        // Save takes no target version, so the link fields are written in one layout whatever
        // SaveToVersion is; loading, by contrast, passes the file version on.
        FLink.Save(Stream);
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        FLink.Load(Stream, FileVersion);
    }
    // A link has no value that reads as text, so the same fixed label is shown for each one,
    // whatever drawing it points to.
    std::string GetValueAsString() const override { return this->ShownText("Grafikverknüpfung"); }
    const TGraphicLinkValue& LinkValue() const { return FLink; }

  protected:
    void BindListChanges() {
        // The handler captures this, so it is tied to this one object. If the list's OnChange were
        // copied into another link, edits there would mark this object instead and would reach
        // into freed memory once it is gone.
        FLink.ConstructionIDList.OnChange = [this](TIntegerList&) { this->SetStatus_Changed(true); };
    }
    TGraphicLinkValue FLink;
};

class TPr_GraphicLink : public TGraphicLinkT<TPropertyObject> {
  public:
    TPr_GraphicLink(std::int32_t ID_, TUniversalObject* ParentObject_);
    void Assign(const TPropertyObject& Source) override;
};

class TPr_GraphicLink_Short : public TGraphicLinkT<TPropertyObject_Short> {
  public:
    TPr_GraphicLink_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                          TPropertyKind PK_);
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// ---- numeric base ---------------------------------------------------------------------------

class TPr_CustomNum : public TPropertyObject {
  public:
    TPr_CustomNum(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_,
                  TPropertyKind Kind);

    std::int32_t UnitDefID() const { return FUnitDefID; }
    void SetUnitDefID(std::int32_t Value) {
        // Unit and format are stored without a check and do not touch value, minimum or maximum: a
        // new unit does not convert the numbers.
        FUnitDefID = Value;
        MarkChanged();
    }
    std::int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(std::int32_t Value) {
        FFormatDef = Value;
        MarkChanged();
    }
    // Worked out from the current ID on each call, so it follows SetUnitDefID and loading by
    // itself. The initial ID of 0 does not count as negative.
    bool HasProperty_NegativeUnitID() const override { return FUnitDefID < 0; }

    // Value, minimum and maximum as doubles (money: count / 10000).
    virtual double ValueAsDouble() const = 0;
    virtual double MinAsDouble() const = 0;
    virtual double MaxAsDouble() const = 0;

    // The 8 bytes are the unit ID and the format definition, 4 each. The derived kinds add their
    // three numbers on top.
    int GetSaveSize() const override { return TPropertyObject::GetSaveSize() + 8; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;

  protected:
    void AssignNumBase(const TPr_CustomNum& Source);
    std::int32_t FUnitDefID = 0;
    std::int32_t FFormatDef = 0;
};

class TPr_CustomNum_Short : public TPropertyObject_Short {
  public:
    TPr_CustomNum_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_, TPropertyKind PK_);
    bool ValueTest_BySourceProperty() const { return FValueTest_BySourceProperty; }
    // Sets no changed mark, and the save size of the short kinds has no room for the flag. A new
    // object starts with true.
    void SetValueTest_BySourceProperty(bool Value) { FValueTest_BySourceProperty = Value; }
    virtual double ValueAsDouble() const = 0;

  protected:
    bool FValueTest_BySourceProperty = true;
};

// Adds access to the limits to the value access of IIntegerValue. TPr_NumKind supplies the bodies
// by matching signatures without `override`, so a signature changed here alone shows up as a class
// that is still abstract, not as an override error.
class TPr_CustomNumInteger : public TPr_CustomNum, public IIntegerValue {
  public:
    using TPr_CustomNum::TPr_CustomNum;
    virtual std::int32_t GetMaxValueAsInteger() const = 0;
    virtual bool SetMaxValueWithInteger(std::int32_t NewMaxValue) = 0;
    virtual std::int32_t GetMinValueAsInteger() const = 0;
    virtual bool SetMinValueWithInteger(std::int32_t NewMinValue) = 0;
    virtual bool SetAllValuesWithInteger(std::int32_t NewValue, std::int32_t NewMinValue,
                                         std::int32_t NewMaxValue) = 0;
};

// The name GetValueAsDouble comes from two bases, the property object and IRealValue. The using
// declarations merge both sets into this class; without them an unqualified call would be
// ambiguous.
class TPr_CustomNumReal : public TPr_CustomNum, public IRealValue {
  public:
    using IRealValue::GetValueAsDouble;
    using TPr_CustomNum::TPr_CustomNum;
    using TPropertyObject::GetValueAsDouble;
    virtual double GetMaxValueAsDouble() const = 0;
    virtual bool SetMaxValueWithDouble(double NewMaxValue) = 0;
    virtual double GetMinValueAsDouble() const = 0;
    virtual bool SetMinValueWithDouble(double NewMinValue) = 0;
    virtual bool SetAllValuesWithDouble(double NewValue, double NewMinValue, double NewMaxValue) = 0;
};

// The short side offers the value alone: it has no accessors for minimum and maximum, since those
// belong to the full property that defines it.
class TPr_CustomNumInteger_Short : public TPr_CustomNum_Short, public IIntegerValue {
  public:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
};

class TPr_CustomNumReal_Short : public TPr_CustomNum_Short, public IRealValue {
  public:
    using IRealValue::GetValueAsDouble;
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    using TPropertyObject_Short::GetValueAsDouble;
};

// Count of ten-thousandths of a money value.
using TCurrency = std::int64_t;

// Kind descriptions of the numeric and date/time kinds: value type, class family, limits at
// creation, stream width, conversions and the format code of their range messages.
enum class TNumFamily { Integer, Real, Cardinal, Date, Time, DateTime };

// Common part of the kinds whose value is a plain integer.
template <class T, TPropertyKind K, TNumFamily F, class Full, class Short>
struct TPlainNumKind {
    using V = T;
    using FullBase = Full;
    using ShortBase = Short;
    static constexpr TNumFamily Family = F;
    static constexpr TPropertyKind Kind = K;
    static constexpr int Size = sizeof(T), Format = 0;
    // Exact for the types used here, as a double holds each 32-bit integer, signed or unsigned,
    // without rounding.
    static double ToDouble(V v) { return v; }
    // Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The cast is undefined for a number
    // outside V, so InTypeRange has to be asked first.
    static V FromDouble(double d) { return static_cast<V>(d); }
    // Tells whether d survived the conversion: 7 against 7.0 is true, while 2.5 is stored as 2 and
    // compares false.
    static bool StoredEquals(V v, double d) { return v == d; }
    static void Write(TByteStream& s, V v) { s.Write(v); }
    static V Read(TByteStream& s) { return s.Read<V>(); }
};
// Leaves out DefaultMin, DefaultMax and InTypeRange, which each kind derived from it has to supply
// because they depend on the type's range.
template <class T, TPropertyKind K>
using TIntegerKindBase =
    TPlainNumKind<T, K, TNumFamily::Integer, TPr_CustomNumInteger, TPr_CustomNumInteger_Short>;

struct TByteKind : TIntegerKindBase<std::uint8_t, TPropertyKind::pkByte> {
    static constexpr V DefaultMin = 0, DefaultMax = 255;
    static bool InTypeRange(double d) { return IsByteRange(d); }
};
struct TSmallIntKind : TIntegerKindBase<std::int16_t, TPropertyKind::pkSmallInt> {
    static constexpr V DefaultMin = -32768, DefaultMax = 32767;
    static bool InTypeRange(double d) { return IsSmallIntRange(d); }
};
struct TLongIntKind : TIntegerKindBase<std::int32_t, TPropertyKind::pkLongInt> {
    // The default minimum lies one above the smallest 32-bit number. -2147483648 thus passes
    // InTypeRange but is below the limit a new property starts with.
    static constexpr V DefaultMin = -2147483647, DefaultMax = 2147483647;
    // Compared as doubles before any cast, so numbers far outside the type can be tested.
    // 2147483647.5 already fails, and so does NaN, for which both comparisons are false.
    static bool InTypeRange(double d) { return d >= -2147483648.0 && d <= 2147483647.0; }
};
// Uses the plain numeric bases and so has neither the integer nor the real interface; code that
// handles numbers of any kind reaches its value through ValueAsDouble.
struct TCardinalKind : TPlainNumKind<std::uint32_t, TPropertyKind::pkCardinal, TNumFamily::Cardinal,
                                     TPr_CustomNum, TPr_CustomNum_Short> {
    static constexpr V DefaultMin = 0, DefaultMax = 4294967295u;
    static bool InTypeRange(double d) { return d >= 0 && d <= 4294967295.0; }
};
struct TSingleKind {
    using V = float;
    using FullBase = TPr_CustomNumReal;
    using ShortBase = TPr_CustomNumReal_Short;
    static constexpr TNumFamily Family = TNumFamily::Real;
    static constexpr TPropertyKind Kind = TPropertyKind::pkSingle;
    static constexpr int Size = 4, Format = 0;
    // The starting limits are about a tenth of what a float can hold, so a number can fit the type
    // and still be outside them.
    static constexpr V DefaultMin = -3.3e37f, DefaultMax = 3.4e37f;
    static double ToDouble(V v) { return v; }
    static V FromDouble(double d) { return static_cast<V>(d); }
    static bool InTypeRange(double d) { return IsSingleRange(d); }
    // The float is widened and compared exactly: 0.5 matches, but 0.1 does not, because the
    // nearest float differs from the nearest double.
    static bool StoredEquals(V v, double d) { return static_cast<double>(v) == d; }
    static void Write(TByteStream& s, V v) { s.WriteF32(v); }
    static V Read(TByteStream& s) { return s.ReadF32(); }
};
struct TDoubleKind {
    using V = double;
    using FullBase = TPr_CustomNumReal;
    using ShortBase = TPr_CustomNumReal_Short;
    static constexpr TNumFamily Family = TNumFamily::Real;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDouble;
    static constexpr int Size = 8, Format = 0;
    static constexpr V DefaultMin = -1.6e307, DefaultMax = 1.7e307;
    static double ToDouble(V v) { return v; }
    static V FromDouble(double d) { return d; }
    // The value type is double itself, so there is nothing to overflow. Only the minimum and
    // maximum can limit such a value.
    static bool InTypeRange(double) { return true; }
    static bool StoredEquals(V v, double d) { return v == d; }
    static void Write(TByteStream& s, V v) { s.WriteF64(v); }
    static V Read(TByteStream& s) { return s.ReadF64(); }
};
struct TMoneyKind {
    using V = TCurrency;
    using FullBase = TPr_CustomNumReal;
    using ShortBase = TPr_CustomNumReal_Short;
    static constexpr TNumFamily Family = TNumFamily::Real;
    static constexpr TPropertyKind Kind = TPropertyKind::pkMoney;
    static constexpr int Size = 8, Format = 0;
    // Limits are counts, not amounts: 9100000000000000000 stands for 910000000000000.0000, a
    // little below what 64 bits can hold.
    static constexpr V DefaultMin = -9100000000000000000LL, DefaultMax = 9100000000000000000LL;
    // A count of 12345 gives 1.2345. The division is done in long double, and rounding to double
    // comes last; very large counts can still lose their final digits there.
    static double ToDouble(V v) { return static_cast<double>(static_cast<long double>(v) / 10000.0L); }
    // The nearest count, ties to even.
    static V FromDouble(double d);
    static bool InTypeRange(double d) { return IsCurrencyRange(d); }
    static bool StoredEquals(V v, double d) {
        // Compares in counts rather than amounts: 0.25 becomes 2500 and matches a stored 2500.
        // 0.00004 is stored as 0, and 0 against 0.4 is false, which shows that digits were lost.
        return static_cast<long double>(v) == static_cast<long double>(d) * 10000.0L;
    }
    static void Write(TByteStream& s, V v) { s.WriteI64(v); }
    static V Read(TByteStream& s) { return s.ReadI64(); }
};
// Date, time and point in time: day counts since 1899-12-30.
struct TDateKindBase {
    using V = double;
    using FullBase = TPr_CustomNum;
    using ShortBase = TPr_CustomNum_Short;
    // Matches the 64-bit float written by Write and read by Read; the size sums of the date kinds
    // rely on it.
    static constexpr int Size = 8;
    static double ToDouble(V v) { return v; }
    static V FromDouble(double d) { return d; }
    static bool InTypeRange(double) { return true; }
    static bool StoredEquals(V v, double d) { return v == d; }
    static void Write(TByteStream& s, V v) { s.WriteF64(v); }
    static V Read(TByteStream& s) { return s.ReadF64(); }
};
struct TDateKind : TDateKindBase {
    static constexpr TNumFamily Family = TNumFamily::Date;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDate;
    static constexpr int Format = 1;
    // Counted from 1899-12-30, the lower limit is 1753-01-01 and the upper one 9999-12-31.
    static constexpr V DefaultMin = -53688.0, DefaultMax = 2958465.0;
    static double StartValue();  // today
};
struct TTimeKind : TDateKindBase {
    static constexpr TNumFamily Family = TNumFamily::Time;
    static constexpr TPropertyKind Kind = TPropertyKind::pkTime;
    static constexpr int Format = 2;
    // A time is the fraction of a day, so 0.75 is 18:00. The upper limit stays just below 1.0,
    // which would be a whole day, yet admits the last second, 86399 / 86400 or about 0.99999.
    static constexpr V DefaultMin = 0.0, DefaultMax = 0.99999999;
    static double StartValue();  // the time of day to the second
};
struct TDateTimeKind : TDateKindBase {
    static constexpr TNumFamily Family = TNumFamily::DateTime;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDateTime;
    static constexpr int Format = 3;
    // The same limits as for a plain date. The upper one is the very start of 9999-12-31, so a
    // count with a time on that day, such as 2958465.5, lies above it.
    static constexpr V DefaultMin = -53688.0, DefaultMax = 2958465.0;
    static double StartValue();  // now, to the second
};

// One template serves the integer and the real families: each family's accessors override in
// that family only, so they cannot carry `override` (clang would warn of the other family's).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif

// A full numeric or date/time kind: value, minimum and maximum of P::V under the range model.
template <class P>
class TPr_NumKind : public P::FullBase {
  public:
    using KindDescription = P;
    using V = typename P::V;
    using P::FullBase::GetValueAsDouble;
    TPr_NumKind(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);

    V Value() const { return FValue; }
    void SetValue(V NewValue);
    V MinValue() const { return FMinValue; }
    void SetMinValue(V NewValue);
    V MaxValue() const { return FMaxValue; }
    void SetMaxValue(V NewValue);
    bool SetAllValues(V NewValue, V NewMinValue, V NewMaxValue);

    double ValueAsDouble() const override { return P::ToDouble(FValue); }
    double MinAsDouble() const override { return P::ToDouble(FMinValue); }
    double MaxAsDouble() const override { return P::ToDouble(FMaxValue); }

    // Value, minimum and maximum are each stored in full width. A Byte property adds 3 bytes to
    // the numeric base, a Money property 24.
    int GetSaveSize() const override { return P::FullBase::GetSaveSize() + 3 * P::Size; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    bool AssignValue(const TCustomPropertyObject* Source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject& Source) override;

    // The integer or real interface of the family (the kinds without one ignore these).
    std::int32_t GetValueAsInteger() const { return static_cast<std::int32_t>(ValueAsDouble()); }
    // Each 32-bit integer converts to double exactly, so the integer and the real setters can
    // share one path through SetValueWithNumber without losing anything on the way.
    bool SetValueWithInteger(std::int32_t NewValue) { return SetValueWithNumber(NewValue); }
    std::int32_t GetMinValueAsInteger() const { return static_cast<std::int32_t>(MinAsDouble()); }
    bool SetMinValueWithInteger(std::int32_t NewValue) { return SetMinWithNumber(NewValue); }
    std::int32_t GetMaxValueAsInteger() const { return static_cast<std::int32_t>(MaxAsDouble()); }
    bool SetMaxValueWithInteger(std::int32_t NewValue) { return SetMaxWithNumber(NewValue); }
    // The order is value, minimum, maximum, as in SetAllValues. All three arrive in one call, so a
    // new range and a value that fits it need not pass through a mixed state.
    bool SetAllValuesWithInteger(std::int32_t A, std::int32_t B, std::int32_t C) {
        return SetAllWithNumbers(A, B, C);
    }
    // Declaring this name hides the overloads of the base class; the using declaration at the top
    // of the class makes them visible again.
    double GetValueAsDouble() const { return ValueAsDouble(); }
    bool SetValueWithDouble(double NewValue) { return SetValueWithNumber(NewValue); }
    double GetMinValueAsDouble() const { return MinAsDouble(); }
    bool SetMinValueWithDouble(double NewValue) { return SetMinWithNumber(NewValue); }
    double GetMaxValueAsDouble() const { return MaxAsDouble(); }
    bool SetMaxValueWithDouble(double NewValue) { return SetMaxWithNumber(NewValue); }
    bool SetAllValuesWithDouble(double A, double B, double C) { return SetAllWithNumbers(A, B, C); }

  protected:
    // Range tests of the value setter and their message format.
    virtual bool ValueRangeTested() const { return true; }
    // The format and range hooks are virtual because TPr_DateTime replaces them: its format
    // depends on a field of the object and not just on the kind.
    virtual int ValueFormat() const { return P::Format; }
    virtual int TripleFormat() const { return P::Format; }
    bool SetValueWithNumber(double NewValue);
    bool SetMinWithNumber(double NewValue);
    bool SetMaxWithNumber(double NewValue);
    bool SetAllWithNumbers(double A, double B, double C);

    // These have no initialisers, so the constructor has to give all three a value. In the date
    // kinds FValue is then replaced once more by TDateKindT.
    V FValue;
    V FMinValue;
    V FMaxValue;
};

// A short numeric or date/time kind: the value alone, tested against its definition's limits.
template <class P>
class TPr_NumKind_Short : public P::ShortBase {
  public:
    using KindDescription = P;
    using V = typename P::V;
    using P::ShortBase::GetValueAsDouble;
    TPr_NumKind_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_, TPropertyKind PK_);

    V Value() const { return FValue; }
    void SetValue(V NewValue);
    double ValueAsDouble() const override { return P::ToDouble(FValue); }

    // Builds directly on TPropertyObject_Short and adds the one value; unit, format and limits are
    // not counted. A short LongInt adds 4 bytes where the full one adds 8 and 12.
    int GetSaveSize() const override { return TPropertyObject_Short::GetSaveSize() + P::Size; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* Source) override;
    std::string GetValueAsString() const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;

    // The cast goes through double and is meant for the integer family, whose values all fit into
    // 32 signed bits.
    std::int32_t GetValueAsInteger() const { return static_cast<std::int32_t>(ValueAsDouble()); }
    bool SetValueWithInteger(std::int32_t NewValue) { return SetValueWithNumber(NewValue); }
    double GetValueAsDouble() const { return ValueAsDouble(); }
    bool SetValueWithDouble(double NewValue) { return SetValueWithNumber(NewValue); }

  protected:
    virtual int ValueFormat() const { return P::Format; }
    bool SetValueWithNumber(double NewValue);
    // The short object keeps nothing but the value; limits to test against have to come from its
    // source property.
    V FValue;
};

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// The value accessors of each numeric kind, for the full and the short class.
#define PZW_NUMERIC_VALUE_NAMES(Name, Type)                 \
    template <class Base>                                   \
    class T##Name##Value : public Base {                    \
      public:                                               \
        using Base::Base;                                   \
        Type Value_##Name() const { return this->Value(); } \
        void SetValue_##Name(Type V) { this->SetValue(V); } \
    };
// Each use defines a wrapper template, here TByteValue with Value_Byte and SetValue_Byte, which
// forward to Value and SetValue. The type given must equal V of the matching kind, as another one
// would be converted silently on the way.
PZW_NUMERIC_VALUE_NAMES(Byte, std::uint8_t)
PZW_NUMERIC_VALUE_NAMES(SmallInt, std::int16_t)
PZW_NUMERIC_VALUE_NAMES(LongInt, std::int32_t)
PZW_NUMERIC_VALUE_NAMES(Single, float)
PZW_NUMERIC_VALUE_NAMES(Double, double)
PZW_NUMERIC_VALUE_NAMES(Money, TCurrency)
PZW_NUMERIC_VALUE_NAMES(Cardinal, std::uint32_t)
PZW_NUMERIC_VALUE_NAMES(Date, double)
PZW_NUMERIC_VALUE_NAMES(Time, double)
PZW_NUMERIC_VALUE_NAMES(DateTime, double)
#undef PZW_NUMERIC_VALUE_NAMES

using TPr_Byte = TByteValue<TPr_NumKind<TByteKind>>;
using TPr_Byte_Short = TByteValue<TPr_NumKind_Short<TByteKind>>;
using TPr_SmallInt = TSmallIntValue<TPr_NumKind<TSmallIntKind>>;
using TPr_SmallInt_Short = TSmallIntValue<TPr_NumKind_Short<TSmallIntKind>>;
using TPr_LongInt = TLongIntValue<TPr_NumKind<TLongIntKind>>;
using TPr_LongInt_Short = TLongIntValue<TPr_NumKind_Short<TLongIntKind>>;
using TPr_Single = TSingleValue<TPr_NumKind<TSingleKind>>;
using TPr_Single_Short = TSingleValue<TPr_NumKind_Short<TSingleKind>>;
using TPr_Double = TDoubleValue<TPr_NumKind<TDoubleKind>>;
using TPr_Double_Short = TDoubleValue<TPr_NumKind_Short<TDoubleKind>>;
using TPr_Money = TMoneyValue<TPr_NumKind<TMoneyKind>>;
using TPr_Money_Short = TMoneyValue<TPr_NumKind_Short<TMoneyKind>>;
using TPr_Cardinal = TCardinalValue<TPr_NumKind<TCardinalKind>>;
using TPr_Cardinal_Short = TCardinalValue<TPr_NumKind_Short<TCardinalKind>>;

// ---- date and time --------------------------------------------------------------------------

// The date, time and point-in-time kinds over their full or short numeric class (NumBase): a
// new value starts at the clock's date or time, and the stored day count is open to the other
// date kinds.
template <class NumBase>
class TDateKindT : public NumBase, public IStoredDateValue {
  public:
    // One constructor passes on the differing argument lists of the full and the short class.
    // Simply inheriting the base constructors would not do, since the start value must be set
    // after they have run.
    template <class... Args>
    explicit TDateKindT(Args... A) : NumBase(A...) {
        // Written straight to the field once NumBase is complete, so it overrides the value set
        // there without going through SetValue. Loading or assigning later replaces it.
        this->FValue = NumBase::KindDescription::StartValue();
    }
    // Serves the full and the short kinds alike, so one date kind can read the day count of
    // another without knowing its class.
    double StoredDateValue() const override { return this->FValue; }
};

using TPr_Date = TDateValue<TDateKindT<TPr_NumKind<TDateKind>>>;
using TPr_Date_Short = TDateValue<TDateKindT<TPr_NumKind_Short<TDateKind>>>;
using TPr_Time = TTimeValue<TDateKindT<TPr_NumKind<TTimeKind>>>;
using TPr_Time_Short = TTimeValue<TDateKindT<TPr_NumKind_Short<TTimeKind>>>;

// Adds a type to the point in time that decides whether the value is tested and which format
// applies. The day count itself is stored the same way for each type.
class TPr_DateTime : public TDateTimeValue<TDateKindT<TPr_NumKind<TDateTimeKind>>> {
  public:
    using TDateTimeValue::TDateTimeValue;
    // 0 point in time, 1 date, 2 time, 3 date and time, 4 date difference.
    std::uint8_t DateTimeTyp() const { return FDateTimeTyp; }
    void SetDateTimeTyp(std::uint8_t Value);
    void SetStartValuesDateTime();
    void SetStartValuesDateDiff();

    // One byte more than the other date kinds, for FDateTimeTyp.
    int GetSaveSize() const override { return TPr_NumKind::GetSaveSize() + 1; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    // For types 0 to 3 the value range test is switched off; only a date difference is held to its
    // minimum and maximum.
    bool ValueRangeTested() const override { return FDateTimeTyp == 4; }
    // Fixed at 4 rather than taken from the type, because the value is tested for type 4 alone.
    int ValueFormat() const override { return 4; }
    // Here the current type serves as the format code, so it changes with SetDateTimeTyp.
    int TripleFormat() const override { return FDateTimeTyp; }

  private:
    std::uint8_t FDateTimeTyp = 0;
};

// Has no type field of its own and saves just the 8-byte day count beyond its base. ValueFormat is
// overridden because the fixed code 3 of the kind description does not serve here.
class TPr_DateTime_Short : public TDateTimeValue<TDateKindT<TPr_NumKind_Short<TDateTimeKind>>> {
  public:
    using TDateTimeValue::TDateTimeValue;

  protected:
    int ValueFormat() const override;
};

}  // namespace pzw
