/*
 * Implements the built-in property kinds: text, Boolean, error record, drawing link, and the
 * numeric, date and time kinds, which come from two templates steered by a traits class P. A full
 * numeric kind holds a value with its limits; its short counterpart holds just a value and turns
 * to the full property behind it for the standard value and, when testing is on, for the limits.
 * Error and numeric kinds stream their base class first and then their own fields, so a change in
 * the writing order must be matched in the reading order. FillBuiltinPropertyKinds finally enters
 * creators for both forms into tables indexed by kind.
 */
#include "objectstore/property_kinds.h"

#include <cmath>

#include "objectstore/store_fields.h"
#include "objectstore/store_text.h"

namespace pzw {

// ---- text -----------------------------------------------------------------------------------

void SaveTextFields(TByteStream& Stream, const std::string& Text, std::int16_t ViewHeight, int Version) {
    WriteStringField(Stream, Text, NormalizeSaveVersion(Version));
    Stream.WriteI16(ViewHeight);
}

// Streams from before version 11 hold no view height, so nothing is read for it there and -1 marks
// it as not given. Reading it anyway would take two bytes of whatever follows.
void LoadTextFields(TByteStream& Stream, std::string& Text, std::int16_t& ViewHeight, int Version) {
    // Emptied before the read, so the previous text is already gone if the stream fails part way.
    Text.clear();
    ReadStringField(Stream, Text, Version);
    ViewHeight = Version >= 11 ? Stream.ReadI16() : std::int16_t(-1);
}

// Works for full and short kinds alike, since it asks for the ITextValue interface and not for a
// class. The returned pointer refers to a string held elsewhere: the caller must not free it or
// keep it beyond the source. A null source or one without text gives null.
const std::string* TextOfProperty(const TCustomPropertyObject* Source) {
    auto* t = dynamic_cast<const ITextValue*>(Source);
    return t ? &t->TextValue() : nullptr;
}

void TPr_Text::Assign(const TPropertyObject& Source) {
    CopyText(SameClass<TPr_Text>(Source));
    TPropertyObject::Assign(Source);
}

void TPr_CharN::Assign(const TPropertyObject& Source) {
    FCharCount = SameClass<TPr_CharN>(Source).FCharCount;
    TPr_Text::Assign(Source);
}

// Returns -2 when the other object is null or not a short text, which keeps "not comparable" apart
// from the ordering results.
int TPr_Text_Short::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_Text_Short*>(ValueToCompare);
    return other ? CompareTextLocale(FValue, other->FValue) : -2;
}

// Takes text and view height from the full property. The fields are written directly, so nothing
// here marks the object as changed; without a full text property behind it the present value
// stays.
void TPr_Text_Short::SetStandardValue() {
    const auto* src = SourceAs<TPr_Text>();
    if (!src) return;
    FValue = src->Value_Text();
    FViewHeight = src->ViewHeight();
}

void TPr_Text_Short::Assign(const TPropertyObject_Short& Source) {
    CopyText(SameClass<TPr_Text_Short>(Source));
    AssignBase(Source);
}

void TPr_CharN_Short::Assign(const TPropertyObject_Short& Source) {
    FCharCount = SameClass<TPr_CharN_Short>(Source).FCharCount;
    TPr_Text_Short::Assign(Source);
}

// ---- Boolean --------------------------------------------------------------------------------

bool BooleanSourceValue(const TCustomPropertyObject* Source, bool& Value) {
    // dynamic_cast on a null pointer yields null, so a null Source passes both casts; only the
    // virtual call further down needs its own test.
    if (auto* b = dynamic_cast<const TPr_Boolean*>(Source)) {
        Value = b->Value_Boolean();
        return true;
    }
    if (auto* b = dynamic_cast<const TPr_Boolean_Short*>(Source)) {
        Value = b->Value_Boolean();
        return true;
    }
    if (Source) {
        if (auto cond = Source->ConditionValue()) {
            Value = *cond;
            return true;
        }
    }
    return false;
}

void TPr_Boolean::Assign(const TPropertyObject& Source) {
    FValue = SameClass<TPr_Boolean>(Source).FValue;
    TPropertyObject::Assign(Source);
}

// True ranks above false: true against false gives 1, false against true gives -1. A null or
// differently typed object gives -2.
int TPr_Boolean_Short::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_Boolean_Short*>(ValueToCompare);
    if (!other) return -2;
    if (FValue == other->FValue) return 0;
    return FValue ? 1 : -1;
}

