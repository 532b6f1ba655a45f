/*
 * Turns the characters of a named font into filled outlines and compiles each into an OpenGL
 * display list. The font manager finds or makes a reference-counted entry, whose dictionary asks a
 * process-wide store for the outline of each character it lacks. The store lets fontconfig pick
 * the file, reads the glyph with FreeType in design units, flattens its curves and tessellates the
 * contours. Outlines are shared by all contexts under one mutex, while display lists belong to a
 * single context. Lists of a released entry are queued and deleted when GetFontBase next runs for
 * that context.
 */
#include "cad/glyph_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "cad/hatch.h"
#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// The largest number of pieces one curve segment is cut into, however fine the deviation.
constexpr int kMaxCurvePieces = 256;

// Folds only A to Z, whatever the locale. The bytes of multi-byte UTF-8 characters pass unchanged,
// so a folded name is still valid as a family name.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The file and face index fontconfig chooses for a family and style, optionally one that holds
// a character; empty when fontconfig has none.
struct TFontFile {
    std::string Path;
    int Index = 0;
};

// Asks for the nearest scalable font. fontconfig usually substitutes another family for one that
// is not installed, so a result does not prove that aFace exists.
TFontFile MatchFont(const std::string& aFace, TFontStyles aStyles, const char32_t* aNeeded) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(aFace.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (aStyles & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (aStyles & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* needed = nullptr;
    if (aNeeded) {
        needed = FcCharSetCreate();
        FcCharSetAddChar(needed, static_cast<FcChar32>(*aNeeded));
        FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    }
    // FcFontMatch expects both substitutions to have run: first the configured rules such as
    // aliases, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    TFontFile file;
    if (match) {
        FcChar8* path = nullptr;
        int index = 0;
        FcCharSet* has = nullptr;
        // The character set in the pattern only steers the choice, so the match itself is checked
        // for the character. Without it the result stays empty, and the caller can fall back to
        // the missing-glyph shape.
        const bool covers = !aNeeded || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                                         FcCharSetHasChar(has, static_cast<FcChar32>(*aNeeded)));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path belongs to the match, so it is copied before the match is destroyed.
            file.Path = reinterpret_cast<const char*>(path);
            file.Index = index;
        }
        FcPatternDestroy(match);
    }
    // The pattern keeps its own reference to the set, so the one created here is released
    // separately.
    if (needed) FcCharSetDestroy(needed);
    FcPatternDestroy(pattern);
    return file;
}

// Collects the flattened contours of one outline in design units.
struct TFlattener {
    double Tolerance;  // design units
    // One list for each MoveTo. A contour may end with a copy of its first point, which
    // MakeOutline removes.
    std::vector<std::vector<std::array<float, 2>>> Contours;
    // The end of the previous segment. FreeType passes only the control and end points, so each
    // callback has to leave its end point here for the next curve.
    FT_Vector Last{};

