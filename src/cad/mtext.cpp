/*
 * Parses formatted text with backslash codes and braces into lines of runs, draws the runs with
 * font glyphs and measures the whole block. The parser cuts the text at spaces, braces and codes;
 * each run becomes a TGLTextItem with a copy of the description in force at that point. Braces
 * save and restore that description on a stack in TGLTextCurrentParseResult, and ControlCode
 * changes the current one. To draw an item, Prepare must first fetch a font entry for the GL
 * context, after which BuildList calls the glyph lists. CalcMTextExtents parses the text itself
 * and works from glyph outlines, without a GL context.
 */
#include "cad/mtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "cad/cad_colors.h"
#include "persist/storage_utf8.h"

namespace pzw {

// ---- line spacing and alignment ----

void TGLTextLineSpace::SetSpaceStyle(TGLTextLineSpaceStyle v) {
    if (v == FSpaceStyle) return;
    FSpaceStyle = v;
    // The three fixed styles bring their own value; any other style leaves the value as it is.
    if (v == lssOne) FSpaceValue = 1.0;
    if (v == lssOneAndAHalf) FSpaceValue = 1.5;
    if (v == lssTwo) FSpaceValue = 2.0;
    if (OnChange) OnChange(this);
}

void TGLTextLineSpace::SetSpaceValue(double v) {
    if (v == FSpaceValue) return;
    FSpaceValue = v;
    // The style follows the value by exact comparison: 1.5 gives lssOneAndAHalf, 1.2 gives
    // lssAsDefinied.
    FSpaceStyle = v == 1 ? lssOne : v == 1.5 ? lssOneAndAHalf : v == 2 ? lssTwo : lssAsDefinied;
    if (OnChange) OnChange(this);
}

void TGLTextLineSpace::SetSpaceType(TGLTextLineSpaceType v) {
    if (v == FSpaceType) return;
    FSpaceType = v;
    if (OnChange) OnChange(this);
}

void TGLTextLineSpace::Assign(const TGLTextLineSpace& Source) {
    FSpaceValue = Source.FSpaceValue;
    FSpaceStyle = Source.FSpaceStyle;
}

void TGLTextAdjust::SetHorz(TGLTextHorzAdjust v) {
    if (v == FHorz) return;
    FHorz = v;
    if (OnChange) OnChange(this);
}

void TGLTextAdjust::SetVert(TGLTextVertAdjust v) {
    if (v == FVert) return;
    FVert = v;
    if (OnChange) OnChange(this);
}

void TGLTextAdjust::Assign(const TGLTextAdjust& Source) {
    FHorz = Source.FHorz;
    FVert = Source.FVert;
    // Unlike the setters, this calls OnChange even when both values were already the same.
    if (OnChange) OnChange(this);
}

// ---- description ----

void TGLTextDescription::SetFontname(const std::string& v) {
    if (v == FFontName) return;
    FFontName = v;
    Changed();
}

void TGLTextDescription::SetTextStyle(TFontStyles v) {
    if (v == FTextStyles) return;
    FTextStyles = v;
    Changed();
}

void TGLTextDescription::SetTextHeight(double v) {
    if (v == FTextHeight) return;
    FTextHeight = v;
    Changed();
}

void TGLTextDescription::SetVertAdjust(TGLTextVertAdjust v) {
    if (v == FVertAdjust) return;
    FVertAdjust = v;
    Changed();
}

void TGLTextDescription::SetFontColor(TWinColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TGLTextDescription::Assign(const TGLTextDescription& Source) {
    FFontName = Source.FFontName;
    FTextStyles = Source.FTextStyles;
    FTextHeight = Source.FTextHeight;
    FVertAdjust = Source.FVertAdjust;
    FVerticalOffset = Source.FVerticalOffset;
    Changed();
}

namespace {
template <class T>
void PutLE(std::vector<std::uint8_t>& aOut, T aValue) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &aValue, sizeof(T));  // the machines we build for are little-endian
    aOut.insert(aOut.end(), bytes, bytes + sizeof(T));
}
template <class T>
bool GetLE(const std::vector<std::uint8_t>& aIn, std::size_t& aPos, T& aValue) {
    // Needs aPos no greater than the size, as the unsigned subtraction would wrap otherwise. On
    // failure neither the position nor the value changes.
    if (aIn.size() - aPos < sizeof(T)) return false;
    std::memcpy(&aValue, aIn.data() + aPos, sizeof(T));
    aPos += sizeof(T);
    return true;
}
}  // namespace