void TPr_Boolean_Short::SetStandardValue() {
    if (const auto* src = SourceAs<TPr_Boolean>()) FValue = src->Value_Boolean();
}

void TPr_Boolean_Short::Assign(const TPropertyObject_Short& Source) {
    FValue = SameClass<TPr_Boolean_Short>(Source).FValue;
    AssignBase(Source);
}

// ---- error record ---------------------------------------------------------------------------

TPr_Error::TPr_Error(TUniversalObject* ParentObject_)
    : TPropertyObject(999, "Fehler", ParentObject_, TPropertyKind::pkError) {}

// Must be kept in step with SaveTo_MemoryStream. The terms follow its write order, each of the
// three strings counting 4 plus its length. With all three empty the record adds 4+1+4+1+4+4+4 =
// 22 to the base size.
int TPr_Error::GetSaveSize() const {
    return TPropertyObject::GetSaveSize() + 4 + 1 + 4 + Utf16Length(Sender) + 1 + 4 + 4 +
           Utf16Length(FehlermeldungEinfach) + 4 + Utf16Length(FehlermeldungErweitert);
}

void TPr_Error::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    const int v = NormalizeSaveVersion(SaveToVersion);
    Stream.WriteI32(FehlerNummer);
    Stream.WriteU8(Schweregrad);
    WriteStringField(Stream, Sender, v);
    Stream.WriteU8(FehlerObjektOrt);
    Stream.WriteI32(FehlerObjektIndex);
    WriteStringField(Stream, FehlermeldungEinfach, v);
    WriteStringField(Stream, FehlermeldungErweitert, v);
}

// Reads in exactly the order SaveTo_MemoryStream writes. There are no field tags, so swapping two
// reads would shift everything after them.
void TPr_Error::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    FehlerNummer = Stream.ReadI32();
    Schweregrad = Stream.ReadU8();
    ReadStringField(Stream, Sender, FileVersion);
    FehlerObjektOrt = Stream.ReadU8();
    FehlerObjektIndex = Stream.ReadI32();
    ReadStringField(Stream, FehlermeldungEinfach, FileVersion);
    ReadStringField(Stream, FehlermeldungErweitert, FileVersion);
}

// Only the simple message is shown; the extended one has to be fetched from its own field.
std::string TPr_Error::GetValueAsString() const {
    return ShownText(FehlermeldungEinfach);
}

void TPr_Error::Assign(const TPropertyObject& Source) {
    const auto& src = SameClass<TPr_Error>(Source);
    FehlerNummer = src.FehlerNummer;
    Schweregrad = src.Schweregrad;
    Sender = src.Sender;
    FehlerObjektOrt = src.FehlerObjektOrt;
    FehlerObjektIndex = src.FehlerObjektIndex;
    FehlermeldungEinfach = src.FehlermeldungEinfach;
    FehlermeldungErweitert = src.FehlermeldungErweitert;
    TPropertyObject::Assign(Source);
}

// ---- drawing link ---------------------------------------------------------------------------

void TGraphicLinkValue::Save(TByteStream& Stream) const {
    Stream.WriteI32(ZeichnungsID);
    Stream.WriteI32(LinkPropertyPageID);
    Stream.WriteU8(Priority);
    Stream.WriteU8(GraphicTyp);
    Stream.WriteU8(ZeichnungsPriority);
    Stream.WriteI32(PrefValue1);
    Stream.WriteU8(GraphicStatus);
    ConstructionIDList.SaveTo_MemoryStream(Stream, false);
}