    // Needs an open contour; FreeType starts every contour with move_to, which adds one.
    void Add(double x, double y) {
        Contours.back().push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Solves the quadratic error formula for the number of pieces. A second difference of 400 with
    // tolerance 1 gives sqrt(400 / 4) = 10. A straight segment gives 0 and is raised to 1, as is a
    // result that is not finite; above the cap, the cap wins over the tolerance.
    int Pieces(double aSecondDifference) const {
        const double n = std::ceil(std::sqrt(aSecondDifference / (4 * Tolerance)));
        return std::clamp(static_cast<int>(std::isfinite(n) ? n : 1), 1, kMaxCurvePieces);
    }

    // The callbacks are static because FreeType takes plain function pointers; the flattener
    // arrives through user. Returning 0 lets the decomposition continue.
    static int MoveTo(const FT_Vector* to, void* user) {
        auto& f = *static_cast<TFlattener*>(user);
        f.Contours.emplace_back();
        f.Add(static_cast<double>(to->x), static_cast<double>(to->y));
        f.Last = *to;
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto& f = *static_cast<TFlattener*>(user);
        f.Add(static_cast<double>(to->x), static_cast<double>(to->y));
        f.Last = *to;
        return 0;
    }
    // A quadratic segment, cut so that no chord departs from the curve by more than the tolerance:
    // the error of n equal pieces is |P0 - 2 P1 + P2| / (4 n^2).
    static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
        auto& f = *static_cast<TFlattener*>(user);
        const double x0 = static_cast<double>(f.Last.x), y0 = static_cast<double>(f.Last.y);
        const double x1 = static_cast<double>(c->x), y1 = static_cast<double>(c->y);
        const double x2 = static_cast<double>(to->x), y2 = static_cast<double>(to->y);
        const int n = f.Pieces(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2));
        // Starts at 1 because the segment's first point was already added by the call before. At i
        // = n, t is 1 and u is 0, so the last point is exactly the end point.
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            f.Add(u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
        }
        f.Last = *to;
        return 0;
    }
    // A cubic segment: the second derivative is at most 6 max(|P0 - 2 P1 + P2|, |P1 - 2 P2 + P3|).
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto& f = *static_cast<TFlattener*>(user);
        const double x0 = static_cast<double>(f.Last.x), y0 = static_cast<double>(f.Last.y);
        const double x1 = static_cast<double>(c1->x), y1 = static_cast<double>(c1->y);
        const double x2 = static_cast<double>(c2->x), y2 = static_cast<double>(c2->y);
        const double x3 = static_cast<double>(to->x), y3 = static_cast<double>(to->y);
        const double d = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                                  std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
        const int n = f.Pieces(1.5 * d);
        // As in ConicTo, the start point is already in the contour and the last step lands on the
        // end point.
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, e = t * t * t;
            f.Add(a * x0 + b * x1 + cc * x2 + e * x3, a * y0 + b * y1 + cc * y2 + e * y3);
        }
        f.Last = *to;
        return 0;
    }
};

// The process's FreeType library and the faces it opened, by file and index. The outlines made
// from them are kept by face, style, deviation and character.
class TOutlineStore {
  public:
    // Built on first use, which the language makes thread-safe, and kept until the process ends.
    // Outline pointers handed out stay valid that long.
    static TOutlineStore& Instance() {
        static TOutlineStore store;
        return store;
    }
    TOutlineStore(const TOutlineStore&) = delete;
    TOutlineStore& operator=(const TOutlineStore&) = delete;