// Layout: version 1 as 4 bytes, a style byte, the name's length as 4 bytes, the name in UTF-16,
// the height as a double, a byte for the vertical adjustment and 4 bytes of colour. The name
// "Arial" takes 10 bytes, which makes 32 in all. The vertical offset is not stored.
std::vector<std::uint8_t> TGLTextDescription::WriteData() const {
    std::vector<std::uint8_t> out;
    PutLE<std::int32_t>(out, 1);
    PutLE<std::uint8_t>(out, FTextStyles & 0x0F);
    std::u16string name;
    for (std::size_t i = 0; i < FFontName.size();) {
        const char32_t c = NextCodePoint(FFontName, i);
        if (c >= 0x10000) {
            // Code points above 0xFFFF need a surrogate pair: 0x1F600 leaves 0xF600 after the
            // subtraction and becomes 0xD83D, 0xDE00.
            name.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            name.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            name.push_back(static_cast<char16_t>(c));
        }
    }
    // The length counts bytes, not UTF-16 units; ReadData relies on that.
    PutLE<std::int32_t>(out, static_cast<std::int32_t>(name.size() * 2));
    for (const char16_t u : name) PutLE<std::uint16_t>(out, u);
    PutLE<double>(out, FTextHeight);
    PutLE<std::uint8_t>(out, FVertAdjust);
    PutLE<std::uint32_t>(out, FColor);
    return out;
}

// Everything is read into locals first and the members are set only after the last check, so data
// that is refused leaves the description unchanged.
bool TGLTextDescription::ReadData(const std::vector<std::uint8_t>& aData) {
    std::size_t pos = 0;
    std::int32_t version = 0, length = 0;
    std::uint8_t styles = 0, vert = 0;
    double height = 0;
    std::uint32_t color = 0;
    if (!GetLE(aData, pos, version) || version != 1) return false;
    // Checking the name's length against what is left here is why the reads inside the loop can
    // ignore their result.
    if (!GetLE(aData, pos, styles) || !GetLE(aData, pos, length) || length < 0 ||
        static_cast<std::size_t>(length) > aData.size() - pos)
        return false;
    std::string name;
    for (std::int32_t i = 0; i + 1 < length; i += 2) {
        std::uint16_t u = 0;
        GetLE(aData, pos, u);
        char32_t c = u;
        // A high surrogate takes the next unit with it, provided that unit still lies within the
        // name; i moves on by the extra two bytes.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < length) {
            std::uint16_t low = 0;
            GetLE(aData, pos, low);
            i += 2;
            c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00u);
        }
        AppendUtf8(name, c);
    }
    // With an odd length the loop leaves one byte unread; it is skipped so that the height starts
    // at the right place.
    pos += static_cast<std::size_t>(length % 2);
    // The adjustment is checked as a plain number before it is cast to the enumeration below.
    if (!GetLE(aData, pos, height) || !GetLE(aData, pos, vert) || !GetLE(aData, pos, color) ||
        vert > vaBaseLine)
        return false;
    FTextStyles = styles & 0x0F;
    FFontName = name;
    FTextHeight = height;
    FVertAdjust = static_cast<TGLTextVertAdjust>(vert);
    FColor = color;
    return true;
}

// ---- run ----

TGLTextItem::TGLTextItem(TFontManager* aFontmanager)
    : FTextDescription(std::make_unique<TGLTextDescription>()), FFontManager(aFontmanager) {}

TGLTextItem::~TGLTextItem() {
    // The font entry goes back to the manager here, so the manager has to outlive its items.
    Release();
}

void TGLTextItem::SetText(const std::string& v) {
    if (v == FString) return;
    FString = v;
    // FCodes is the decoded form of FString, used for measuring and drawing; the two must change
    // together.
    FCodes = CodePointsOf(v);
    Changed();
}

void TGLTextItem::SetExtrusion(float v) {
    if (v == FExtrusion) return;
    FExtrusion = v;
    Changed();
}

void TGLTextItem::SetTextDescription(const TGLTextDescription& v) {
    if (&v == FTextDescription.get()) return;
    FTextDescription->Assign(v);
    Changed();
}

