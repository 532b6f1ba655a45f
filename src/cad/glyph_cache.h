// The vector glyph cache of the CAD texts: per font, one OpenGL display list per character, made
// the first time the character is needed. The outline of a glyph comes from the font file that
// fontconfig names for the face (FreeType reads it), flattened to polygons in em units (the em
// square is 1.0) and filled through the GLU tessellator; the list ends by moving the current
// position by the character's advance, so that the lists of a string called one after the other
// set the characters side by side.
//
// A font manager keeps font entries shared by the clients that ask for the same font in the same
// rendering context (the facade a view draws through). Everything here runs on the thread that
// owns the GL context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad/gl_facade.h"

namespace pzw {

// The font style set: bold, italic, underline, strike-out (one byte).
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// The alignments of a text: horizontal and vertical.
enum TGLTextHorzAdjust : std::uint8_t { haLeft, haCenter, haRight, haAligned, haCentrically, haFitIn };
enum TGLTextVertAdjust : std::uint8_t { vaTop, vaCenter, vaBottom, vaBaseLine };

// The alignment of the scene library's space text: left on the base line when new (the text
// layout's own alignment, TGLTextAdjust, starts at the top).
struct TGLSpaceTextAdjust {
    TGLTextHorzAdjust Horz = haLeft;
    TGLTextVertAdjust Vert = vaBaseLine;
};

// A face name and a style set: what the text entities and runs ask the font manager for.
struct TFontDescription {
    std::string Name = "Arial";
    TFontStyles Style = 0;
};

// The metrics of one glyph outline in em units: the black box (the glyph's ink), its upper left
// corner relative to the origin on the base line, and the advance of the current position.
struct TGlyphMetricsFloat {
    float gmfBlackBoxX = 0;
    float gmfBlackBoxY = 0;
    struct {
        float x = 0, y = 0;
    } gmfptGlyphOrigin;
    float gmfCellIncX = 0;
    float gmfCellIncY = 0;
};

// What the dictionary keeps per character: the display list and the metrics.
struct TGlyphData {
    GLuint Base = 0;
    TGlyphMetricsFloat GlyphMetricsFloat;
};

// Raised when no display-list name is left or an outline cannot be made.
class TFontManagerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One glyph outline as the cache shares it between dictionaries: the filled triangles of the
// front face and the closed contours (for the sides of an extruded glyph), both in em units.
struct TGlyphOutline {
    std::vector<std::array<float, 2>> Triangles;  // three corners per triangle, counter-clockwise
    std::vector<std::vector<std::array<float, 2>>> Contours;
    TGlyphMetricsFloat Metrics;
    // The em square over the face's cell height (ascent plus descent): what one em measures in
    // a font made for a cell height of 1.
    float EmPerCell = 1;
};

// The outline of a character in a face, from the font file fontconfig names for the face and
// style; a character the face lacks comes from a face that has it, else the face's "missing
// glyph" shape. Outlines are kept for the process (by face, style, deviation and character), so
// that a second dictionary of the same font makes its lists without reading the font again.
// Null only when no font file at all can be opened.
const TGlyphOutline* GlyphOutline(const std::string& aFace, TFontStyles aStyles, float aDeviation,
                                  char32_t aCode);
// The file fontconfig chooses for a face and style ("" when none), for tests and messages.
std::string FontFileOf(const std::string& aFace, TFontStyles aStyles);

class TFontManager;
struct TFontEntry;

// The marker that an entry's glyph lists exist in a rendering context: one value per context,
// 0 while unallocated there.
class TGLVirtualHandle {
  public:
    // aContext: the context's number (TGLFacade::ContextNumber).
    GLuint Handle(std::uint64_t aContext) const;
    // Takes aValue for the context unless it holds one; 0 leaves it unallocated.
    void Allocate(std::uint64_t aContext, GLuint aValue);
    int Tag = 1;

  private:
    std::vector<std::pair<std::uint64_t, GLuint>> FHandles;
};

// For one font, extrusion depth and chord deviation: the glyphs made so far, by character. The
// manager deletes the glyph lists after the entry that owns the dictionary is freed.
class TglDataDictionary {
  public:
    // aContext is the rendering context current now (its facade).
    TglDataDictionary(TGLFacade& aContext, std::string aName, TFontStyles aStyles, float aAllowDerivation,
                      float aExtrusion);
    ~TglDataDictionary() = default;
    TglDataDictionary(const TglDataDictionary&) = delete;
    TglDataDictionary& operator=(const TglDataDictionary&) = delete;