    const TGlyphOutline* Outline(const std::string& aFace, TFontStyles aStyles, float aDeviation,
                                 char32_t aCode) {
        // Held for the whole call, because the maps and the glyph slot of each FreeType face are
        // shared by all callers.
        const std::lock_guard lock(FMutex);
        // The folded name makes "Arial" and "ARIAL" share outlines, and style bits other than bold
        // and italic are dropped because they do not alter the shape. The deviation is compared
        // exactly, so each distinct value gets its own outline.
        const TKey key{LowerAscii(aFace), static_cast<TFontStyles>(aStyles & (fsBold | fsItalic)), aDeviation,
                       aCode};
        if (auto it = FOutlines.find(key); it != FOutlines.end()) return it->second.get();
        FT_Face face = FaceFor(std::get<0>(key), std::get<1>(key), nullptr);
        // Null means that no usable font file was found. No outline is stored then, but FaceFor
        // remembers the failed match.
        if (!face) return nullptr;
        FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(aCode));
        // Index 0 is FreeType's answer for a character the face does not map.
        if (index == 0) {
            // Another face that has the character; else the missing-glyph shape of the face.
            if (FT_Face other = FaceFor(std::get<0>(key), std::get<1>(key), &aCode)) {
                // Asked again of FreeType, since its character map for the face need not agree
                // with fontconfig's coverage. If it has no glyph either, the first face and index
                // 0 remain.
                if (const FT_UInt i = FT_Get_Char_Index(other, static_cast<FT_ULong>(aCode)); i != 0) {
                    face = other;
                    index = i;
                }
            }
        }
        auto outline = MakeOutline(face, index, aDeviation);
        // Taken before the move empties the pointer. The outline itself stays at the same address,
        // and nothing removes it from the map.
        const TGlyphOutline* result = outline.get();
        FOutlines.emplace(key, std::move(outline));
        return result;
    }

    // Asks fontconfig afresh each time and touches none of the cached maps, so it needs no lock.
    // The result is empty when there is no match.
    std::string FileOf(const std::string& aFace, TFontStyles aStyles) {
        return MatchFont(aFace, aStyles, nullptr).Path;
    }

  private:
    using TKey = std::tuple<std::string, TFontStyles, float, char32_t>;

    TOutlineStore() {
        // After a failure the null library makes FaceFor return null, so every outline request
        // yields null instead of throwing.
        if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
    }
    ~TOutlineStore() {
        // The faces go first, because closing the library would free them too. Null entries mark
        // files that could not be used.
        for (auto& [file, face] : FFaces)
            if (face) FT_Done_Face(face);
        if (FLibrary) FT_Done_FreeType(FLibrary);
    }

    // The face fontconfig names for the family and style (one that holds *aNeeded when given).
    FT_Face FaceFor(const std::string& aFace, TFontStyles aStyles, const char32_t* aNeeded) {
        if (!FLibrary) return nullptr;
        // 0xFFFFFFFF stands for "no character asked for". It lies beyond the last Unicode code
        // point, 0x10FFFF, so it cannot collide with a real request.
        const auto matchKey = std::make_tuple(aFace, aStyles, aNeeded ? *aNeeded : char32_t{0xFFFFFFFF});
        auto found = FMatches.find(matchKey);
        if (found == FMatches.end())
            found = FMatches.emplace(matchKey, MatchFont(aFace, aStyles, aNeeded)).first;
        const TFontFile& file = found->second;
        if (file.Path.empty()) return nullptr;
        // Several names can resolve to the same file, so the face is looked up by file and index
        // and opened once.
        const auto fileKey = std::make_pair(file.Path, file.Index);
        if (auto it = FFaces.find(fileKey); it != FFaces.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(FLibrary, file.Path.c_str(), file.Index, &face) != 0 || !FT_IS_SCALABLE(face)) {
            // A face can open and still hold only bitmaps; it is closed here, as it has no outline
            // to offer.
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
        // A null face is stored as well, so a file that failed is not opened again for each
        // character.
        FFaces.emplace(fileKey, face);
        return face;
    }

    // Never returns null: a glyph that cannot be loaded gives an outline with default metrics and
    // no triangles. All results are in units of one em, and aDeviation is a fraction of the em, so
    // 0.001 in a font of 2048 units allows 2.048 units.
    static std::unique_ptr<TGlyphOutline> MakeOutline(FT_Face aFace, FT_UInt aIndex, float aDeviation) {
        auto outline = std::make_unique<TGlyphOutline>();
        // FT_LOAD_NO_SCALE leaves coordinates and advance in design units, which is why no size is
        // set and everything below is divided by em.
        if (FT_Load_Glyph(aFace, aIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            aFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return outline;
        // The fallback keeps the divisions valid for a face that states no em size.
        const double em = aFace->units_per_EM > 0 ? aFace->units_per_EM : 2048;
        const FT_GlyphSlot slot = aFace->glyph;
        // The descender is normally negative, so the difference is the full cell height. With an
        // em of 2048, an ascender of 1900 and a descender of -500 the factor is 2048 / 2400, about
        // 0.853.
        if (const double cell = static_cast<double>(aFace->ascender - aFace->descender); cell > 0)
            outline->EmPerCell = static_cast<float>(em / cell);
        TGlyphMetricsFloat& m = outline->Metrics;
        m.gmfCellIncX = static_cast<float>(static_cast<double>(slot->advance.x) / em);
        m.gmfCellIncY = 0;
        FT_BBox box{};
        // The control box also encloses the off-curve points, so it can be larger than the visible
        // shape.
        FT_Outline_Get_CBox(&slot->outline, &box);
        // A blank such as the space has no points and keeps its default box, but it still has the
        // advance set above.
        if (slot->outline.n_points > 0) {
            m.gmfBlackBoxX = static_cast<float>(static_cast<double>(box.xMax - box.xMin) / em);
            m.gmfBlackBoxY = static_cast<float>(static_cast<double>(box.yMax - box.yMin) / em);
            m.gmfptGlyphOrigin.x = static_cast<float>(static_cast<double>(box.xMin) / em);
            // The origin is the upper left corner of the box, hence yMax with xMin.
            m.gmfptGlyphOrigin.y = static_cast<float>(static_cast<double>(box.yMax) / em);
        }
        // Deviation 0 flattens to one design unit.
        TFlattener flat{aDeviation > 0 ? aDeviation * em : 1.0, {}, {}};
        // Zeroed so that shift and delta stay 0 and FreeType passes the coordinates on unchanged.
        FT_Outline_Funcs funcs{};
        funcs.move_to = &TFlattener::MoveTo;
        funcs.line_to = &TFlattener::LineTo;
        funcs.conic_to = &TFlattener::ConicTo;
        funcs.cubic_to = &TFlattener::CubicTo;
        FT_Outline_Decompose(&slot->outline, &funcs, &flat);
        TKonturlistcollection contours;
        for (auto& c : flat.Contours) {
            // The closing point repeats the first; the tessellator closes the contour itself.
            if (c.size() > 1 && c.front() == c.back()) c.pop_back();
            // Fewer than three points enclose no area.
            if (c.size() < 3) continue;
            TPointList& list = contours.NewItem();
            // The same points are kept twice: in double for the tessellator, and in float for the
            // side walls CompileGlyph draws along the contours.
            std::vector<std::array<float, 2>> scaled;
            scaled.reserve(c.size());
            for (const auto& p : c) {
                const double x = p[0] / em, y = p[1] / em;
                list.push_back(TPoint3D{x, y, 0});
                scaled.push_back({static_cast<float>(x), static_cast<float>(y)});
            }
            outline->Contours.push_back(std::move(scaled));
        }
        // The tessellator may answer with separate triangles, fans or strips. All are unrolled
        // into one triangle list, so that CompileGlyph can draw the face in a single block and
        // walk it in threes for the back.
        for (const TTessPrimitive& prim : TessellateContours(contours, 1)) {
            const auto& v = prim.Vertices;
            auto tri = [&](std::size_t a, std::size_t b, std::size_t c) {
                for (std::size_t k : {a, b, c}) outline->Triangles.push_back({v[k][0], v[k][1]});
            };
            if (prim.Mode == GL_TRIANGLES) {
                for (std::size_t i = 0; i + 2 < v.size(); i += 3) tri(i, i + 1, i + 2);
            } else if (prim.Mode == GL_TRIANGLE_FAN) {
                // A fan of five vertices gives (0,1,2), (0,2,3) and (0,3,4).
                for (std::size_t i = 1; i + 1 < v.size(); ++i) tri(0, i, i + 1);
            } else if (prim.Mode == GL_TRIANGLE_STRIP) {
                // Every second triangle of a strip runs the other way round, so its first two
                // vertices are swapped to keep one winding: vertices 0 to 3 give (0,1,2) and
                // (2,1,3). Writing i + 2 < size avoids the unsigned wrap of size - 2 on a short
                // list.
                for (std::size_t i = 0; i + 2 < v.size(); ++i)
                    if (i % 2 == 0)
                        tri(i, i + 1, i + 2);
                    else
                        tri(i + 1, i, i + 2);
            }
        }
        return outline;
    }

    // Guards the members below. Only Outline takes it; FaceFor and MakeOutline rely on being
    // called with it held.
    std::mutex FMutex;
    FT_Library FLibrary = nullptr;
    // Keeps empty results too, so fontconfig is asked once for each name, style and character.
    std::map<std::tuple<std::string, TFontStyles, char32_t>, TFontFile> FMatches;
    std::map<std::pair<std::string, int>, FT_Face> FFaces;
    // Only grows; callers hold plain pointers to these outlines, so removing one would leave them
    // dangling.
    std::map<TKey, std::unique_ptr<TGlyphOutline>> FOutlines;
};

// The display list of one glyph: the filled outline (front face up, with the back face and the
// sides when extruded), then the advance.
void CompileGlyph(TGLFacade& gl, GLuint aList, const TGlyphOutline& aOutline, float aExtrusion) {
    // GL_COMPILE records the commands without drawing. The list number must already be reserved in
    // this context, as UpdateText does with GenLists.
    gl.NewList(aList, GL_COMPILE);
    if (!aOutline.Triangles.empty()) {
        gl.Begin(GL_TRIANGLES);
        gl.Normal3d(0, 0, 1);
        for (const auto& p : aOutline.Triangles) gl.Vertex3d(p[0], p[1], 0);
        gl.End();
        if (aExtrusion != 0) {
            // The front face lies at z = 0 and the extrusion goes backwards, so an extrusion of
            // 0.2 puts the back at -0.2.
            const double z = -static_cast<double>(aExtrusion);
            gl.Begin(GL_TRIANGLES);
            gl.Normal3d(0, 0, -1);
            // Taking the vertices in the order 0, 2, 1 reverses the winding, so the back triangles
            // face away from the front as their normal says.
            for (std::size_t i = 0; i + 2 < aOutline.Triangles.size(); i += 3)
                for (std::size_t k : {i, i + 2, i + 1})
                    gl.Vertex3d(aOutline.Triangles[k][0], aOutline.Triangles[k][1], z);
            gl.End();
            for (const auto& contour : aOutline.Contours) {
                gl.Begin(GL_QUAD_STRIP);
                // Runs one step past the last point, and the modulo brings it back to the first,
                // so the wall closes: four points emit five pairs of vertices.
                for (std::size_t i = 0; i <= contour.size(); ++i) {
                    const auto& p = contour[i % contour.size()];
                    const auto& q = contour[(i + 1) % contour.size()];
                    gl.Normal3d(q[1] - p[1], p[0] - q[0], 0);
                    gl.Vertex3d(p[0], p[1], 0);
                    gl.Vertex3d(p[0], p[1], z);
                }
                gl.End();
            }
        }
    }
    // OpenGL reads matrices column by column, so the last four numbers hold the translation. A
    // blank glyph's list consists of this advance alone.
    const float advance[16] = {
        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, aOutline.Metrics.gmfCellIncX, aOutline.Metrics.gmfCellIncY, 0, 1};
    // Stays in effect after the list has run, which puts the next glyph's list beside this one. A
    // caller that needs its old matrix has to save it first.
    gl.MultMatrixf(advance);
    gl.EndList();
}

}  // namespace

// The store owns the result, so callers must not delete it. Null means that no font file could be
// used.
const TGlyphOutline* GlyphOutline(const std::string& aFace, TFontStyles aStyles, float aDeviation,
                                  char32_t aCode) {
    return TOutlineStore::Instance().Outline(aFace, aStyles, aDeviation, aCode);
}

std::string FontFileOf(const std::string& aFace, TFontStyles aStyles) {
    return TOutlineStore::Instance().FileOf(aFace, aStyles);
}

std::u32string CodePointsOf(std::string_view aText) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is enough room.
    out.reserve(aText.size());
    // NextCodePoint moves i forward itself, which is why the loop has no step of its own.
    for (std::size_t i = 0; i < aText.size();) out.push_back(NextCodePoint(aText, i));
    return out;
}