// Smallest and largest code point of the run; an empty run returns the range's initial values.
TGLTextCharRange TGLTextItem::CharRange() const {
    TGLTextCharRange r;
    for (const char32_t c : FCodes) {
        r.FirstChar = std::min(r.FirstChar, static_cast<std::int32_t>(c));
        r.LastChar = std::max(r.LastChar, static_cast<std::int32_t>(c));
    }
    return r;
}

// Does nothing for an empty run, without a font manager, or while the present entry is still
// usable on this context, so it can be called before every drawing.
void TGLTextItem::Prepare(TGLFacade& aContext) {
    if (FCodes.empty() || !FFontManager) return;
    if (FontEntryUsable(FTextFontEntry, &aContext)) return;
    // The old entry must be returned before the pointer is overwritten, since nothing here could
    // release it afterwards.
    FFontManager->Release(FTextFontEntry, this);
    FTextFontEntry = FFontManager->GetFontBase(aContext, FTextDescription->Fontname(), FCodes,
                                               FTextDescription->TextStyle(), 0, 0, this);
}

void TGLTextItem::Release() {
    if (FFontManager) FFontManager->Release(FTextFontEntry, this);
    // With the pointer cleared, BuildList draws nothing until Prepare has fetched an entry again.
    FTextFontEntry = nullptr;
}

void TGLTextItem::BuildList(TRenderContextInfo& rci) const {
    if (FCodes.empty() || !FTextFontEntry) return;
    const TglDataDictionary& dict = *FTextFontEntry->glyphMetricsDict;
    TGLFacade& gl = *rci.GL;
    // Keeps changes that the glyph lists make to polygon state, such as culling or winding, from
    // reaching what is drawn next.
    gl.PushAttrib(GL_POLYGON_BIT);
    double m = 0;
    for (const char32_t c : FCodes)
        if (const TGlyphData* g = dict.Find(c))
            m = std::max(m, static_cast<double>(g->GlyphMetricsFloat.gmfBlackBoxY));
    // The lift is a share of the tallest glyph in the run: a tallest box of 0.7 with an offset of
    // 0.6 raises the run by 0.42.
    const double lift = m * FTextDescription->VerticalOffset();
    const auto translate = [&](double y) {
        const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, static_cast<float>(y), 0, 1};
        gl.MultMatrixf(t);
    };
    for (const char32_t c : FCodes) {
        const TGlyphData* g = dict.Find(c);
        if (!g || g->Base == 0) continue;
        if (lift != 0) translate(lift);
        gl.CallList(g->Base);
        // The lift is taken back after each glyph, or it would add up along the run. Any movement
        // the list itself leaves behind carries on to the next glyph.
        if (lift != 0) translate(-lift);
    }
    gl.PopAttrib();
}

void TGLTextItem::Assign(const TGLTextItem& Source) {
    FTextDescription->Assign(*Source.FTextDescription);
    // The entry was fetched for the former font and characters, so it is given up before the new
    // text is taken over.
    Release();
    FString = Source.FString;
    FCodes = Source.FCodes;
    Changed();
}

// ---- parse state ----

TGLTextCurrentParseResult::TGLTextCurrentParseResult()
    : FTextDescription(std::make_unique<TGLTextDescription>()) {}

TGLTextCurrentParseResult::~TGLTextCurrentParseResult() {
    while (!FList.empty()) FList.pop_back();
}

void TGLTextCurrentParseResult::BeginAbschnitt() {
    auto copy = std::make_unique<TGLTextDescription>();
    copy->Assign(*FTextDescription);
    // Assign leaves the colour out, so it is carried into the group separately.
    copy->SetFontColor(FTextDescription->FontColor());
    // The outer description itself goes on the stack and the copy becomes current, so changes
    // inside the group never touch the saved one. References to the current description taken
    // earlier now mean the saved one.
    FList.push_back(std::move(FTextDescription));
    FTextDescription = std::move(copy);
}

void TGLTextCurrentParseResult::EndAbschnitt() {
    // A closing brace without an opening one is ignored.
    if (FList.empty()) return;
    FTextDescription = std::move(FList.back());
    FList.pop_back();
}

void TGLTextCurrentParseResult::SetTextHeightAbsolute(double AAbsTextHeight) {
    FTextDescription->SetTextHeight(AAbsTextHeight);
}

