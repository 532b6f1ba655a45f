// One design position: a support with its slab, loads, flexural reinforcement, openings, steel
// head, element-slab data, settings, the results of both code families and the plausibility
// messages. The position holds the column, slab, load and reinforcement classes of its design
// code and carries their values over when the code changes; its byte form is how it crosses
// into the calculation libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stahlpilz_info.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "persist/persist_types.h"

namespace pzw {

class TPZWPosition : public TCustomParameter {
    PZW_PERSIST_CLASS(TPZWPosition)
  public:
    // The classes of aBemessungsvorschrift (none for a value outside the codes), not initialised.
    explicit TPZWPosition(TBemessungsvorschriftPZW aBemessungsvorschrift = bvSIA);
    ~TPZWPosition() override;
    TPZWPosition(const TPZWPosition&) = delete;
    TPZWPosition& operator=(const TPZWPosition&) = delete;

    // The defaults of the position's design code.
    void Initialize() override;
    // Copies every value of aSource; the classes stay, so the target is made with the source's
    // code first. The selection mark is not copied.
    void Assign(const TPZWPosition& aSource);
    // Recreates column, slab, load and reinforcement for the current code and carries the
    // values of the old objects over.
    void CreateClasses();
    // Stores the previous code, switches the display units and, when the code changes,
    // recreates the classes, re-initialises the inputs for the new code and rebuilds the
    // perimeters.
    void SetBemessungsvorschrift(TBemessungsvorschriftPZW aValue);
    // The same without rebuilding the perimeters, for a caller whose change path rebuilds them
    // once per delivered item; true when the code changed.
    bool SwitchBemessungsvorschrift(TBemessungsvorschriftPZW aValue);
    TBemessungsvorschriftPZW Bemessungsvorschrift() const { return FBemessungsvorschrift; }
    TBemessungsvorschriftPZW BemessungsvorschriftAlt() const { return FBemessungsvorschriftAlt; }
    // The global display units of the design code (metric, or US customary with the "kip"
    // suffixes); nothing for a value outside the codes.
    void UpdateUnitSystem() const;

    bool IsBemessungsvorschriftEU() const { return FBemessungsvorschrift <= bvEC2_Z_90_9_901; }
    // The rail arrangement the design code lays out for this column: the stored one where the
    // code has it, else the code's own. The European and Swiss codes lay rails radially or
    // half-orthogonally (a continuous wall also in the wall's arrangement), never orthogonally as
    // the North American codes do; the North American codes lay theirs whatever is stored.
    TLeistenanordnung LayableLeistenanordnung() const;
    bool IsBemessungsvorschriftUS() const { return IsUSCode(FBemessungsvorschrift); }
    bool IsBemessungsvorschriftACI() const {
        return FBemessungsvorschrift == bvACI318_11_US || FBemessungsvorschrift == bvACI318_11_SI;
    }
    bool IsBemessungsvorschriftCSA() const {
        return FBemessungsvorschrift == bvCSAA23_3_04_US || FBemessungsvorschrift == bvCSAA23_3_04_SI;
    }
    bool IsBemessungsvorschriftUS_US() const { return IsUSCustomaryCode(FBemessungsvorschrift); }
    bool IsBemessungsvorschriftUS_SI() const {
        return FBemessungsvorschrift == bvACI318_11_SI || FBemessungsvorschrift == bvCSAA23_3_04_SI;
    }
    bool IsBemessungsvorschriftETA() const { return IsEC2Code(FBemessungsvorschrift); }
    bool IsBemessungsvorschriftETA_Z_90_9_901() const { return FBemessungsvorschrift == bvEC2_Z_90_9_901; }
    bool IsBemessungsvorschriftSIA262() const { return IsSIACode(FBemessungsvorschrift); }
    bool IsBemessungsvorschriftSIA262_2003() const { return IsSIA2003Code(FBemessungsvorschrift); }
    bool IsBemessungsvorschriftSIA262_2013() const { return IsSIA2013Code(FBemessungsvorschrift); }