// ---- marker ----

GLuint TGLVirtualHandle::Handle(std::uint64_t aContext) const {
    for (const auto& [context, value] : FHandles)
        if (context == aContext) return value;
    // OpenGL never gives out 0 as a list name, so 0 can mean "nothing stored for this context".
    return 0;
}

// The first nonzero value for a context stays; 0 and later values are ignored.
void TGLVirtualHandle::Allocate(std::uint64_t aContext, GLuint aValue) {
    if (aValue == 0 || Handle(aContext) != 0) return;
    FHandles.emplace_back(aContext, aValue);
}

// ---- dictionary ----

TglDataDictionary::TglDataDictionary(TGLFacade& aContext, std::string aName, TFontStyles aStyles,
                                     float aAllowDerivation, float aExtrusion)
    : FName(std::move(aName)),
      FStyles(aStyles),
      FAllowDerivation(aAllowDerivation),
      FExtrusion(aExtrusion),
      FhContext(&aContext),
      FContextNumber(aContext.ContextNumber()) {}

// Each character has a list of its own, not one contiguous range, so the names have to be
// collected singly. Release queues them for deletion.
std::vector<GLuint> TglDataDictionary::ListNames() const {
    std::vector<GLuint> names;
    names.reserve(FMap.size());
    for (const auto& [code, data] : FMap) names.push_back(data.Base);
    return names;
}