// Three layouts are told apart. Up to version 8 the record is a single construction ID, the
// drawing ID and two bytes, 10 bytes in all. Versions 9 and 10 add the page ID, making 14. From 11
// on the leading ID is gone and a whole list closes the record.
void TGraphicLinkValue::Load(TByteStream& Stream, int FileVersion) {
    // The list is filled by adding to it in the old layouts, so entries from an earlier load must
    // go first.
    ConstructionIDList.Clear();
    // This ID stands at the very front of the old records, so it has to be read now, although it
    // is only stored at the end.
    std::int32_t oldID = FileVersion <= 10 ? Stream.ReadI32() : 0;
    ZeichnungsID = Stream.ReadI32();
    LinkPropertyPageID = FileVersion >= 9 ? Stream.ReadI32() : 0;
    Priority = Stream.ReadU8();
    GraphicTyp = Stream.ReadU8();
    if (FileVersion >= 11) {
        ZeichnungsPriority = Stream.ReadU8();
        PrefValue1 = Stream.ReadI32();
        GraphicStatus = Stream.ReadU8();
        Stream.ReadU8();  // the list's tag, not checked
        ConstructionIDList.LoadBodyOrThrow(Stream);
    } else {
        // The single ID of an old record becomes a list of one entry, so later code deals with
        // lists only. The fields unknown to those versions are set to 0, which also clears values
        // left from earlier use.
        ConstructionIDList.NewItem(oldID);
        ZeichnungsPriority = 0;
        PrefValue1 = 0;
        GraphicStatus = 0;
    }
}

void TGraphicLinkValue::CopyFrom(const TGraphicLinkValue& Source) {
    ConstructionIDList.Assign(Source.ConstructionIDList);
    ZeichnungsID = Source.ZeichnungsID;
    LinkPropertyPageID = Source.LinkPropertyPageID;
    Priority = Source.Priority;
    GraphicTyp = Source.GraphicTyp;
    ZeichnungsPriority = Source.ZeichnungsPriority;
    PrefValue1 = Source.PrefValue1;
    GraphicStatus = Source.GraphicStatus;
}

TPr_GraphicLink::TPr_GraphicLink(std::int32_t ID_, TUniversalObject* ParentObject_)
    : TGraphicLinkT<TPropertyObject>(ID_, "", ParentObject_, TPropertyKind::pkGraphicLink) {
    BindListChanges();
}

void TPr_GraphicLink::Assign(const TPropertyObject& Source) {
    FLink.CopyFrom(SameClass<TPr_GraphicLink>(Source).FLink);
    TPropertyObject::Assign(Source);
}

TPr_GraphicLink_Short::TPr_GraphicLink_Short(TPropertyObject* SourceProperty_,
                                             TUniversalObject* ParentObject_, TPropertyKind PK_)
    : TGraphicLinkT<TPropertyObject_Short>(SourceProperty_, ParentObject_, PK_) {
    BindListChanges();
}

// Copies the complete link of the full property, ID list included. FStatusDef is kept across the
// copy, so taking over the standard value leaves the object's status as it was.
void TPr_GraphicLink_Short::SetStandardValue() {
    const auto* src = SourceAs<TPr_GraphicLink>();
    if (!src) return;
    const std::uint8_t status = FStatusDef;
    FLink.CopyFrom(src->LinkValue());
    FStatusDef = status;
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short& Source) {
    FLink.CopyFrom(SameClass<TPr_GraphicLink_Short>(Source).FLink);
    AssignBase(Source);
}

// ---- numeric base ---------------------------------------------------------------------------

TCurrency TMoneyKind::FromDouble(double d) {
    long double c = std::nearbyintl(static_cast<long double>(d) * 10000.0L);
    // Written as a negated comparison so that NaN, for which every comparison is false, ends here
    // as well. Both limits must be tested before the cast, since converting a floating value
    // outside the 64-bit range is undefined.
    if (!(c > -9223372036854775807.0L)) return INT64_MIN;
    if (c >= 9223372036854775807.0L) return INT64_MAX;
    return static_cast<TCurrency>(c);
}

TPr_CustomNum::TPr_CustomNum(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_,
                             TPropertyKind Kind)
    : TPropertyObject(ID_, Name_, ParentObject_, Kind) {}

void TPr_CustomNum::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI32(FUnitDefID);
    Stream.WriteI32(FFormatDef);
}

void TPr_CustomNum::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    FUnitDefID = Stream.ReadI32();
    FFormatDef = Stream.ReadI32();
}

// Copies unit and format only. Value and limits depend on the concrete kind and are handled by the
// Assign of the derived classes.
void TPr_CustomNum::AssignNumBase(const TPr_CustomNum& Source) {
    FFormatDef = Source.FFormatDef;
    FUnitDefID = Source.FUnitDefID;
}

TPr_CustomNum_Short::TPr_CustomNum_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                                         TPropertyKind PK_)
    : TPropertyObject_Short(SourceProperty_, ParentObject_, PK_) {}

