// The drawing generator: turns one position into CAD entities, one layer of one view at a time,
// through the record of drawing functions. One class per member type; Make picks it. The
// generator keeps nothing between calls but whether it draws the result or the design inputs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/point3d.h"
#include "graphics/draw_functions.h"
#include "parameter/core/domain_enums.h"
#include "units/quantities.h"

namespace pzw {

class TAnkerschiene;
class TAussparung;
class TCAD_Document;
class TCustomSchienenstrangList;
class TGittertraeger;
class TPZWPosition;

// Where the text beside a chain stands: the chain from aP1 to aP2, its dimension line offset by
// aOffset in aDirection (at right angles to the chain), aAt the text's place beside the line's
// middle as the chain gave it, the text aTextHeight high along the chain. The text stays there
// where it fits between the chain's ticks; else it goes beyond the tick at aP1's end (aBeyondP1)
// or at aP2's, and the dimension line runs on to it.
// How a chain's text stands: beside the middle of its dimension line, beyond the tick at its P1
// or P2 end (the line run on to it); or, where the row beside the line has no room, one text row
// further out, over the middle or beyond an end.
enum TChainTextPlace : std::uint8_t {
    ctpBeside,
    ctpBeyondP1,
    ctpBeyondP2,
    ctpOuter,
    ctpOuterBeyondP1,
    ctpOuterBeyondP2
};

// A chain of a row (chains whose dimension lines lie on one line) along that line, from its P1
// end at From to its P2 end at To, and the width of its text along the line.
struct TChainTextSlot {
    double From = 0, To = 0, Width = 0;
};

// The size of a dimension text of that height in the drawing's font as the CAD kernel lays it
// out (its box; the units of the height).
struct TMassTextSize {
    double Width = 0, Height = 0;
};
TMassTextSize MassTextSize(const std::string& aText, double aTextHeight);

// Where the texts of a row stand: beside the middle where the text fits between the chain's ticks
// (their reach along the line at both sides of it); else beyond the tick at the preferred end
// (aPreferP1: P1), then at the other, where that neither meets a tick of the row nor a text placed
// there; else on the row further out, over the middle, then beyond either end, where no text is
// yet. No text leaves aLow to aHigh along the line (beyond them stand the chains of the member's
// edge or of the neighbouring row).
std::vector<TChainTextPlace> PlaceChainRowTexts(const std::vector<TChainTextSlot>& aChains, bool aPreferP1,
                                                double aLow = -1e300, double aHigh = 1e300);

// The text's point for aPlace, from aAt, the point beside the chain's middle that the chain gave
// (its dimension line offset by aOffset in aDirection); the text aTextAlong long along the chain
// and aTextAcross across it. Beyond an end on the row beside the line, the dimension line runs on
// to the text's middle.
TPoint3D ChainTextAt(const TDrawFunctions& DF, const TPoint3D& aP1, const TPoint3D& aP2,
                     const TPoint3D& aDirection, double aOffset, const TPoint3D& aAt, double aTextAlong,
                     double aTextAcross, TChainTextPlace aPlace);

TPoint3D ChainTextBeside(const TDrawFunctions& DF, const TPoint3D& aP1, const TPoint3D& aP2,
                         const TPoint3D& aDirection, double aOffset, const TPoint3D& aAt, double aTextHeight,
                         bool aBeyondP1);

class TCustomAnbauteil {
  public:
    explicit TCustomAnbauteil(bool aIsErgebnisGrafik) : FIsErgebnisGrafik(aIsErgebnisGrafik) {}
    virtual ~TCustomAnbauteil() = default;
    TCustomAnbauteil(const TCustomAnbauteil&) = delete;
    TCustomAnbauteil& operator=(const TCustomAnbauteil&) = delete;

    // The member class of the member position and column type; an unknown member position
    // gives the solid slab on a column.
    static std::unique_ptr<TCustomAnbauteil> Make(TBauteilposition aBauteilposition, TStuetzentyp Stuetzentyp,
                                                  bool aIsErgebnisGrafik);
    bool IsErgebnisGrafik() const { return FIsErgebnisGrafik; }
    // The class name, for callers that tell members apart.
    virtual const char* ClassName() const = 0;