// Compiles a list for each character not yet in the map. It works through the borrowed FhContext,
// which must still exist and be in use. If it throws partway, the characters already done stay in
// the map.
void TglDataDictionary::UpdateText(std::u32string_view aText, TGLVirtualHandle& aVirtualHandle,
                                   GLuint& aCurrentBase) {
    bool first = true;
    for (const char32_t code : aText) {
        // Also catches repeats within the text, since each new character is stored before the next
        // is looked at: "aab" compiles two lists.
        if (FMap.count(code)) continue;
        if (first) {
            aVirtualHandle.Allocate(FContextNumber, aCurrentBase);
            first = false;
        }
        // Sought before GenLists, so a missing font uses up no list name.
        const TGlyphOutline* outline = GlyphOutline(FName, FStyles, FAllowDerivation, code);
        if (!outline)
            throw TFontManagerError("FontManager: font creation failed \r\nno font file for " + FName);
        const GLuint list = FhContext->GenLists(1);
        if (list == 0) throw TFontManagerError("FontManager: no more display lists available");
        aCurrentBase = list;
        CompileGlyph(*FhContext, list, *outline, FExtrusion);
        FMap.emplace(code, TGlyphData{list, outline->Metrics});
    }
}

// Copies the data out, and leaves aData untouched when the character has not been compiled.
bool TglDataDictionary::TryGetValue(char32_t aCode, TGlyphData& aData) const {
    const auto it = FMap.find(aCode);
    if (it == FMap.end()) return false;
    aData = it->second;
    return true;
}