    // The current result of the list of the code family (European list for the European and
    // Swiss codes, else the US list); null without one.
    const TCustomResult* CurrentResult() const;
    bool IsBerechnet() const;
    bool IsPrintableLong() const;
    bool IsPrintableShort() const;
    bool IsStahlpilzVorhanden() const;
    TStahlpilzInfo GetStahlPilzInfo() const;
    bool CanStahlpilz() const;
    // Rebuilds the column's design section, section at 6d and custom section for the design
    // code and cuts them at the slab openings. Only the European and Swiss codes use the
    // steel-head info; nothing happens while no builder is registered for the code.
    void CalcSchnitte(const TStahlpilzInfo& aStahlPilzInfo);
    // The control perimeters rebuilt for the inputs as they are, with the steel head of the
    // current result: what every window and report uses after an edit.
    void RebuildSchnitte();
    // How often this position built its perimeters (CalcSchnitte, from any caller) and was
    // initialised anew (ReinitPosition): not stored; the change path is checked with it.
    struct TRebuildCounts {
        int Schnitte = 0;
        int Reinit = 0;
    };
    const TRebuildCounts& RebuildCounts() const { return fRebuildCounts; }
    // Rails of the type (exact comparison) in the current European result; 0 without one.
    int GetAnzahlSchienen(const std::string& aTyp) const;

    // ---- outlines and extents (display length unit, support centre at the origin) ----
    // The column outline as drawn: its own outline, or for a wall end and a wall corner the
    // wall drawn out to the slab extents (open point lists).
    void GetStuetzeDrawingPoints(TPoint3DList* aPoints) const;
    TDblRect GetStuetzeLimits() const;
    // The slab outline of the view; empty for the steel-head plan and the reinforcement view.
    void GetBetonDrawingPoints(TPoint3DList* aPoints, TGrafikAnsichtPZW aGrafikAnsicht) const;
    // The four slab corners of the plan and 3D views; empty for the others.
    void GetBetonEckenPoints(TPoint3DList* aEckenList, TGrafikAnsichtPZW aGrafikAnsicht) const;
    TDblRect GetBetonLimits() const;
    // How far the drawn slab reaches from the support centre on each side (non-negative): the
    // drawing size, widened for the first standard rail string of a calculated result and for
    // the anchorage of the flexural bars.
    TDblRect GetMaxBetonXY(const TStahlpilzInfo& aStahlPilzInfo) const;
    // Largest over smallest span to the neighbouring columns on the sides without a slab edge.
    double GetSeitenverhaeltnis() const;
    double GetSeitenverhaeltnisFundamentueberstaende() const;
    bool IsAussparungInStuetze(const TAussparung& aAussparung) const;
    bool IsAussparungenInStuetze() const;
    // Whether the opening overlaps a plan outline of the result's steel head (flanges, then
    // the webs in x and y); false without a present head.
    bool IsAussparungInStahlpilz(const TAussparung& aAussparung,
                                 const TCustomStahlpilzResult* aStahlPilzResult) const;
    // The lowest steel-head height offered, in mm.
    static double GetMinStahlPilzHoehe() { return 100; }
    // The highest steel-head height (mm) that fits into the slab below the top cover, the
    // embedment, both mesh bars and the bars in x and y (the largest entered, else the usual
    // diameter for the slab thickness: 16, 20 or 26 mm up to 250 mm, 400 mm and above). Steel
    // heads exist only under the Eurocode and SIA 262:2013 codes: 0 for every other code.
    double GetMaxStahlPilzHoehe() const;