namespace {

// User messages for a limit that the current value or the other limit rules out. The first two
// tell the user to change the current value before moving the limit.
const char* const kMinAboveValue =
    "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, "
    "bevor der "
    "Minimalwert auf den gewünschten Wert gesetzt werden kann.";
const char* const kMaxBelowValue =
    "Der neue Maximalwert ist kleiner als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, "
    "bevor der "
    "Maximalwert auf den gewünschten Wert gesetzt werden kann.";
const char* const kMaxBelowMin = "Der neue Maximalwert ist kleiner als der neue Minimalwert!";

// Only the message depends on the setting. The callers refuse the new limit whether or not
// anything is shown.
void ShowRangeError(const char* Text) {
    if (UniListSettings().ShowUserMessages) ShowUniListMessage(Text, mtError, mbOK);
}

template <class P>
std::string NumText(typename P::V v) {
    if constexpr (P::Family == TNumFamily::Integer)
        return std::to_string(static_cast<std::int32_t>(v));
    else if constexpr (P::Family == TNumFamily::Cardinal)
        return std::to_string(static_cast<std::uint32_t>(v));
    else if constexpr (P::Family == TNumFamily::Real)
        return FormatGeneral(P::ToDouble(v));
    else if constexpr (P::Family == TNumFamily::Date)
        return FormatDateText(v);
    else if constexpr (P::Family == TNumFamily::Time)
        return FormatTimeText(v);
    else
        return FormatDateTimeText(v);
}

// Value copy between kinds, through the target's own setters.
template <class P, class Target>
bool AssignNumericValue(Target& T, const TCustomPropertyObject* Source) {
    // The target's family decides which sources are taken. Integer kinds accept integers, real
    // kinds accept reals and integers, Cardinal accepts nothing, and date kinds need a stored
    // date. A true result means the source was suitable; the setter called here still applies its
    // own range test.
    if (!Source) return false;
    if constexpr (P::Family == TNumFamily::Integer) {
        auto* i = dynamic_cast<const IIntegerValue*>(Source);
        if (!i) return false;
        T.SetValueWithInteger(i->GetValueAsInteger());
        return true;
    } else if constexpr (P::Family == TNumFamily::Real) {
        // The real interface is asked first, so a source offering both interfaces keeps its
        // fraction.
        if (auto* r = dynamic_cast<const IRealValue*>(Source)) {
            T.SetValueWithDouble(r->GetValueAsDouble());
            return true;
        }
        if (auto* i = dynamic_cast<const IIntegerValue*>(Source)) {
            T.SetValueWithDouble(static_cast<double>(i->GetValueAsInteger()));
            return true;
        }
        return false;
    } else if constexpr (P::Family == TNumFamily::Cardinal) {
        return false;
    } else {
        auto* d = dynamic_cast<const IStoredDateValue*>(Source);
        if (!d) return false;
        const TPropertyKind k = Source->PropertyKind();
        const double v = d->StoredDateValue();
        // Whole days are the integer part of a stored date and the time of day is the fraction. A
        // DateTime of 45000.75 thus gives 45000 to a date and 0.75, or 18:00, to a time. A date is
        // refused as source for a time and the reverse, as neither holds the part needed.
        if constexpr (P::Family == TNumFamily::Date) {
            if (k == TPropertyKind::pkDate)
                T.SetValue(v);
            else if (k == TPropertyKind::pkDateTime)
                T.SetValue(std::trunc(v));
            else
                return false;
        } else if constexpr (P::Family == TNumFamily::Time) {
            if (k == TPropertyKind::pkTime)
                T.SetValue(v);
            else if (k == TPropertyKind::pkDateTime)
                T.SetValue(v - std::trunc(v));
            else
                return false;
        } else {
            // A DateTime target takes the stored number unchanged from any date source: a pure
            // date arrives with fraction 0.
            T.SetValue(v);
        }
        return true;
    }
}

}  // namespace

// ---- full numeric kinds ---------------------------------------------------------------------