// Points into the map, so the result must not be kept beyond the life of the dictionary.
const TGlyphData* TglDataDictionary::Find(char32_t aCode) const {
    const auto it = FMap.find(aCode);
    return it == FMap.end() ? nullptr : &it->second;
}

// ---- manager ----

bool FontEntryUsable(PFontEntry aEntry, const TGLFacade* aContext) {
    return aEntry && aContext && aEntry->FVirtualHandle->Handle(aContext->ContextNumber()) != 0;
}

TFontManager::~TFontManager() {
    // Goes through the owning FEntries, not FList, so clients of entries that Clear took off the
    // list are told as well. Every client still registered must be alive at this point.
    for (const auto& entry : FEntries)
        for (IFontManagerClient* client : entry->FClients) client->DefaultHandler(TFontManagerMessage{});
}

// Names match regardless of ASCII case, while extrusion and deviation must be exactly equal. The
// context counts because display lists of one context are not assumed to exist in another; a null
// context matches nothing.
PFontEntry TFontManager::FindFont(const TGLFacade* aContext, const std::string& AName, TFontStyles FStyles,
                                  float FExtrusion, float FAllowedDeviation) const {
    const std::string name = LowerAscii(AName);
    for (PFontEntry entry : FList)
        if (LowerAscii(entry->Name) == name && entry->Styles == FStyles && entry->Extrusion == FExtrusion &&
            entry->allowedDeviation == FAllowedDeviation && aContext &&
            entry->glyphMetricsDict->ContextNumber() == aContext->ContextNumber())
            return entry;
    return nullptr;
}

