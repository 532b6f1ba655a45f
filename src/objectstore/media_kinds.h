#pragma once
// The link, image and stream property kinds: a caption with a typed reference to another object,
// an owned picture and an owned block of bytes, each as full and as short property.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "objectstore/property_kinds.h"
#include "objectstore/store_fields.h"

namespace pzw {

// ---- link -----------------------------------------------------------------------------------

// The typed reference of a link: which kind of object and its (ID, ID2).
struct TLinkTarget {
    std::uint8_t LinkTyp = 1;
    std::int32_t DocumentID = 0;
    std::int32_t DocumentID2 = 0;
};

// Members of the link kind over the full or the short text class.
template <class Base>
class TLinkT : public Base {
  public:
    using Base::Base;

    const std::string& Value_Link() const { return this->FValue; }
    void SetValue_Link(const std::string& Value) { this->SetValue_Text(Value); }
    std::uint8_t LinkTyp() const { return FTarget.LinkTyp; }
    void SetLinkTyp(std::uint8_t Value) {
        FTarget.LinkTyp = Value;
        this->SetStatus_Changed(true);
    }
    std::int32_t DocumentID() const { return FTarget.DocumentID; }
    void SetDocumentID(std::int32_t Value) {
        FTarget.DocumentID = Value;
        this->SetStatus_Changed(true);
    }
    std::int32_t DocumentID2() const { return FTarget.DocumentID2; }
    void SetDocumentID2(std::int32_t Value) {
        FTarget.DocumentID2 = Value;
        this->SetStatus_Changed(true);
    }
    const TLinkTarget& Target() const { return FTarget; }

    int GetSaveSize() const override { return Base::GetSaveSize() + 9; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override {
        Base::SaveTo_MemoryStream(Stream, SaveToVersion);
        Stream.WriteU8(FTarget.LinkTyp);
        Stream.WriteI32(FTarget.DocumentID);
        Stream.WriteI32(FTarget.DocumentID2);
    }
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override {
        Base::LoadFrom_MemoryStream(Stream, FileVersion);
        FTarget = TLinkTarget{};
        if (FileVersion > 5) {
            FTarget.LinkTyp = Stream.ReadU8();
            FTarget.DocumentID = Stream.ReadI32();
        }
        if (FileVersion > 6) FTarget.DocumentID2 = Stream.ReadI32();
    }
    // Only from another link: text and target, without marking changed.
    bool AssignValue(const TCustomPropertyObject* Source) override;

  protected:
    TLinkTarget FTarget;
};

class TPr_Link : public TLinkT<TPr_Text> {
  public:
    TPr_Link(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);
    void Assign(const TPropertyObject& Source) override;
};

class TPr_Link_Short : public TLinkT<TPr_Text_Short> {
  public:
    using TLinkT::TLinkT;
    // Links of type 1 and 5 compare by caption, the others by equal target (0) or not (-1).
    int CompareValue(const TCustomPropertyObject* ValueToCompare) const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// The target and caption of Source when it is a link of either form.
bool LinkSourceValue(const TCustomPropertyObject* Source, TLinkTarget& Target, std::string& Text);

// ---- image ----------------------------------------------------------------------------------

// Members of the image kind: the held picture (none is distinct from an empty one).
template <class Base>
class TImageT : public Base {
  public:
    using Base::Base;

    const TStorePicture* Value_Image() const { return FValue ? &*FValue : nullptr; }
    // A copy of Picture; none leaves an empty picture.
    void SetValue_Image(const TStorePicture* Picture) {
        FValue = Picture ? *Picture : TStorePicture{};
        this->SetStatus_Changed(true);
    }
    // Picture itself, moved in.
    void SetValue_Image(TStorePicture&& Picture) {
        FValue = std::move(Picture);
        this->SetStatus_Changed(true);
    }
    // The held picture moved out; none is left behind.
    std::optional<TStorePicture> TakeValue_Image() { return std::exchange(FValue, std::nullopt); }
    // One picture block from the stream's position; false leaves an empty picture or none.
    bool SetValue_ImageAsStream(TByteStream& NewValueAsStream);
    // Empties mStream and writes the picture block into it.
    void GetValue_ImageAsStream(TByteStream& mStream) const {
        mStream.Clear();
        WritePictureBlock(mStream, FValue);
    }
    std::string GetValueAsString() const override { return this->ShownText("Image"); }

  protected:
    std::optional<TStorePicture> FValue;
};

class TPr_Image : public TImageT<TPropertyObject> {
  public:
    TPr_Image(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);

    std::int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(std::int32_t Value) {
        FFormatDef = Value;
        MarkChanged();
    }
    std::uint16_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(std::uint16_t Value) {
        FMaxWidth = Value;
        MarkChanged();
    }
    std::uint16_t MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(std::uint16_t Value) {
        FMaxHeight = Value;
        MarkChanged();
    }

    int GetSaveSize() const override { return TPropertyObject::GetSaveSize() + 12; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;

  private:
    std::int32_t FFormatDef = 0;
    std::uint16_t FMaxWidth = 35;
    std::uint16_t FMaxHeight = 45;
};

class TPr_Image_Short : public TImageT<TPropertyObject_Short> {
  public:
    using TImageT::TImageT;
    int GetSaveSize() const override { return TPropertyObject_Short::GetSaveSize() + 4; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// ---- stream ---------------------------------------------------------------------------------

// Whether a stream assigned from Source's owner moves instead of being copied (the owner's list
// is in extended stream assign mode); installed by the object layer.
using TStreamMoveRule = bool (*)(const TCustomPropertyObject& Source);
void SetStreamMoveRule(TStreamMoveRule Rule);
bool StreamMovesFrom(const TCustomPropertyObject& Source);

// Members of the stream kind: the held byte stream (none is distinct from an empty one).
template <class Base>
class TStreamT : public Base {
  public:
    using Base::Base;

    TByteStream* Value_Stream() const { return FValue.get(); }
    // A copy of the whole content of Value (whatever its position); none leaves no stream.
    void SetValue_Stream(const TByteStream* Value) {
        FValue.reset();
        if (Value) FValue = std::make_unique<TByteStream>(Value->Bytes());
        this->SetStatus_Changed(true);
    }
    TByteStream* PrepareStream() {
        if (!FValue) FValue = std::make_unique<TByteStream>();
        return FValue.get();
    }
    int GetSaveSize() const override {
        return Base::GetSaveSize() + (FValue ? static_cast<int>(FValue->Size()) : 0);
    }
    std::string GetValueAsString() const override { return this->ShownText("Stream"); }

  protected:
    // The stream of Source moved over or copied, by the owner list's mode.
    void TakeStreamOf(const TStreamT& Source) {
        FValue.reset();
        if (!Source.FValue) return;
        if (StreamMovesFrom(Source))  // the source gives its stream up: it is not a copy source
            FValue = std::move(const_cast<TStreamT&>(Source).FValue);
        else
            FValue = std::make_unique<TByteStream>(Source.FValue->Bytes());
    }
    std::unique_ptr<TByteStream> FValue;
};

class TPr_Stream : public TStreamT<TPropertyObject> {
  public:
    TPr_Stream(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;
    // Takes Source's stream whatever the list's mode; Source ends without one.
    void AssignEx(TPr_Stream& Source);
};

class TPr_Stream_Short : public TStreamT<TPropertyObject_Short> {
  public:
    using TStreamT::TStreamT;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& Source) override;
};

// Fills the creators of the link, image and stream kinds.
void FillMediaPropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& Full,
                            std::array<TShortPropertyCreator, kPropertyKindCount>& Short);

}  // namespace pzw