    TNewConstruction NewConstruction;

    // ---- queries (display length unit) ----
    virtual void BuildMassketten_Stuetze(const TPZWPosition& aPosition, const TDrawFunctions& DF, double aZ,
                                         const TAddMasskettePZWFunc& aAddMasskette);
    // Half length of the x system axis in Left and Right; Top and Bottom as aRect holds them.
    virtual TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const;
    // Half length of the y system axis in Top and Bottom; Left and Right as aRect holds them.
    virtual TDblRect GetAussenY(const TPZWPosition& aPosition, TDblRect aRect = {}) const;
    virtual double GetSchnittBreite(const TPZWPosition& aPosition) const;
    virtual TDblRect GetBewehrungLimits(const TPZWPosition& aPosition,
                                        TGrafikAnsichtPZW aGrafikAnsicht) const;
    virtual double GetStuetzenkanteX(const TPZWPosition& aPosition) const;
    virtual double GetStahlpilzHoehe_3D(const TPZWPosition& aPosition) const;
    virtual double GetStahlpilzHoehe_2DSchnitt(const TPZWPosition& aPosition) const;
    virtual double GetSchienenHoehe(const TAnkerschiene& aAnkerschiene,
                                    const TPZWPosition& aPosition) const = 0;

    // ---- perimeters, openings, 3D and section (the member classes add their geometry) ----
    virtual void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildSchnitt_6d(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildAussparungenLinien(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildStuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildAussparungen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildMassketten_Aussparung_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                               const TAussparung& aAussparung,
                                               const TAddMasskettePZWFunc& aAddMasskette) = 0;
    virtual void BuildMassketten_Stuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette);
    virtual void BuildMassketten_Beton_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                          const TAddMasskettePZWFunc& aAddMasskette);
    virtual void BuildAnker_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                               const TAddPZW3DFunc& APZW, const TCustomSchienenstrangList& Stranglist,
                               int DeltaN);
    virtual void BuildSystemachsen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                 const TAddMasskettePZWFunc& aAddMasskette);
    virtual void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                    const TAddMasskettePZWFunc& aAddMasskette,
                                                    bool aHasStahlpilz) = 0;
    virtual void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                      const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) = 0;

    // ---- plan ----
    virtual void BuildEinflussflaeche_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                   TCAD_Document& Document);
    virtual void BuildStuetze_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildAussparungen_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                TCAD_Document& Document);
    virtual void BuildAnker_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TCustomSchienenstrangList& Stranglist, int DeltaN);
    virtual void BuildSystemachsen_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);

    // ---- plan annotation (not virtual) ----
    void BuildHilfslinien_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildBeschriftung_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildBeschriftung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF, double aMinY);
    void BuildMassketten_Stuetze_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                              const TAddMasskettePZWFunc& aAddMasskette);
    void BuildMassketten_Aussparung(const TPZWPosition& aPosition, const TDrawFunctions& DF, double aZ,
                                    const TAussparung& aAussparung,
                                    const TAddMasskettePZWFunc& aAddMasskette);
    void BuildMassketten_Aussparung_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                 const TAussparung& aAussparung,
                                                 const TAddMasskettePZWFunc& aAddMasskette);
    void BuildMassketten_Ergebnis_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                               const TAddMasskettePZWFunc& aAddMasskette);
    void BuildMomentenpfeile_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);

    // ---- steel shear head (result drawing only, the head of the current result) ----
    // Whether the result's head of that type is drawn: a head switched on with a size, webs in
    // both directions, a result with studs required or not, and a sound head result.
    bool IsStahlpilzZeichenbar(const TPZWPosition& aPosition, TVSPType aVSPType) const;
    // The frame, the inner profile lines and the webs in plan (also the steel-head detail plan).
    void BuildStahlpilz_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    // The right-hand channel in the section and the lines from the support axis to it.
    virtual void BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    // The four channels extruded along the sides of the square.
    virtual void BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    // Overall size and web spacings of the head in the result plan.
    void BuildMassketten_Stahlpilz_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                const TAddMasskettePZWFunc& aAddMasskette);
    // The full set of head chains of the steel-head detail plan.
    virtual void BuildMassketten_2DDraufsichtStahlpilz(const TPZWPosition& aPosition,
                                                       const TDrawFunctions& DF,
                                                       const TAddMasskettePZWFunc& aAddMasskette);
    // ---- element slab: the precast plate and the lattice girders (not virtual) ----
    void BuildElementplatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildElementplatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildElementplatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                      TCAD_Document& aCADDocument);
    // One girder body of length width from aPoint3DStart, turned by angle degrees about the
    // vertical; nothing for a null girder. aPosition is not read.
    void DrawGittertraeger(const TPZWPosition* aPosition, const TDrawFunctions& DF,
                           const TGittertraeger* aGittertraeger, const TPoint3D& aPoint3DStart, double width,
                           double angle);
    void BuildMontagegittertraeger_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                const TAddMasskettePZWFunc& aAddMasskette);
    void BuildMontagegittertraeger_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildSchubgittertraeger_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                              const TAddMasskettePZWFunc& aAddMasskette);
    void BuildSchubgittertraeger_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildSchubgittertraegerArea(const TPZWPosition& aPosition, const TDrawFunctions& DF);

    // ---- shared operations ----
    static std::string LengthToStr(bool aWithUnit, double aValue);
    static TProjektKennungType GetProjektKennung(const TPZWPosition& aPosition);
    // Model units per display length unit: 0.1 for millimetres, else 2.54.
    static double GetScale();
    // The rail label of the result drawing ("%d x %s" per rail type, "\P" between lines); empty
    // for the codes outside Europe.
    static std::string GetSchienenText(const TPZWPosition& aPosition);
    // Limits points to the slab edges the column stands at.
    static void ClampToRaender(const TPZWPosition& aPosition, TPointList& aPoints);
    // The catalogue anchor of the rail's anchor type (European or US catalogue by the code);
    // null when the catalogue lacks it.
    static const catalogue::TAnchorDB* FindAnchor(const TPZWPosition& aPosition,
                                                  const TAnkerschiene& aSchiene);
    // Net anchorage length of a bar diameter (display length unit); 0 for other reinforcement.
    static double GetLbdNet(const TPZWPosition& aPosition, double aStabdurchmesser);

    // ---- flexural reinforcement (plan, section, 3D) ----
    virtual void BuildBewehrung_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    virtual void BuildBewehrung_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    // Where a bar of diameter aD at level aY starts in the section (0: at the support axis).
    virtual double GetStabStartX(const TPZWPosition& aPosition, double aD, double aY) const;
    void ZeichneStabbewehrungX_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            double aVersatz, const TLengthValue& aDurchmesser,
                                            const TLengthValue& aAbstand, const TSurfaceValue& aAs,
                                            TEingabeAbstandType aEingabeAbstand, bool aZulage,
                                            const TDblRect& aRect, int aFarbe);
    void ZeichneStabbewehrungY_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            double aVersatz, const TLengthValue& aDurchmesser,
                                            const TLengthValue& aAbstand, const TSurfaceValue& aAs,
                                            TEingabeAbstandType aEingabeAbstand, bool aZulage,
                                            const TDblRect& aRect, int aFarbe);
    static void ZeichneMatte_2DDraufsicht(const TDrawFunctions& DF, const TDblRect& aRect, int aFarbe,
                                          const std::string& aText);
    // One row of bars at level aZ; a is the diameter of the layer below (0: none).
    void ZeichneStabbewehrungX_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                  const std::string& aMaterial, const TDblRect& aRect,
                                  TEingabeAbstandType aEingabeAbstand, double a, double aAbstand,
                                  double aDurchmesser, double aZ);
    void ZeichneStabbewehrungY_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                  const std::string& aMaterial, const TDblRect& aRect,
                                  TEingabeAbstandType aEingabeAbstand, double a, double aAbstand,
                                  double aDurchmesser, double aZ);

    // ---- the punching-load sketch of the load input ----
    void BuildLasteinleitungsflaeche_Durchstanzlast(const TPZWPosition& aPosition, const TDrawFunctions& DF);
    void BuildNachbarStuetze_Durchstanzlast(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            TNachbarStuetzeType aNachbarStuetzeType);
    void BuildNachbarStuetzeMasskette_Durchstanzlast(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                     const TAddMasskettePZWFunc& aAddMasskette,
                                                     TNachbarStuetzeType aNachbarStuetzeType);

    // ---- bars, bends and rails shared by the reinforcement, rail and lattice builders ----
    // A bar in the section plane from aStartX to aEndX, centre level aY, diameter aD.
    static void ZeichneStabX(const TDrawFunctions& DF, bool aDashed, double aStartX, double aY, double aZ,
                             double aD, double aEndX, int aColor);
    // Bar cross-sections walked from aEndX towards aStartX with the step aAbstand.
    static void ZeichneStabQuerschnitte(const TDrawFunctions& DF, bool aDashed, double aStartX, double aY,
                                        double aD, double aAbstand, double aEndX, int aColor);
    // The quarter bend at the bar end P up to the upturned leg.
    static void ZeichneBiegungX(const TPoint3D& P, int aColor, double aD,
                                const TAddRoundArrowFunc& addRoundArrow);
    // The upturned leg of a footing bar ending at P, at most up to the top cover.
    static void ZeichneHakenschenkelX(const TPZWPosition& aPosition, const TDrawFunctions& DF, int aColor,
                                      double aD, const TPoint3D& P);
    // A straight bar body from P (object coordinates of N) along N.
    static void ZeichneStab_3D(const TPoint3D& P, const TPoint3D& N, const std::string& aMaterial,
                               const TDrawFunctions& DF, double aLength, double aD);
    static void ZeichneBiegung_3D(const TPoint3D& P, const TPoint3D& N, const std::string& aMaterial,
                                  const TAddRoundArrowFunc& addRoundArrow, double aD);
    // The upturned leg from P (world) along N, ending at the latest at h - c_o.
    static void ZeichneHakenschenkel_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                        const std::string& aMaterial, double aD, const TPoint3D& N,
                                        const TPoint3D& P);
    static void ZeichneSchiene_2DDraufsicht(const TDrawFunctions& DF, const TPoint3D& P, int aColor,
                                            double aWidth, double aLength, double aAngle);
    // The rail from P (in the object coordinates of N) along N over its length: its cross-section
    // aWidth wide across (object x) and aHeight high (object y, upwards for a level N) extruded by
    // the length; a wire outline and the steel body two percent smaller across.
    static void ZeichneSchiene_3D(const TDrawFunctions& DF, const TPoint3D& P, double aLength, double aWidth,
                                  double aHeight, const TPoint3D& N);
    // One continuous bent bar through the points (world coordinates).
    static void ZeichneStabzug_3D(const TPointList& aPoints, const TDrawFunctions& DF, double aDurchmesser);

  protected:
    void BuildSystemachsen(const TPZWPosition& aPosition, const TDrawFunctions& DF, double aFaktor);
    // The 3D thickness chain "Masskette Beton Plattendicke h" from aZ up by the member's thickness,
    // at a fifth of the concrete's width in from its left, on its front face.
    void BuildDickenkette_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                             const TAddMasskettePZWFunc& aAddMasskette, double aZ) const;
    // A fixed size stated in millimetres, in the display length unit.
    static double Mm(double aMillimetres);
    // Height of the dimension texts of DF times aFaktor, in the display length unit.
    static double TextHeight(const TDrawFunctions& DF, double aFaktor);

    bool FIsErgebnisGrafik;
};