template <class P>
TPr_NumKind<P>::TPr_NumKind(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : P::FullBase(ID_, Name_, ParentObject_, P::Kind),
      FValue(0),
      FMinValue(P::DefaultMin),
      FMaxValue(P::DefaultMax) {}

// With range testing on, both limits are checked before anything is written, so a refused value
// leaves the old value and the changed status alone. The comparison is done in double for all
// kinds, which lets one pair of check functions serve them.
template <class P>
void TPr_NumKind<P>::SetValue(V NewValue) {
    if (ValueRangeTested()) {
        const double d = P::ToDouble(NewValue);
        if (!CheckMinValue(ValueFormat(), MinAsDouble(), d)) return;
        if (!CheckMaxValue(ValueFormat(), MaxAsDouble(), d)) return;
    }
    FValue = NewValue;
    this->SetStatus_Changed(true);
}

// The new minimum is measured against the current value, and equality is allowed: with a value of
// 10, a minimum of 10 is accepted and 11 is refused. The maximum is not looked at here.
template <class P>
void TPr_NumKind<P>::SetMinValue(V NewValue) {
    if (P::ToDouble(NewValue) <= ValueAsDouble()) {
        FMinValue = NewValue;
        this->SetStatus_Changed(true);
    } else {
        ShowRangeError(kMinAboveValue);
    }
}

// Mirror of SetMinValue: the new maximum may equal the current value but not fall below it.
template <class P>
void TPr_NumKind<P>::SetMaxValue(V NewValue) {
    if (P::ToDouble(NewValue) >= ValueAsDouble()) {
        FMaxValue = NewValue;
        this->SetStatus_Changed(true);
    } else {
        ShowRangeError(kMaxBelowValue);
    }
}

// Replaces value and limits as one set, tested against each other and not against the old ones.
// Moving from 5 within 0..10 to 150 within 100..200 works here, while SetMinValue(100) alone would
// be refused because 100 is above 5. All tests come before the first write, so a refusal changes
// nothing.
template <class P>
bool TPr_NumKind<P>::SetAllValues(V NewValue, V NewMinValue, V NewMaxValue) {
    if (P::ToDouble(NewMaxValue) < P::ToDouble(NewMinValue)) {
        ShowRangeError(kMaxBelowMin);
        return false;
    }
    if (!CheckMinValue(TripleFormat(), P::ToDouble(NewMinValue), P::ToDouble(NewValue))) return false;
    if (!CheckMaxValue(TripleFormat(), P::ToDouble(NewMaxValue), P::ToDouble(NewValue))) return false;
    FValue = NewValue;
    FMinValue = NewMinValue;
    FMaxValue = NewMaxValue;
    this->SetStatus_Changed(true);
    return true;
}

// The type range is tested before FromDouble, so an unsuitable number never reaches the
// conversion. SetValue reports nothing, so success is read off by comparing the stored value with
// the requested one; a number refused by the limits therefore gives false unless that value was
// already in place.
template <class P>
bool TPr_NumKind<P>::SetValueWithNumber(double NewValue) {
    if (!P::InTypeRange(NewValue)) return false;
    SetValue(P::FromDouble(NewValue));
    return P::StoredEquals(FValue, NewValue);
}

template <class P>
bool TPr_NumKind<P>::SetMinWithNumber(double NewValue) {
    if (!P::InTypeRange(NewValue)) return false;
    SetMinValue(P::FromDouble(NewValue));
    return P::StoredEquals(FMinValue, NewValue);
}

template <class P>
bool TPr_NumKind<P>::SetMaxWithNumber(double NewValue) {
    if (!P::InTypeRange(NewValue)) return false;
    SetMaxValue(P::FromDouble(NewValue));
    return P::StoredEquals(FMaxValue, NewValue);
}

// All three numbers must fit the type before any is converted. The order is value, minimum,
// maximum, as in SetAllValues.
template <class P>
bool TPr_NumKind<P>::SetAllWithNumbers(double A, double B, double C) {
    if (!P::InTypeRange(A) || !P::InTypeRange(B) || !P::InTypeRange(C)) return false;
    return SetAllValues(P::FromDouble(A), P::FromDouble(B), P::FromDouble(C));
}

template <class P>
void TPr_NumKind<P>::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    P::FullBase::SaveTo_MemoryStream(Stream, SaveToVersion);
    P::Write(Stream, FValue);
    P::Write(Stream, FMinValue);
    P::Write(Stream, FMaxValue);
}

// Fills the fields directly and not through the setters. Going through them would test the loaded
// value against limits that have not been read yet.
template <class P>
void TPr_NumKind<P>::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    P::FullBase::LoadFrom_MemoryStream(Stream, FileVersion);
    FValue = P::Read(Stream);
    FMinValue = P::Read(Stream);
    FMaxValue = P::Read(Stream);
}