void TGLTextCurrentParseResult::SetTextHeightRelativ(double ARelTextHeight) {
    // Adds to the height, where SetTextHeightRelativEx multiplies it: from 8, a 2 gives 10 here
    // and 16 there.
    FTextDescription->SetTextHeight(FTextDescription->TextHeight() + ARelTextHeight);
}

void TGLTextCurrentParseResult::SetTextHeightRelativEx(double ARelativ) {
    FTextDescription->SetTextHeight(FTextDescription->TextHeight() * ARelativ);
}

void TGLTextCurrentParseResult::SetTextAttribsAbsolute(TFontStyles AAbsTextAttribs) {
    FTextDescription->SetTextStyle(AAbsTextAttribs);
}

void TGLTextCurrentParseResult::SetTextAttribsRelativ(TFontStyles ARelTextAttribs, bool AInclude) {
    const TFontStyles s = FTextDescription->TextStyle();
    FTextDescription->SetTextStyle(AInclude ? static_cast<TFontStyles>(s | ARelTextAttribs)
                                            : static_cast<TFontStyles>(s & ~ARelTextAttribs));
}

// ---- parser ----

bool MTextNumber(std::u32string_view aText, double& aValue) {
    std::string s;
    // Without a point in the text, a character that is not a digit is taken as the decimal
    // separator, so "2,5" reads as 2.5. With a point present a comma stays a comma, and from_chars
    // stops at it: "1,234.5" is refused.
    const bool hasSeparator = aText.find(U'.') != std::u32string_view::npos;
    for (const char32_t c : aText) {
        if (c >= U'0' && c <= U'9')
            s.push_back(static_cast<char>(c));
        else if (hasSeparator && c < 0x80)
            s.push_back(static_cast<char>(c));
        else
            s.push_back(hasSeparator ? '?' : '.');
    }
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double v = 0;
    const auto r = std::from_chars(first, last, v);
    // The whole text must be one finite number; otherwise aValue keeps what the caller had in it.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
    aValue = v;
    return true;
}

namespace {
std::string Utf8Of(std::u32string_view aText) {
    std::string s;
    for (const char32_t c : aText) AppendUtf8(s, c);
    return s;
}

// The argument after a code letter: up to the next ";" (consumed) or the end.
std::u32string_view Argument(std::u32string_view aText, std::size_t& aPos) {
    const std::size_t end = aText.find(U';', aPos);
    const std::size_t stop = end == std::u32string_view::npos ? aText.size() : end;
    const std::u32string_view arg = aText.substr(aPos, stop - aPos);
    aPos = end == std::u32string_view::npos ? aText.size() : end + 1;
    return arg;
}
}  // namespace

TGLTextACTextParser::TGLTextACTextParser(TFontManager* aFontmanager)
    : FTextLines(std::make_unique<TGLTextLines>(aFontmanager)), FFontmanager(aFontmanager) {
    // FTextItemList points at the line that receives new runs, so there has to be one before the
    // first AddItem.
    FTextItemList = &FTextLines->AddNew();
}

TGLTextACTextParser::~TGLTextACTextParser() = default;

void TGLTextACTextParser::Parse(std::string_view AText, double AStartHeight, TGLTextLines* TextLines) {
    Parse(CodePointsOf(AText), AStartHeight, TextLines);
}

void TGLTextACTextParser::AddItem(const std::u32string& aRun, double aVerticalOffset) {
    TGLTextItem& item = FTextItemList->AddNew();
    item.SetText(Utf8Of(aRun));
    item.TextDescription().Assign(FCurrentRes->TextDescription());
    // Must follow Assign, which copies the description's own vertical offset.
    item.TextDescription().SetVerticalOffset(aVerticalOffset);
}

