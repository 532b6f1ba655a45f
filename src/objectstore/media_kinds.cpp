/*
 * Implements the link, image and stream property kinds in their full and short forms. A link is a
 * text property with a target added, an image holds an optional picture, and a stream property
 * owns a byte stream or none. Images and streams are stored as the base part followed by a block
 * that shared helper functions write and read. Copying replaces the held content, and for streams
 * a single process-wide rule can be asked whether the content moves out of its source. The last
 * function enters the class pairs into the factory tables.
 */
#include "objectstore/media_kinds.h"

namespace pzw {

// ---- link -----------------------------------------------------------------------------------

bool LinkSourceValue(const TCustomPropertyObject* Source, TLinkTarget& Target, std::string& Text) {
    // Both forms are accepted, so a value can be copied between them in either direction. Target
    // and Text are written only when the answer is true; for null or another class they keep what
    // the caller had in them.
    if (auto* l = dynamic_cast<const TPr_Link*>(Source)) {
        Target = l->Target();
        Text = l->Value_Link();
        return true;
    }
    if (auto* l = dynamic_cast<const TPr_Link_Short*>(Source)) {
        Target = l->Target();
        Text = l->Value_Link();
        return true;
    }
    return false;
}

template <class Base>
bool TLinkT<Base>::AssignValue(const TCustomPropertyObject* Source) {
    // The values are gathered in locals first, so a source that is no link changes nothing here.
    TLinkTarget target;
    std::string text;
    if (!LinkSourceValue(Source, target, text)) return false;
    FTarget = target;
    this->FValue = text;
    return true;
}
template class TLinkT<TPr_Text>;
template class TLinkT<TPr_Text_Short>;

TPr_Link::TPr_Link(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TLinkT(ID_, Name_, ParentObject_) {
    // The text base constructor takes no kind argument, so the kind is set once the base is built.
    // Without this line the property would keep the kind its base gave it.
    SetPropertyKindCode(TPropertyKind::pkLink);
}

void TPr_Link::Assign(const TPropertyObject& Source) {
    FTarget = SameClass<TPr_Link>(Source).FTarget;
    TPr_Text::Assign(Source);
}

int TPr_Link_Short::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_Link_Short*>(ValueToCompare);
    // A link is itself a text property, so against anything but a short link the text comparison
    // decides.
    if (!other) return TPr_Text_Short::CompareValue(ValueToCompare);
    // The own LinkTyp picks the measure: for 1 and 5 the text counts, for others only the two
    // document IDs. With LinkTyp 2, IDs 7/0 against 7/1 give -1 even when the texts are equal, and
    // swapping two such links gives -1 again, so there is no order.
    if (FTarget.LinkTyp == 1 || FTarget.LinkTyp == 5) return CompareTextLocale(FValue, other->FValue);
    return FTarget.DocumentID == other->FTarget.DocumentID &&
                   FTarget.DocumentID2 == other->FTarget.DocumentID2
               ? 0
               : -1;
}

void TPr_Link_Short::SetStandardValue() {
    const auto* src = SourceAs<TPr_Link>();
    // Without a full link as source, text and target both stay; they are replaced only together.
    if (!src) return;
    FValue = src->Value_Link();
    FTarget = src->Target();
}

void TPr_Link_Short::Assign(const TPropertyObject_Short& Source) {
    FTarget = SameClass<TPr_Link_Short>(Source).FTarget;
    TPr_Text_Short::Assign(Source);
}

// ---- image ----------------------------------------------------------------------------------

template <class Base>
bool TImageT<Base>::SetValue_ImageAsStream(TByteStream& NewValueAsStream) {
    // The former picture is given up and the status set before reading, so a failed read counts as
    // a change too and does not bring the old picture back.
    FValue = TStorePicture{};
    this->SetStatus_Changed(true);
    try {
        ReadPictureBlock(NewValueAsStream, FValue);
    } catch (const std::exception&) {  // a damaged or cut block: no usable picture
        // Whatever was read before the error is dropped, so no half-filled picture stays behind.
        FValue.reset();
        return false;
    }
    // The optional decides, not the lack of an exception: a read that ends normally but leaves
    // FValue empty answers false.
    return FValue.has_value();
}
template class TImageT<TPropertyObject>;
template class TImageT<TPropertyObject_Short>;

TPr_Image::TPr_Image(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TImageT(ID_, Name_, ParentObject_, TPropertyKind::pkImage) {}

void TPr_Image::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    WritePictureBlock(Stream, FValue);
    Stream.WriteI32(FFormatDef);
    Stream.WriteU16(FMaxWidth);
    Stream.WriteU16(FMaxHeight);
}

void TPr_Image::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    // Unlike in SetValue_ImageAsStream, an exception from this read is not caught and reaches the
    // caller.
    ReadPictureBlock(Stream, FValue);
    FFormatDef = Stream.ReadI32();
    // Records up to version 10 carry no size and get 35 by 45; from version 11 on the two stored
    // 16-bit values replace it. Setting the defaults first also keeps a reused object from
    // retaining its earlier size.
    FMaxWidth = 35;
    FMaxHeight = 45;
    if (FileVersion > 10) {
        FMaxWidth = Stream.ReadU16();
        FMaxHeight = Stream.ReadU16();
    }
}