template <class P>
bool TPr_NumKind<P>::AssignValue(const TCustomPropertyObject* Source) {
    return AssignNumericValue<P>(*this, Source);
}

template <class P>
std::string TPr_NumKind<P>::GetValueAsString() const {
    return this->ShownText(NumText<P>(FValue));
}

// Uses SetAllValues because separate setters would compare the source's limits with this object's
// old value.
template <class P>
void TPr_NumKind<P>::Assign(const TPropertyObject& Source) {
    const auto& src = TPropertyObject::SameClass<TPr_NumKind<P>>(Source);
    SetAllValues(src.FValue, src.FMinValue, src.FMaxValue);
    this->AssignNumBase(src);
    TPropertyObject::Assign(Source);
}

// ---- short numeric kinds --------------------------------------------------------------------

template <class P>
TPr_NumKind_Short<P>::TPr_NumKind_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                                        TPropertyKind PK_)
    : P::ShortBase(SourceProperty_, ParentObject_, PK_), FValue(0) {}

// A short kind stores no limits. They are fetched from the full property at each call, so a later
// change of the limits applies to the next SetValue but does not touch a value already stored.
template <class P>
void TPr_NumKind_Short<P>::SetValue(V NewValue) {
    if (this->FValueTest_BySourceProperty && this->FSourceProperty) {
        const auto* src = this->template SourceAs<TPr_NumKind<P>>();
        const double d = P::ToDouble(NewValue);
        if (!CheckMinValue(ValueFormat(), src->MinAsDouble(), d)) return;
        if (!CheckMaxValue(ValueFormat(), src->MaxAsDouble(), d)) return;
    }
    FValue = NewValue;
    this->SetStatus_Changed(true);
}

template <class P>
bool TPr_NumKind_Short<P>::SetValueWithNumber(double NewValue) {
    if (!P::InTypeRange(NewValue)) return false;
    SetValue(P::FromDouble(NewValue));
    return P::StoredEquals(FValue, NewValue);
}

template <class P>
void TPr_NumKind_Short<P>::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    P::Write(Stream, FValue);
}

template <class P>
void TPr_NumKind_Short<P>::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    FValue = P::Read(Stream);
}

// Both sides must be of the same short kind: comparing a whole number with a real one gives -2
// even when the numbers are equal.
template <class P>
int TPr_NumKind_Short<P>::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_NumKind_Short<P>*>(ValueToCompare);
    return other ? CompareDoubles(ValueAsDouble(), other->ValueAsDouble()) : -2;
}

template <class P>
bool TPr_NumKind_Short<P>::AssignValue(const TCustomPropertyObject* Source) {
    return AssignNumericValue<P>(*this, Source);
}

template <class P>
std::string TPr_NumKind_Short<P>::GetValueAsString() const {
    return this->ShownText(NumText<P>(FValue));
}

// Non-date kinds copy the full property's value. Date kinds do so only while status bit 3 of that
// property is clear; when it is set, the current time is taken, cut to the part the kind needs and
// held within the limits. FValue is written directly, so no range message can appear.
template <class P>
void TPr_NumKind_Short<P>::SetStandardValue() {
    const auto* src = this->template SourceAs<TPr_NumKind<P>>();
    if (!src) return;
    if constexpr (P::Family == TNumFamily::Date || P::Family == TNumFamily::Time ||
                  P::Family == TNumFamily::DateTime) {
        if (!src->GetPropStatusBit(3)) {
            FValue = src->Value();
            return;
        }
        // The clock is read once and all parts are cut from this reading, so date and time cannot
        // come from two sides of midnight.
        const double now = StoreNow();
        double v = now;
        if constexpr (P::Family == TNumFamily::Date) {
            v = std::trunc(now);
        } else if constexpr (P::Family == TNumFamily::Time) {
            v = now - std::trunc(now);
        } else {
            auto* dt = dynamic_cast<const TPr_DateTime*>(src);
            // The type of the full DateTime property selects the part. For 45000.75, type 1 gives
            // 45000, type 2 gives 0.75, and other types keep both with the milliseconds removed.
            const int typ = dt ? dt->DateTimeTyp() : 0;
            if (typ == 1)
                v = std::trunc(now);
            else if (typ == 2)
                v = now - std::trunc(now);
            else
                TruncateDateTimeToSeconds(v);
        }
        // Limits win over the clock: with a maximum of 44000 and today at 45000, the standard
        // value becomes 44000.
        if (v > src->MaxAsDouble())
            v = src->MaxAsDouble();
        else if (v < src->MinAsDouble())
            v = src->MinAsDouble();
        // Done after the limiting step so that a value taken from a limit is brought to whole
        // seconds too.
        if constexpr (P::Family == TNumFamily::Time) TruncateTimeToSeconds(v);
        FValue = v;
    } else {
        FValue = src->Value();
    }
}