void TGLTextACTextParser::Parse(std::u32string_view AText, double AStartHeight, TGLTextLines* TextLines) {
    FCurrentRes = std::make_unique<TGLTextCurrentParseResult>();
    FTextItemList->Clear();
    // A start height of 0 keeps the initial height of a new description.
    if (AStartHeight != 0) FCurrentRes->SetTextHeightAbsolute(AStartHeight);
    std::size_t pos = 0;
    const std::size_t n = AText.size();
    // Every turn consumes at least one character, so the loop ends after n turns at most.
    while (pos < n) {
        std::u32string run;
        char32_t stop = 0;
        // Collects plain characters up to a brace, a backslash or a space. "a b\Pc" gives the runs
        // "a " and "b" on one line and "c" on the next.
        while (pos < n) {
            const char32_t c = AText[pos++];
            if (c == U'{' || c == U'}' || c == U'\\' || c == U' ') {
                stop = c;
                break;
            }
            run.push_back(c);
        }
        bool controlFollows = false;
        if (stop == U'\\' && pos < n) {
            const char32_t next = AText[pos];
            if (next == U'\\' || next == U'{' || next == U'}') {
                // An escaped backslash or brace joins the run as plain text and also ends it:
                // "a\{b" gives "a{" and "b". A single backslash at the very end is dropped.
                run.push_back(next);
                ++pos;
            } else {
                controlFollows = true;
            }
        }
        if (stop == U' ') run.push_back(U' ');
        if (stop == U'{') FCurrentRes->BeginAbschnitt();
        // The run belongs to the look in force before the stop character. It is therefore added
        // before a closing brace restores the outer look and before a code changes it; an opening
        // brace may come first, because the copy it makes looks the same.
        if (!run.empty()) AddItem(run, FCurrentRes->TextDescription().VerticalOffset());
        if (stop == U'}') FCurrentRes->EndAbschnitt();
        if (controlFollows) {
            const char32_t code = AText[pos++];
            ControlCode(code, AText, pos);
        }
    }
    FCurrentRes.reset();
    // The result stays in the parser's own lines as well; a null TextLines skips just the copy.
    if (TextLines) TextLines->Assign(*FTextLines);
}

void TGLTextACTextParser::ControlCode(char32_t aCode, std::u32string_view aText, std::size_t& aPos) {
    // The codes in this first switch take no argument and return before a ";" is looked for, so
    // the text right after them is kept.
    TGLTextDescription& look = FCurrentRes->TextDescription();
    switch (aCode) {
        case U'L':
            FCurrentRes->SetTextAttribsRelativ(fsUnderline, true);
            return;
        case U'l':
            FCurrentRes->SetTextAttribsRelativ(fsUnderline, false);
            return;
        case U'O':
            FCurrentRes->SetTextAttribsRelativ(fsStrikeOut, true);
            return;
        case U'o':
            FCurrentRes->SetTextAttribsRelativ(fsStrikeOut, false);
            return;
        case U'P':
        case U'X':
            FTextItemList = &FTextLines->AddNew();
            return;
        case U'~':
            // Adds a space as a run of its own, without ending the line.
            AddItem(U" ", look.VerticalOffset());
            return;
        default:
            break;
    }
    // All remaining codes, unknown ones included, use up the text to the next ";", or to the end
    // if there is none.
    const std::u32string_view arg = Argument(aText, aPos);
    switch (aCode) {
        case U'C': {
            // Stays at 255 unless the argument is entirely a number from 0 to 255; "300" or "7a"
            // gives 255.
            int index = 255;
            const std::string digits = Utf8Of(arg);
            int v = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && v >= 0 && v <= 255)
                index = v;
            look.SetFontColor(StandardColor(index));
            return;
        }
        case U'F':
        case U'f': {
            // "Arial|b1|i0" sets the face Arial, bold on and italic off. An empty face keeps the
            // present font, and a key that is missing leaves its style alone.
            const std::size_t bar = arg.find(U'|');
            const std::u32string_view face = arg.substr(0, bar);
            if (!face.empty()) look.SetFontname(Utf8Of(face));
            const auto flag = [&](std::u32string_view aKey, TFontStyles aStyle) {
                const std::size_t at = arg.find(aKey);
                if (at == std::u32string_view::npos) return;
                const bool on = at + 2 < arg.size() && arg[at + 2] == U'1';
                FCurrentRes->SetTextAttribsRelativ(aStyle, on);
            };
            flag(U"|b", fsBold);
            flag(U"|i", fsItalic);
            return;
        }
        case U'H': {
            // A trailing x makes the number a factor: "1.5x" turns a height of 8 into 12, while
            // "2.5" sets 2.5. An unreadable factor counts as 1, an unreadable height as 8.
            if (!arg.empty() && arg.back() == U'x') {
                double factor = 1;
                if (!MTextNumber(arg.substr(0, arg.size() - 1), factor)) factor = 1;
                FCurrentRes->SetTextHeightRelativEx(factor);
            } else {
                double height = 8;
                if (!MTextNumber(arg, height)) height = 8;
                FCurrentRes->SetTextHeightAbsolute(height);
            }
            return;
        }
        case U'S': {
            std::u32string rest(arg);
            // A leading "^ " lowers the text and everything else raises it: "^ 2" gives "2" at
            // -0.6, "2^ " gives "2" at 0.6. BuildList turns the offset into a share of the glyph
            // height.
            const double offset = rest.rfind(U"^ ", 0) == 0 ? -0.6 : 0.6;
            if (const std::size_t at = rest.find(U"^ "); at != std::u32string::npos) rest.erase(at, 2);
            AddItem(rest, offset);
            return;
        }
        default:
            return;  // A, T, W and unknown codes: the argument is dropped
    }
}