// ---- the member classes ----

class TCustomDeckeAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;
    double GetSchienenHoehe(const TAnkerschiene& aAnkerschiene, const TPZWPosition& aPosition) const override;
    double GetStabStartX(const TPZWPosition& aPosition, double aD, double aY) const override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_6d(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    // The opening's plan chains at the slab's underside.
    void BuildMassketten_Aussparung_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                       const TAussparung& aAussparung,
                                       const TAddMasskettePZWFunc& aAddMasskette) override;
    // The column's plan chains at the slab's underside.
    void BuildMassketten_Stuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                    const TAddMasskettePZWFunc& aAddMasskette) override;
    // The thickness chain at a fifth of the slab's front face.
    void BuildMassketten_Beton_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                  const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette,
                                            bool aHasStahlpilz) override;
    // ---- 3D ----
    void BuildStuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildAussparungen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildAnker_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddPZW3DFunc& APZW,
                       const TCustomSchienenstrangList& Stranglist, int DeltaN) override;

  protected:
    // The thickness, effective depth, cover and embedding chains of the slab section; at a
    // two-sided wall the thickness and d chains both stand right of the section.
    void BuildDeckenBetonKetten_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                          const TAddMasskettePZWFunc& aAddMasskette, bool aZweiseitig);
};