    // Makes sure every character of aText has its glyph: the marker is allocated (with the
    // manager's last list name from before) before the first glyph this call makes; aCurrentBase
    // takes each new list name.
    void UpdateText(std::u32string_view aText, TGLVirtualHandle& aVirtualHandle, GLuint& aCurrentBase);
    bool TryGetValue(char32_t aCode, TGlyphData& aData) const;
    const TGlyphData* Find(char32_t aCode) const;
    std::size_t Count() const { return FMap.size(); }
    TGLFacade* Context() const { return FhContext; }
    // The number of the context the glyph lists were made in.
    std::uint64_t ContextNumber() const { return FContextNumber; }
    // The display lists of the glyphs made so far.
    std::vector<GLuint> ListNames() const;
    const std::string& FontName() const { return FName; }
    TFontStyles Styles() const { return FStyles; }

  private:
    std::string FName;
    TFontStyles FStyles;
    float FAllowDerivation;
    float FExtrusion;
    TGLFacade* FhContext;
    std::uint64_t FContextNumber;
    std::unordered_map<char32_t, TGlyphData> FMap;
};

// A client of the font manager: told through its handler when the entry it holds is gone.
struct TFontManagerMessage {};
class IFontManagerClient {
  public:
    virtual ~IFontManagerClient() = default;
    // The entry the client holds was dropped: it forgets it.
    virtual void DefaultHandler(const TFontManagerMessage& aMessage) = 0;
};

struct TFontEntry {
    std::string Name;
    std::unique_ptr<TGLVirtualHandle> FVirtualHandle;
    TFontStyles Styles = 0;
    float Extrusion = 0;
    std::int32_t RefCount = 0;
    float allowedDeviation = 0;
    std::unique_ptr<TglDataDictionary> glyphMetricsDict;
    std::vector<IFontManagerClient*> FClients;
};
using PFontEntry = TFontEntry*;

class TFontManager {
  public:
    TFontManager() = default;
    // Frees every listed entry, telling its clients.
    ~TFontManager();
    TFontManager(const TFontManager&) = delete;
    TFontManager& operator=(const TFontManager&) = delete;

    // The first entry of this name (letters A to Z in any case), styles, extrusion and deviation
    // (exactly) made in the given rendering context; null when there is none.
    PFontEntry FindFont(const TGLFacade* aContext, const std::string& AName, TFontStyles FStyles,
                        float FExtrusion, float FAllowedDeviation) const;
    // The entry of this font in the context, with glyphs for every character of AText and the
    // client registered; made when there is none.
    PFontEntry GetFontBase(TGLFacade& aContext, const std::string& AName, std::u32string_view AText,
                           TFontStyles FStyles, float FExtrusion, float allowedDeviation,
                           IFontManagerClient* client);
    // Glyphs for characters of AText the entry lacks.
    void UpdateEntryText(PFontEntry entry, std::u32string_view AText);
    // Returns one request; the client is told and unregistered; the last one frees the entry and
    // tells every client still listed. Null changes nothing.
    void Release(PFontEntry entry, IFontManagerClient* client);
    // Forgets the listed entries without freeing them: their holders keep using them and free
    // them with their last Release; later requests make new entries.
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    PFontEntry Items(int aIndex) const { return FList[static_cast<std::size_t>(aIndex)]; }
    GLuint CurrentBase() const { return FCurrentBase; }

  private:
    std::vector<PFontEntry> FList;
    // Every entry not yet freed, listed or forgotten by Clear; an entry goes with its last
    // Release or with the manager.
    std::vector<std::unique_ptr<TFontEntry>> FEntries;
    // Glyph lists of freed entries, deleted by the next request in their context (a context
    // that is drawing is alive; the manager may outlive a view).
    std::vector<std::pair<std::uint64_t, GLuint>> FPendingDeletes;
    GLuint FCurrentBase = 0;
};

// True when the entry exists and its marker holds a value in the context.
bool FontEntryUsable(PFontEntry aEntry, const TGLFacade* aContext);

// The characters of a UTF-8 text.
std::u32string CodePointsOf(std::string_view aText);

}  // namespace pzw