// ---- extents ----

void CalcMTextExtents(TAffineVector& aMax, TAffineVector& aMin, const TGLTextAdjust* aAdjust,
                      double aStartHeight, double aRotation, double aXScale,
                      TGLTextLineSpaceStyle aSpaceStyle, TGLTextLineSpaceType aSpaceType, double aSpaceValue,
                      std::string_view aText, TFontManager* aFontManager) {
    (void)aSpaceStyle;
    (void)aSpaceType;
    (void)aSpaceValue;
    // Without an adjustment aMax and aMin are left as they came in.
    if (!aAdjust) return;
    TGLTextLines lines(aFontManager);
    TGLTextACTextParser parser(aFontManager);
    parser.Parse(aText, aStartHeight, &lines);
    constexpr double kCell = 50;
    double W = 0, a0 = 0, d = 0;
    for (int li = 0; li < lines.Count(); ++li) {
        const TGLTextItemList& line = lines[li];
        double top = 0, bottom = 0, width = 0;
        for (int ii = 0; ii < line.Count(); ++ii) {
            const TGLTextItem& item = line[ii];
            const TGLTextDescription& look = item.TextDescription();
            // Converts from the measuring cell of 50 units to the text height: at height 10, k is
            // 5 and an advance of 25 units counts as 5.
            const double k = kCell / look.TextHeight();
            double itemTop = 0, itemWidth = 0;
            for (const char32_t c : item.Codes()) {
                const TGlyphOutline* g = GlyphOutline(look.Fontname(), look.TextStyle(), 0, c);
                if (!g) continue;
                // The window system's metrics of a font of cell height 50: whole units.
                const double em = kCell * g->EmPerCell;
                const TGlyphMetricsFloat& m = g->Metrics;
                const double originY = std::round(m.gmfptGlyphOrigin.y * em);
                const double boxY = std::round(m.gmfBlackBoxY * em);
                const double incX = std::round(m.gmfCellIncX * em);
                itemTop = std::max(itemTop, originY / k);
                itemWidth += incX / k;
                // Starts at 0 and only goes down, so it measures how far the line reaches below
                // the baseline.
                bottom = std::min(bottom, (originY - boxY) / k);
            }
            top = std::max(top, itemTop);
            width += itemWidth;
        }
        W = std::max(W, width);
        // For the height only the top of the first line and the bottom of the last one matter; the
        // width is that of the widest line.
        if (li == 0) a0 = top;
        if (li == lines.Count() - 1) d = bottom;
    }
    const int n = lines.Count();
    // Lines are spaced at 5/3 of the first line's top. Three lines with a top of 6 and a bottom of
    // -2 give 6 + 20 + 2 = 28.
    const double H = a0 + (n - 1) * a0 * 1.6666666666666667 - d;
    const double cr = std::cos(aRotation), sr = std::sin(aRotation);
    // The order matters: shift by the alignment, scale x, then rotate. The signs turn clockwise
    // for a positive angle, so a quarter turn takes (1, 0) to (0, -1).
    const auto map = [&](double x, double y) {
        if (aAdjust->Vert() == vaCenter) y -= H / 2;
        if (aAdjust->Vert() == vaTop) y -= H;
        if (aAdjust->Horz() == haRight) x -= W;
        if (aAdjust->Horz() == haCenter) x -= W / 2;
        x *= aXScale;
        const TAffineVector p{static_cast<float>(x * cr + y * sr), static_cast<float>(-x * sr + y * cr), 0};
        MaxAffineVector(aMax, p);
        MinAffineVector(aMin, p);
    };
    // All four corners are needed, since after a rotation any of them can be the outermost.
    map(0, 0);
    map(W, 0);
    map(W, H);
    map(0, H);
}

}  // namespace pzw
