// The text layout of multi-line texts: the parser of MTEXT formatting codes, the structure it
// builds (lines of runs, each run with its own look), drawing one run through the glyph cache,
// and the bounding box of a whole formatted text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/glyph_cache.h"
#include "cad/scene_object.h"

namespace pzw {

enum TGLTextLineSpaceStyle : std::uint8_t { lssOne, lssOneAndAHalf, lssTwo, lssAsDefinied };
enum TGLTextLineSpaceType : std::uint8_t { lstExact, lstMinimum };

struct TGLTextCharRange {
    std::int32_t FirstChar = 2147483647;
    std::int32_t LastChar = -2147483647;
};

// The size of a laid-out text.
struct TGLTextBlackBox {
    double Width = 0, Height = 0, Depth = 0;
};
struct TGLTextAttributes {
    TGLTextBlackBox BlackBox;
};

using TTextNotifyEvent = std::function<void(const void* aSender)>;

// The line spacing: a factor and its style (the fixed styles 1, 1.5 and 2 and "as defined").
class TGLTextLineSpace {
  public:
    double SpaceValue() const { return FSpaceValue; }
    TGLTextLineSpaceStyle SpaceStyle() const { return FSpaceStyle; }
    TGLTextLineSpaceType SpaceType() const { return FSpaceType; }
    // A fixed style sets its value; "as defined" keeps the value.
    void SetSpaceStyle(TGLTextLineSpaceStyle v);
    // The style follows the value (exactly 1, 1.5 or 2, else "as defined").
    void SetSpaceValue(double v);
    void SetSpaceType(TGLTextLineSpaceType v);
    // Value and style, not the type; no change event.
    void Assign(const TGLTextLineSpace& Source);
    TTextNotifyEvent OnChange;

  private:
    double FSpaceValue = 1.0;
    TGLTextLineSpaceStyle FSpaceStyle = lssOne;
    TGLTextLineSpaceType FSpaceType = lstExact;
};

// The alignment of the text layout: left at the top when new.
class TGLTextAdjust {
  public:
    TGLTextHorzAdjust Horz() const { return FHorz; }
    TGLTextVertAdjust Vert() const { return FVert; }
    void SetHorz(TGLTextHorzAdjust v);
    void SetVert(TGLTextVertAdjust v);
    void Assign(const TGLTextAdjust& Source);
    TTextNotifyEvent OnChange;

  private:
    TGLTextHorzAdjust FHorz = haLeft;
    TGLTextVertAdjust FVert = vaTop;
};

// The look of a run.
class TGLTextDescription {
  public:
    const std::string& Fontname() const { return FFontName; }
    TFontStyles TextStyle() const { return FTextStyles; }
    double TextHeight() const { return FTextHeight; }
    TGLTextVertAdjust VertAdjust() const { return FVertAdjust; }
    TWinColor FontColor() const { return FColor; }
    // Raise (+) or lowering (-) of the run as a share of its tallest glyph; no change event.
    double VerticalOffset() const { return FVerticalOffset; }
    void SetVerticalOffset(double v) { FVerticalOffset = v; }
    void SetFontname(const std::string& v);
    void SetTextStyle(TFontStyles v);
    void SetTextHeight(double v);
    void SetVertAdjust(TGLTextVertAdjust v);
    void SetFontColor(TWinColor v);
    // Face, styles, height, vertical alignment and vertical offset (not the colour); then a
    // change event.
    void Assign(const TGLTextDescription& Source);
    TTextNotifyEvent OnChanged;

    // The stored block of the description: version 1, styles, face name (UTF-16), height,
    // vertical alignment, colour, little-endian.
    std::vector<std::uint8_t> WriteData() const;
    // Reads a block WriteData wrote; false (nothing changed) for another version or a block too short.
    bool ReadData(const std::vector<std::uint8_t>& aData);