template <class P>
void TPr_NumKind_Short<P>::Assign(const TPropertyObject_Short& Source) {
    FValue = TPropertyObject_Short::SameClass<TPr_NumKind_Short<P>>(Source).FValue;
    this->AssignBase(Source);
}

// The template bodies live in this source file, so other sources can link only the kinds
// instantiated here. A new numeric kind needs a line for the full template and one for the short
// template.
template class TPr_NumKind<TByteKind>;
template class TPr_NumKind<TSmallIntKind>;
template class TPr_NumKind<TLongIntKind>;
template class TPr_NumKind<TCardinalKind>;
template class TPr_NumKind<TSingleKind>;
template class TPr_NumKind<TDoubleKind>;
template class TPr_NumKind<TMoneyKind>;
template class TPr_NumKind<TDateKind>;
template class TPr_NumKind<TTimeKind>;
template class TPr_NumKind<TDateTimeKind>;
template class TPr_NumKind_Short<TByteKind>;
template class TPr_NumKind_Short<TSmallIntKind>;
template class TPr_NumKind_Short<TLongIntKind>;
template class TPr_NumKind_Short<TCardinalKind>;
template class TPr_NumKind_Short<TSingleKind>;
template class TPr_NumKind_Short<TDoubleKind>;
template class TPr_NumKind_Short<TMoneyKind>;
template class TPr_NumKind_Short<TDateKind>;
template class TPr_NumKind_Short<TTimeKind>;
template class TPr_NumKind_Short<TDateTimeKind>;

// ---- date and time --------------------------------------------------------------------------

namespace {
double NowWithoutMilliseconds() {
    double v = StoreNow();
    TruncateDateTimeToSeconds(v);
    return v;
}
}  // namespace

double TDateKind::StartValue() {
    return std::trunc(StoreNow());
}

// One clock reading supplies both the whole and the subtracted day part. With two readings, a
// change of day in between would put the result outside a single day.
double TTimeKind::StartValue() {
    double now = StoreNow();
    double v = now - std::trunc(now);
    TruncateTimeToSeconds(v);
    return v;
}

double TDateTimeKind::StartValue() {
    return NowWithoutMilliseconds();
}

// Only the step from 0 to 4 resets value, limits and unit. Changing from another type to 4, or
// back from 4, leaves them alone. The reset overwrites what was set before, so the type should be
// chosen before value and limits.
void TPr_DateTime::SetDateTimeTyp(std::uint8_t Value) {
    if (FDateTimeTyp == 0 && Value == 4) SetStartValuesDateDiff();
    FDateTimeTyp = Value;
}

// Writes the fields directly, since SetMinValue and SetMaxValue would measure the new limits
// against the value still in place.
void TPr_DateTime::SetStartValuesDateTime() {
    FMinValue = -53688.0;
    FMaxValue = 2958465.0;
    FValue = NowWithoutMilliseconds();
}

void TPr_DateTime::SetStartValuesDateDiff() {
    FMinValue = 0;
    FMaxValue = 50000.0;
    FValue = 0;
    SetUnitDefID(4);
}

void TPr_DateTime::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPr_NumKind::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteU8(FDateTimeTyp);
}

void TPr_DateTime::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPr_NumKind::LoadFrom_MemoryStream(Stream, FileVersion);
    if (FileVersion >= 11) {
        FDateTimeTyp = Stream.ReadU8();
    } else {
        std::int32_t typ = Stream.ReadI32();
        FDateTimeTyp = (typ >= 0 && typ <= 255) ? static_cast<std::uint8_t>(typ) : 0;
    }
}