// Every call adds a reference, even for a client that is already registered, and so needs its own
// Release. The client is listed only once.
PFontEntry TFontManager::GetFontBase(TGLFacade& aContext, const std::string& AName, std::u32string_view AText,
                                     TFontStyles FStyles, float FExtrusion, float allowedDeviation,
                                     IFontManagerClient* client) {
    // The lists of entries freed before are deleted now that their context is in use.
    std::erase_if(FPendingDeletes, [&](const std::pair<std::uint64_t, GLuint>& p) {
        // Lists of other contexts stay queued until a call arrives with theirs.
        if (p.first != aContext.ContextNumber()) return false;
        aContext.DeleteLists(p.second, 1);
        return true;
    });
    PFontEntry entry = FindFont(&aContext, AName, FStyles, FExtrusion, allowedDeviation);
    if (entry) {
        ++entry->RefCount;
        if (client &&
            std::find(entry->FClients.begin(), entry->FClients.end(), client) == entry->FClients.end())
            entry->FClients.push_back(client);
    } else {
        auto made = std::make_unique<TFontEntry>();
        made->Name = AName;
        made->FVirtualHandle = std::make_unique<TGLVirtualHandle>();
        made->Styles = FStyles;
        made->Extrusion = FExtrusion;
        made->RefCount = 1;
        made->allowedDeviation = allowedDeviation;
        made->glyphMetricsDict =
            std::make_unique<TglDataDictionary>(aContext, AName, FStyles, allowedDeviation, FExtrusion);
        if (client) made->FClients.push_back(client);
        // Taken before ownership moves into FEntries. FList holds plain pointers and is the list
        // FindFont searches.
        entry = made.get();
        FEntries.push_back(std::move(made));
        FList.push_back(entry);
    }
    // Runs for found and new entries alike, as a shared entry may lack characters of this text.
    entry->glyphMetricsDict->UpdateText(AText, *entry->FVirtualHandle, FCurrentBase);
    return entry;
}

// Adds characters to an entry the caller already holds; the reference count does not change.
void TFontManager::UpdateEntryText(PFontEntry entry, std::u32string_view AText) {
    if (entry) entry->glyphMetricsDict->UpdateText(AText, *entry->FVirtualHandle, FCurrentBase);
}

// Gives back one reference and tells the releasing client. The last one also tells the remaining
// clients, queues the display lists and destroys the entry, after which the pointer is invalid.
void TFontManager::Release(PFontEntry entry, IFontManagerClient* client) {
    if (!entry) return;
    --entry->RefCount;
    if (client) {
        client->DefaultHandler(TFontManagerMessage{});
        std::erase(entry->FClients, client);
    }
    if (entry->RefCount > 0) return;
    // A copy, so that a handler that alters the entry's client list cannot upset the loop.
    const std::vector<IFontManagerClient*> others = entry->FClients;
    for (IFontManagerClient* other : others) other->DefaultHandler(TFontManagerMessage{});
    // The entry's context may not be in use now, so the lists are only queued here. This has to
    // happen before the entry, which holds their names, is destroyed.
    for (const GLuint name : entry->glyphMetricsDict->ListNames())
        FPendingDeletes.emplace_back(entry->glyphMetricsDict->ContextNumber(), name);
    std::erase(FList, entry);
    // Destroys the entry, so it comes last.
    std::erase_if(FEntries, [entry](const std::unique_ptr<TFontEntry>& e) { return e.get() == entry; });
}

// Only hides the entries from FindFont. FEntries still owns them, so pointers held by callers stay
// valid and can be released, while the next GetFontBase makes a new entry.
void TFontManager::Clear() {
    FList.clear();
}

}  // namespace pzw