  private:
    void Changed() {
        if (OnChanged) OnChanged(this);
    }
    std::string FFontName = "Arial";
    TFontStyles FTextStyles = 0;
    double FTextHeight = 8.0;
    TGLTextVertAdjust FVertAdjust = vaBaseLine;
    TWinColor FColor = 0;
    double FVerticalOffset = 0;
};

// One run: characters of one look. It holds a font entry of the manager between Prepare and
// Release.
class TGLTextItem : public IFontManagerClient {
  public:
    explicit TGLTextItem(TFontManager* aFontmanager);
    ~TGLTextItem() override;
    TGLTextItem(const TGLTextItem&) = delete;
    TGLTextItem& operator=(const TGLTextItem&) = delete;

    const std::string& Text() const { return FString; }
    const std::u32string& Codes() const { return FCodes; }
    void SetText(const std::string& v);
    float Extrusion() const { return FExtrusion; }
    void SetExtrusion(float v);
    TGLTextDescription& TextDescription() { return *FTextDescription; }
    const TGLTextDescription& TextDescription() const { return *FTextDescription; }
    void SetTextDescription(const TGLTextDescription& v);
    PFontEntry TextFontEntry() const { return FTextFontEntry; }
    TFontManager* FontManager() const { return FFontManager; }
    // The smallest and largest character of the text.
    TGLTextCharRange CharRange() const;

    // Holds an entry with glyphs for the text, requested again when none is held or its marker
    // has no value in the context.
    void Prepare(TGLFacade& aContext);
    void Release();
    // Draws the run in em units on its base line at the origin, each glyph lifted by the
    // vertical offset times the tallest glyph.
    void BuildList(TRenderContextInfo& rci) const;
    // The description, then the text; the entry is released, the extrusion stays.
    void Assign(const TGLTextItem& Source);
    void DefaultHandler(const TFontManagerMessage&) override { FTextFontEntry = nullptr; }
    TTextNotifyEvent OnChange;

  private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    std::string FString;
    std::u32string FCodes;
    float FExtrusion = 0;
    std::unique_ptr<TGLTextDescription> FTextDescription;
    PFontEntry FTextFontEntry = nullptr;
    TFontManager* FFontManager;
};

// A list of owned elements with the change event of the text structure.
template <class T>
class TGLTextList {
  public:
    explicit TGLTextList(TFontManager* aFontmanager) : FFontmanager(aFontmanager) {}
    virtual ~TGLTextList() = default;
    TGLTextList(const TGLTextList&) = delete;
    TGLTextList& operator=(const TGLTextList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Null outside the list.
    T* GetItem(int aIndex) const {
        return aIndex < 0 || aIndex >= Count() ? nullptr : FItems[static_cast<std::size_t>(aIndex)].get();
    }
    T& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOf(const T* aItem) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[static_cast<std::size_t>(i)].get() == aItem) return i;
        return -1;
    }
    // Assigns the value to a valid element.
    void SetItem(int aIndex, const T* Value) {
        if (T* item = GetItem(aIndex); item && Value) item->Assign(*Value);
    }
    // A new element of this list's manager, its changes reported by the list.
    T& AddNew() {
        auto item = std::make_unique<T>(FFontmanager);
        item->OnChange = [this](const void* aSender) { Fire(aSender); };
        T& result = *item;
        Add(std::move(item));
        return result;
    }
    int Add(std::unique_ptr<T> aItem) {
        if (!aItem) return -1;
        Adding(*aItem);
        FItems.push_back(std::move(aItem));
        Fire(this);
        return Count() - 1;
    }
    void Delete(int aIndex) {
        if (aIndex < 0 || aIndex >= Count()) return;
        FItems.erase(FItems.begin() + aIndex);
        Fire(this);
    }
    void Delete(const T* aItem) { Delete(IndexOf(aItem)); }
    // Frees the elements from the last to the first, then a change event.
    void Clear() {
        FreeAll();
        Fire(this);
    }
    // Copies of the source's elements, with this list's manager and no font entry.
    void Assign(const TGLTextList& Source) {
        FreeAll();
        for (const auto& item : Source.FItems) AddNew().Assign(*item);
        Fire(this);
    }
    TFontManager* Fontmanager() const { return FFontmanager; }
    TTextNotifyEvent OnChange;

  protected:
    virtual void Adding(T&) {}
    void FreeAll() {
        while (!FItems.empty()) FItems.pop_back();
    }
    void Fire(const void* aSender) {
        if (OnChange) OnChange(aSender);
    }
    std::vector<std::unique_ptr<T>> FItems;
    TFontManager* FFontmanager;
};