    // ---- reinforcement zones and bar spacings ----
    // Support-strip widths b_s,x and b_s,y of SIA 262:2013, limited at slab edges. Loads
    // without their own b_s0 (every load but the SIA 262:2013 one) take b_s0 as that load
    // would with r_s = 0.22 times the largest span of each direction.
    double Getbsx() const;
    double Getbsy() const;
    // Spacing in mm for a count per metre (which must be positive).
    static double GetBewehrungAbstandX_Anzahl_m(double aAnzahl) { return 1000 / aAnzahl; }
    static double GetBewehrungAbstandY_Anzahl_m(double aAnzahl) { return 1000 / aAnzahl; }
    // The band half-widths (lx1 left, lx2 right; ly1 bottom, ly2 top) for a count per metre,
    // and the spacing 1000 / aAnzahl (1000 for at most one bar). Codes that set no band keep
    // the half-widths passed in, before the edge limit.
    double GetBewehrungAbstandX_Anzahl_m(double aAnzahl, const TStahlpilzInfo& aStahlPilzInfo, double& lx1,
                                         double& lx2) const;
    double GetBewehrungAbstandY_Anzahl_m(double aAnzahl, const TStahlpilzInfo& aStahlPilzInfo, double& ly1,
                                         double& ly2) const;
    // The spacing of a total count over the support strip: 0 for at most one bar, else
    // Floor((|l1| + |l2|) / (aAnzahl - 1)).
    double GetBewehrungAbstandX_Anzahl_ges(double aAnzahl) const;
    double GetBewehrungAbstandY_Anzahl_ges(double aAnzahl) const;
    double GetBewehrungAbstandX_Anzahl_ges(double aAnzahl, double& lx1, double& lx2) const;
    double GetBewehrungAbstandY_Anzahl_ges(double aAnzahl, double& ly1, double& ly2) const;
    // The flange area of the strengthened flexural reinforcement (signed coordinates).
    TDblRect GetGurtbereich(const TStahlpilzInfo& aStahlPilzInfo) const;
    // The flange area extended by the net anchorage length of bars of aStabdurchmesser; the
    // zero rectangle for other than European reinforcement and slab.
    TDblRect GetGurtbereichPlusLbdnet(double aStabdurchmesser, const TStahlpilzInfo& aStahlPilzInfo) const;
    TDblRect GetRect_Grundbewehrung() const;
    // The shear lattice girders of an element slab: about the column by the girder
    // orientation, out to the element-slab result's r3 (700 without one) plus the girder or
    // diagonal spacing; a side at a slab edge takes the basic reinforcement's bound.
    TDblRect GetRect_Schubbewehrung() const;
    // The additional reinforcement in x and y, widened outward to multiples of 10.
    TDblRect GetRect_ZulagebewehrungX(double aStabDurchmesser, const TStahlpilzInfo& aStahlPilzInfo) const;
    TDblRect GetRect_ZulagebewehrungY(double aStabDurchmesser, const TStahlpilzInfo& aStahlPilzInfo) const;
    double GetEffektiveVerlegebreiteX(const TStahlpilzInfo& aStahlPilzInfo) const;
    double GetEffektiveVerlegebreiteY(const TStahlpilzInfo& aStahlPilzInfo) const;

    // ---- input maintenance ----
    // Re-initialises the inputs after a code change (new code in Bemessungsvorschrift, the old
    // one in BemessungsvorschriftAlt).
    void ReinitPosition();
    // Normalises a European or Swiss position after input changes (nothing for ACI and CSA):
    // a steel head the support cannot take is unchosen, a chosen SIA 262:2013 head is sized
    // anew for the load, an element slab has no embedment,
    // the shear-girder spacing is at most min(2 h, 750 mm), a head on the plate has no flat
    // plate, and a strip footing's soil pressures follow its loads.
    void UpdatePosition();
    // The span at a side with a slab edge: 2 RandA + A (left, right) or 2 RandB + B (top,
    // bottom); the default span at a side without one. An SIA 262:2013 load takes its r_s of
    // the direction again (0.22 times the larger span).
    void InitSpannweiteLinks();
    void InitSpannweiteRechts();
    void InitSpannweiteOben();
    void InitSpannweiteUnten();
    // The spans of the sides at which the column has a slab edge (left, right, top, bottom).
    void InitSpannweiten();
    // The depth of the centre of the flexural reinforcement below its slab face (the top face
    // for slabs, the bottom face for foundations): the cover plus half of the bars in x and y,
    // with the mesh bars of aProjektKennung's tables for European reinforcement.
    double CalcNutzhoeheFromReinforcement(TProjektKennungType aProjektKennung) const;
    // The European reinforcement's areas per metre of the mesh (of aProjektKennung's tables,
    // also while the mesh is switched off) and of both bar layers, their totals and the
    // reinforcement ratios for the effective depths. Nothing for other reinforcement.
    void SetBewehrungsgradFromReinforcement(TProjektKennungType aProjektKennung);
    // The slab's anchor length, rounded as the settings say, to every European result.
    void UpdateAnchorLength();
    // Raises the SIA 262:2013 design moments to a tenth of the slab thickness; true when changed.
    bool InitBiegemomente();
    // Sizes the SIA 262:2013 steel head for the required perimeter of the load: k_r from the
    // design layer (nothing without it), v_Rd, k_e and u_req, then the head's x and y.
    void SizeStahlpilzSIA2013();
    // The element slab's lever arm z from the effective depth d: 0.9 d for ecPure; for ecNAD
    // min(max(d - c - 30 mm, d - 2 c), 0.9 d) with the bottom cover c. Other modes keep z.
    void UpdateHebelarmElementdeckeZ();