class TMassivDeckeAnbauteil : public TCustomDeckeAnbauteil {
  public:
    using TCustomDeckeAnbauteil::TCustomDeckeAnbauteil;
    const char* ClassName() const override { return "TMassivDeckeAnbauteil"; }
    double GetStuetzenkanteX(const TPZWPosition& aPosition) const override;
    double GetStahlpilzHoehe_3D(const TPZWPosition& aPosition) const override;
    double GetStahlpilzHoehe_2DSchnitt(const TPZWPosition& aPosition) const override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
    // The head and, in a result drawing, its webs standing on the embedding depth.
    void BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
};

class TElementDeckeAnbauteil : public TMassivDeckeAnbauteil {
  public:
    using TMassivDeckeAnbauteil::TMassivDeckeAnbauteil;
    const char* ClassName() const override { return "TElementDeckeAnbauteil"; }
    // The solid slab's chains and the joint width from the column face.
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
};

class TMassivDeckeWandEinseitigAnbauteil : public TCustomDeckeAnbauteil {
  public:
    using TCustomDeckeAnbauteil::TCustomDeckeAnbauteil;
    const char* ClassName() const override { return "TMassivDeckeWandEinseitigAnbauteil"; }
    TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
};

class TMassivDeckeWandZweiseitigAnbauteil : public TCustomDeckeAnbauteil {
  public:
    using TCustomDeckeAnbauteil::TCustomDeckeAnbauteil;
    const char* ClassName() const override { return "TMassivDeckeWandZweiseitigAnbauteil"; }
    TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const override;
    double GetStuetzenkanteX(const TPZWPosition& aPosition) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette,
                                            bool aHasStahlpilz) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
    void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
};

class TCustomFundamentAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;
    double GetSchienenHoehe(const TAnkerschiene& aAnkerschiene, const TPZWPosition& aPosition) const override;
    double GetStabStartX(const TPZWPosition& aPosition, double aD, double aY) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_6d(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Aussparung_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                       const TAussparung& aAussparung,
                                       const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette,
                                            bool aHasStahlpilz) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
    void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
    // ---- 3D: the column on the footing, openings, chains and rails ----
    void BuildStuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildAussparungen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Stuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                    const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildMassketten_Beton_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                  const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildAnker_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddPZW3DFunc& APZW,
                       const TCustomSchienenstrangList& Stranglist, int DeltaN) override;

  protected:
    // How the vertical corner lines of the footing body are drawn.
    enum class TKantenStil { Default, Dashed, DashedAlongWall };
    // The footing body from e to e + h: outlines, corner lines, side faces, top and bottom faces.
    void BuildFundamentKoerper_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                  TKantenStil aKantenStil) const;
};

class TFundamentPlatteAnbauteil : public TCustomFundamentAnbauteil {
  public:
    using TCustomFundamentAnbauteil::TCustomFundamentAnbauteil;
    const char* ClassName() const override { return "TFundamentPlatteAnbauteil"; }
    double GetStahlpilzHoehe_3D(const TPZWPosition& aPosition) const override;
    double GetStahlpilzHoehe_2DSchnitt(const TPZWPosition& aPosition) const override;
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    // The head and, in a result drawing, its webs.
    void BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
};