// One line: its runs.
class TGLTextItemList : public TGLTextList<TGLTextItem> {
  public:
    using TGLTextList::TGLTextList;
    ~TGLTextItemList() override { FreeAll(); }
    void Assign(const TGLTextItemList& Source) { TGLTextList::Assign(Source); }
    void PrepareAll(TGLFacade& aContext) const {
        for (const auto& item : FItems) item->Prepare(aContext);
    }
    void ReleaseAll() const {
        for (const auto& item : FItems) item->Release();
    }

  protected:
    // An item joining a line holds no entry.
    void Adding(TGLTextItem& aItem) override { aItem.Release(); }
};

// The whole text: its lines.
class TGLTextLines : public TGLTextList<TGLTextItemList> {
  public:
    using TGLTextList::TGLTextList;
    ~TGLTextLines() override { FreeAll(); }
    void PrepareAll(TGLFacade& aContext) const {
        for (const auto& line : FItems) line->PrepareAll(aContext);
    }
    void ReleaseAll() const {
        for (const auto& line : FItems) line->ReleaseAll();
    }
};

// The parser's working state: the current look and the looks saved by open groups.
class TGLTextCurrentParseResult {
  public:
    TGLTextCurrentParseResult();
    ~TGLTextCurrentParseResult();
    TGLTextDescription& TextDescription() { return *FTextDescription; }
    void SetTextDescription(const TGLTextDescription& v) { FTextDescription->Assign(v); }
    // Saves the current look; a copy of it becomes current.
    void BeginAbschnitt();
    // The saved look becomes current again; nothing without one.
    void EndAbschnitt();
    void SetTextHeightAbsolute(double AAbsTextHeight);
    void SetTextHeightRelativ(double ARelTextHeight);
    void SetTextHeightRelativEx(double ARelativ);
    void SetTextAttribsAbsolute(TFontStyles AAbsTextAttribs);
    void SetTextAttribsRelativ(TFontStyles ARelTextAttribs, bool AInclude);

  private:
    std::unique_ptr<TGLTextDescription> FTextDescription;
    std::vector<std::unique_ptr<TGLTextDescription>> FList;
};

// Turns a string with MTEXT formatting codes into lines of runs.
class TGLTextACTextParser {
  public:
    explicit TGLTextACTextParser(TFontManager* aFontmanager);
    ~TGLTextACTextParser();
    // Parses the text (UTF-8) and, when TextLines is given, copies the parser's lines into it
    // (with the font manager of TextLines). A start height of 0 keeps the default height 8.
    void Parse(std::string_view AText, double AStartHeight, TGLTextLines* TextLines);
    void Parse(std::u32string_view AText, double AStartHeight, TGLTextLines* TextLines);
    const TGLTextLines& TextLines() const { return *FTextLines; }

  private:
    void AddItem(const std::u32string& aRun, double aVerticalOffset);
    void ControlCode(char32_t aCode, std::u32string_view aText, std::size_t& aPos);

    std::unique_ptr<TGLTextCurrentParseResult> FCurrentRes;
    std::unique_ptr<TGLTextLines> FTextLines;
    TGLTextItemList* FTextItemList;
    [[maybe_unused]] TFontManager* FFontmanager;
};

// The number of an H code's argument: digits with any other character read as the decimal
// separator when the argument holds none; false when it is no number.
bool MTextNumber(std::u32string_view aText, double& aValue);

// Widens the corners by the box of the formatted text, measured with the glyph metrics of a
// font made for a cell height of 50 (whole units, as the window system measures), aligned,
// scaled in x and turned by the rotation (radians). A null alignment changes nothing; the
// spacing inputs do not enter the box.
void CalcMTextExtents(TAffineVector& aMax, TAffineVector& aMin, const TGLTextAdjust* aAdjust,
                      double aStartHeight, double aRotation, double aXScale,
                      TGLTextLineSpaceStyle aSpaceStyle, TGLTextLineSpaceType aSpaceType, double aSpaceValue,
                      std::string_view aText, TFontManager* aFontManager);

}  // namespace pzw