    // ---- byte form ----
    // The position in the uncompressed binary form (all fields, nested objects included).
    TBytes SaveToBytes();
    // Fills this position from bytes made by SaveToBytes. The bytes are read into a scratch
    // position that replaces this one's contents only when it was read whole: cut or damaged
    // bytes, a design code outside the codes or a nested object of the wrong kind give false
    // and leave this position as it was.
    // Bytes in the form SaveToBytes writes are read straight into the scratch; any other form is
    // read through the bytes' value tree, as LoadFromBytesThroughTree reads every form.
    bool LoadFromBytes(std::span<const std::uint8_t> aBytes);
    // The same, always through the value tree: what LoadFromBytes answers for any bytes.
    bool LoadFromBytesThroughTree(std::span<const std::uint8_t> aBytes);
    // The options of the byte form: fields, nested instances, never create, type names in
    // object lists (01 01 00 02); uncompressed and compact (01 00).
    static const TPersistInstanceOptions& BytesInstanceOptions();
    static TPersistSaveOptions BytesSaveOptions();

    std::int32_t FAnzahl = 1;
    std::string FNumber;
    TBemessungsvorschriftPZW FBemessungsvorschrift = bvSIA;
    TBemessungsvorschriftPZW FBemessungsvorschriftAlt = bvSIA;
    TGrafikRotation90 FGrafikRotation = gr0;
    bool FKonstruktiveLeisten = false;
    bool FManuellAnordnen = false;
    // Code-specific; none for a design code outside the codes.
    std::unique_ptr<TCustomStuetze> FStuetze;
    std::unique_ptr<TCustomBeton> FBeton;
    std::unique_ptr<TCustomLoad> FLoad;
    std::unique_ptr<TCustomBewehrung> FBewehrung;
    // Created once, live as long as the position.
    std::unique_ptr<TResultListEU> FResultList;
    std::unique_ptr<TResultListUS> FResultListUS;
    std::unique_ptr<TElementdecke> FElementdecke;
    std::unique_ptr<TEinstellung> FEinstellung;
    std::unique_ptr<TStahlpilz> FStahlpilz;
    std::unique_ptr<TPlausibilityList> FPlausibilityList;
    bool FIsSelected = false;

  private:
    TRebuildCounts fRebuildCounts;

    void ApplyBauteilpositionDefaults();
    // aRight and aTop of the slab outline and the extents it is drawn to.
    void BetonHalfExtents(double& aRight, double& aTop, TDblRect& aRect) const;
    // The plan and section outline: the sides at the column's slab edges (all four for a
    // single footing).
    void AddBetonSides(TPoint3DList& aList) const;
    // The current European result when it is calculated (required or not required); null else.
    const TCustomResultEU* CalculatedResult() const;
    // The net anchorage length of bars of aDs for the position's code, slab and reinforcement.
    double Lbdnet(double aDs) const;
    void SwapContents(TPZWPosition& aOther) noexcept;
};

// Moves aLow down and aHigh up to multiples of 10 (the bounds of additional reinforcement).
void RoundOutwardToTens(double& aLow, double& aHigh);

// Raised by the position's reader for bytes that cannot make a whole position (LoadFromBytes
// answers false for it).
class EPositionBytesError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Registers the position's persistence interceptor with the global registry. The program and
// every calculation library call it once at start-up, before a position is read or written;
// calling it again does no harm.
void RegisterPositionInterceptor();

}  // namespace pzw