class TEinzelFundamentAnbauteil : public TCustomFundamentAnbauteil {
  public:
    using TCustomFundamentAnbauteil::TCustomFundamentAnbauteil;
    const char* ClassName() const override { return "TEinzelFundamentAnbauteil"; }
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Stuetze(const TPZWPosition& aPosition, const TDrawFunctions& DF, double aZ,
                                 const TAddMasskettePZWFunc& aAddMasskette) override;
    double GetSchnittBreite(const TPZWPosition& aPosition) const override;
    TDblRect GetBewehrungLimits(const TPZWPosition& aPosition,
                                TGrafikAnsichtPZW aGrafikAnsicht) const override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
};

class TStreifenFundamentAnbauteil : public TCustomFundamentAnbauteil {
  public:
    using TCustomFundamentAnbauteil::TCustomFundamentAnbauteil;
    const char* ClassName() const override { return "TStreifenFundamentAnbauteil"; }
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const override;
    double GetSchnittBreite(const TPZWPosition& aPosition) const override;
    TDblRect GetBewehrungLimits(const TPZWPosition& aPosition,
                                TGrafikAnsichtPZW aGrafikAnsicht) const override;
    double GetStuetzenkanteX(const TPZWPosition& aPosition) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         const TAddMasskettePZWFunc& aAddMasskette) override;
    void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette,
                                            bool aHasStahlpilz) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
    void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
};

class TFundamentPlatteEinseitigAnbauteil : public TCustomFundamentAnbauteil {
  public:
    using TCustomFundamentAnbauteil::TCustomFundamentAnbauteil;
    const char* ClassName() const override { return "TFundamentPlatteEinseitigAnbauteil"; }
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
};

class TFundamentPlatteZweiseitigAnbauteil : public TCustomFundamentAnbauteil {
  public:
    using TCustomFundamentAnbauteil::TCustomFundamentAnbauteil;
    const char* ClassName() const override { return "TFundamentPlatteZweiseitigAnbauteil"; }
    void BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    TDblRect GetAussenX(const TPZWPosition& aPosition, TDblRect aRect = {}) const override;
    double GetStuetzenkanteX(const TPZWPosition& aPosition) const override;
    void BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
    void BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                            const TAddMasskettePZWFunc& aAddMasskette,
                                            bool aHasStahlpilz) override;
    void BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                              const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) override;
    void BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) override;
};

// ---- free routines of the drawing unit ----

// Rotation about the z axis through the origin, counter-clockwise for positive angles.
TPoint3D RotatePointZ(const TPoint3D& aPoint, double aAngleInDeg);
void RotatePointListZ(TPointList& aList, double aAngleInDeg);

// 0: x > 0, y > 0; 1: x <= 0, y > 0; 2: x <= 0, y <= 0; 3: x > 0, y <= 0.
int GetQuadrant(const TPoint3D& P);
// In quadrant Q, at the origin, or on a half-axis bounding Q.
bool IsInQuadrant(const TPoint3D& P, int Q);
// aSet holds quadrant bits (bit q for quadrant q).
bool IsInQuadranten(const TPoint3D& P, std::uint8_t aSet);
bool IsSameQuadrant(const TPoint3D& P1, const TPoint3D& P2);
std::uint8_t GetQuadranten(const TPointList& aList);
double EnsureInRange(double aValue, double aMin, double aMax);
void GetAussparungRangeX(const TPZWPosition& aPosition, const TAussparung& aAussparung, double& aMin,
                         double& aMax);
void GetAussparungRangeY(const TPZWPosition& aPosition, const TAussparung& aAussparung, double& aMin,
                         double& aMax);
double GetHakenlaenge(double x);
double GetBiegerollendurchmesser(double d);
double GetBiegeradius(double r);
// Half the signed projection of B - A onto n; 0 when its absolute value is exactly R.
double HalbeProjektion(const TPoint3D& A, const TPoint3D& B, const TPoint3D& n, double R);
// sqrt(|v|^2 - (2 e)^2) / 2.
double HalbeHoehe(const TPoint3D& v, double e);
// Where a tangent from (c, -t) touches the circle of radius R about the origin: (p, q) and the
// angle arctan(p / q) (radians).
double BerechneTangentenpunkt(double R, double c, double t, double& p, double& q);
// -1, 0 or 1; digit runs compare as numbers, letters without case.
int NaturalCompareText(const std::string& S1, const std::string& S2);

}  // namespace pzw