// Repeats the steps of the template's Assign with the type added, and calls
// TPropertyObject::Assign itself; a step added to the template must be added here too. The type is
// copied without SetDateTimeTyp, whose reset on 0 to 4 would wipe the values just taken over.
void TPr_DateTime::Assign(const TPropertyObject& Source) {
    const auto& src = SameClass<TPr_DateTime>(Source);
    SetAllValues(src.FValue, src.FMinValue, src.FMaxValue);
    FDateTimeTyp = src.FDateTimeTyp;
    AssignNumBase(src);
    TPropertyObject::Assign(Source);
}

// The format belongs to the full property. Without one, or with one of another kind, type 0 is
// used.
int TPr_DateTime_Short::ValueFormat() const {
    auto* src = dynamic_cast<const TPr_DateTime*>(FSourceProperty);
    return src ? src->DateTimeTyp() : 0;
}

// ---- factory entries ------------------------------------------------------------------------

void FillBuiltinPropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& F,
                              std::array<TShortPropertyCreator, kPropertyKindCount>& S) {
    using K = TPropertyKind;
    // Stores both creators under the kind's numeric value, replacing an earlier entry. Slots of
    // kinds not named below keep what the caller put there. The text kinds of limited length have
    // a full class each but share TPr_CharN_Short.
    auto set = [&](K k, TFullPropertyCreator f, TShortPropertyCreator s) {
        F[static_cast<std::size_t>(k)] = std::move(f);
        S[static_cast<std::size_t>(k)] = std::move(s);
    };
    set(K::pkText, PropertyCreator<TPr_Text>(), ShortPropertyCreator<TPr_Text_Short>());
    set(K::pkChar5, PropertyCreator<TPr_Char5>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar10, PropertyCreator<TPr_Char10>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar20, PropertyCreator<TPr_Char20>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar35, PropertyCreator<TPr_Char35>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar50, PropertyCreator<TPr_Char50>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar75, PropertyCreator<TPr_Char75>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkChar100, PropertyCreator<TPr_Char100>(), ShortPropertyCreator<TPr_CharN_Short>());
    set(K::pkDate, PropertyCreator<TPr_Date>(), ShortPropertyCreator<TPr_Date_Short>());
    set(K::pkTime, PropertyCreator<TPr_Time>(), ShortPropertyCreator<TPr_Time_Short>());
    set(K::pkByte, PropertyCreator<TPr_Byte>(), ShortPropertyCreator<TPr_Byte_Short>());
    set(K::pkSmallInt, PropertyCreator<TPr_SmallInt>(), ShortPropertyCreator<TPr_SmallInt_Short>());
    set(K::pkLongInt, PropertyCreator<TPr_LongInt>(), ShortPropertyCreator<TPr_LongInt_Short>());
    set(K::pkSingle, PropertyCreator<TPr_Single>(), ShortPropertyCreator<TPr_Single_Short>());
    set(K::pkDouble, PropertyCreator<TPr_Double>(), ShortPropertyCreator<TPr_Double_Short>());
    set(K::pkMoney, PropertyCreator<TPr_Money>(), ShortPropertyCreator<TPr_Money_Short>());
    set(K::pkBoolean, PropertyCreator<TPr_Boolean>(), ShortPropertyCreator<TPr_Boolean_Short>());
    set(K::pkDateTime, PropertyCreator<TPr_DateTime>(), ShortPropertyCreator<TPr_DateTime_Short>());
    set(K::pkCardinal, PropertyCreator<TPr_Cardinal>(), ShortPropertyCreator<TPr_Cardinal_Short>());
    set(
        K::pkError,
        [](std::int32_t, const std::string&, TUniversalObject* Parent) -> std::unique_ptr<TPropertyObject> {
            // The ID and name passed in are ignored, as TPr_Error always sets its own, 999 and
            // "Fehler".
            return std::make_unique<TPr_Error>(Parent);
        },
        [](TPropertyObject*, TUniversalObject*, TPropertyKind) -> std::unique_ptr<TPropertyObject_Short> {
            // An error record has no short form. The slot gets a throwing creator, so a request
            // ends in a clear EUniListError and not in a call through an empty function.
            throw EUniListError("Die angeforderte Eigenschaftsart wird nicht unterstützt.");
        });
    set(
        K::pkGraphicLink,
        [](std::int32_t ID_, const std::string&, TUniversalObject* Parent)
            -> std::unique_ptr<TPropertyObject> { return std::make_unique<TPr_GraphicLink>(ID_, Parent); },
        ShortPropertyCreator<TPr_GraphicLink_Short>());
}

}  // namespace pzw