void TPr_Image::Assign(const TPropertyObject& Source) {
    FValue.reset();
    const auto& src = SameClass<TPr_Image>(Source);
    FValue = src.FValue;
    FFormatDef = src.FFormatDef;
    FMaxWidth = src.FMaxWidth;
    FMaxHeight = src.FMaxHeight;
    TPropertyObject::Assign(Source);
}

void TPr_Image_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    WritePictureBlock(Stream, FValue);
}

void TPr_Image_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    ReadPictureBlock(Stream, FValue);
}

void TPr_Image_Short::SetStandardValue() {
    if (const auto* src = SourceAs<TPr_Image>()) SetValue_Image(src->Value_Image());
}

void TPr_Image_Short::Assign(const TPropertyObject_Short& Source) {
    FValue.reset();
    FValue = SameClass<TPr_Image_Short>(Source).FValue;
    AssignBase(Source);
}

// ---- stream ---------------------------------------------------------------------------------

namespace {
TStreamMoveRule& MoveRule() {
    // A static inside a function is ready at its first use, even when that happens during the
    // static initialisation of another source file.
    static TStreamMoveRule rule = nullptr;
    return rule;
}
}  // namespace

void SetStreamMoveRule(TStreamMoveRule Rule) {
    MoveRule() = Rule;
}
bool StreamMovesFrom(const TCustomPropertyObject& Source) {
    // With no rule set the answer is false, and the first test keeps a null rule from being
    // called.
    return MoveRule() && MoveRule()(Source);
}

TPr_Stream::TPr_Stream(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TStreamT(ID_, Name_, ParentObject_, TPropertyKind::pkStream) {}

void TPr_Stream::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    WriteStreamBlock(Stream, FValue.get());
}

void TPr_Stream::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    FValue.reset();
    // Only a negative result discards the stream here; at 0 the property keeps what the read left
    // in FValue.
    if (ReadStreamBlock(Stream, FValue) < 0) FValue.reset();
}

void TPr_Stream::Assign(const TPropertyObject& Source) {
    FValue.reset();
    TakeStreamOf(SameClass<TPr_Stream>(Source));
    TPropertyObject::Assign(Source);
}

void TPr_Stream::AssignEx(TPr_Stream& Source) {
    // Taking the stream out first lets Assign copy the other fields from a source that holds no
    // stream, so its bytes are not duplicated. Source is left without one.
    std::unique_ptr<TByteStream> taken = std::move(Source.FValue);
    Assign(Source);
    // This must follow Assign, which resets FValue and would destroy the stream if it were already
    // in place.
    FValue = std::move(taken);
}

void TPr_Stream_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    WriteStreamBlock(Stream, FValue.get());
}

void TPr_Stream_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    FValue.reset();
    // The short form also discards the stream at a result of 0, where the full form does not.
    if (ReadStreamBlock(Stream, FValue) <= 0) FValue.reset();
}

void TPr_Stream_Short::SetStandardValue() {
    if (const auto* src = SourceAs<TPr_Stream>()) SetValue_Stream(src->Value_Stream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short& Source) {
    FValue.reset();
    TakeStreamOf(SameClass<TPr_Stream_Short>(Source));
    AssignBase(Source);
}

// ---- factory entries ------------------------------------------------------------------------

void FillMediaPropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& F,
                            std::array<TShortPropertyCreator, kPropertyKindCount>& S) {
    // Link has its own entry although its classes derive from the text ones, so the factory
    // creates objects that carry a target.
    SetKindClasses<TPr_Link, TPr_Link_Short>(F, S, TPropertyKind::pkLink);
    SetKindClasses<TPr_Image, TPr_Image_Short>(F, S, TPropertyKind::pkImage);
    SetKindClasses<TPr_Stream, TPr_Stream_Short>(F, S, TPropertyKind::pkStream);
}

}  // namespace pzw
