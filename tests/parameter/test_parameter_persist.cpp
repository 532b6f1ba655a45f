// The slab, column, load and reinforcement classes written through the position's byte form
// and read back; the stored names and shape of the quantity objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parameter/global_units_fixture.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"
#include "persist/binary_backend.h"
#include "persist/json_backends.h"
#include "persist/persist_options.h"

namespace pzw {
namespace {

// The tests here pass these same options to the save and to the load, so writer and reader work
// under one setting. A comparison that fails then points to a field and not to differing options.
const TPersistInstanceOptions kOptions = TPersistInstanceOptions::FromUInt32(0x02000101);
// The position's byte form. The JSON tests save with it as well, and the fragments they expect
// have no blanks between tokens, so they hold for the compact setting only.
const TPersistSaveOptions kSaveOptions{pscUncompressed, psoCompact};

// Exact comparison without a tolerance: the numbers are expected to pass through the stored form
// unconverted, so even a difference in the last bit means that something was recalculated on the
// way.
void ExpectSameNumber(double a, double b, const std::string& aName) {
    EXPECT_EQ(a, b) << aName;
}
// Chosen by overload resolution when the internal value of a quantity is a point, as for FP1 or
// FMittelpunkt. This lets the one template below serve lengths, areas, forces and points alike.
void ExpectSameNumber(const TPoint3D& a, const TPoint3D& b, const std::string& aName) {
    EXPECT_EQ(a.x, b.x) << aName;
    EXPECT_EQ(a.y, b.y) << aName;
    EXPECT_EQ(a.z, b.z) << aName;
}
// Stored value and unit, unconverted.
template <class Q>
void ExpectSameQuantity(const Q& a, const Q& b, const std::string& aName) {
    // The unit is compared for itself, because equal lengths are not enough: 28 cm written and 280
    // mm read back would be the same thickness, yet it has to fail here.
    EXPECT_EQ(a.InternalUnit(), b.InternalUnit()) << aName;
    ExpectSameNumber(a.InternalValue(), b.InternalValue(), aName);
}
// Length records show their value and unit as plain fields and not through InternalValue() and
// InternalUnit(), so the quantity template does not fit them. The rule is the same: both parts
// equal, nothing converted.
void ExpectSameRecord(const TLengthRecord& a, const TLengthRecord& b, const std::string& aName) {
    EXPECT_EQ(a.FUnit, b.FUnit) << aName;
    EXPECT_EQ(a.FValue, b.FValue) << aName;
}

// Both macros expect the two objects to be called a and b in the surrounding function, and they
// use the field's own name as the failure text. This one is for fields that carry a unit; the next
// one is for plain numbers, flags and enumerations, compared with ==. They are undefined after the
// last comparison function.
#define EXPECT_SAME_Q(field) ExpectSameQuantity(a.field, b.field, #field)
#define EXPECT_SAME(field) EXPECT_EQ(a.field, b.field) << #field

// ---- slab ----

void FillBeton(TCustomBeton& s) {
    // The lengths below are set in a mixture of cm, m, mm, inches and feet. A load that brought
    // them to one common unit would therefore fail in the unit comparison, even where the length
    // itself stayed right.
    s.FAussparungen.NewCircle(TPoint3D{400, 300, 0}, 150);
    // NewRect hands back a pointer to the new opening, so its flag can be cleared at once. The
    // list then holds two kinds of opening, and Valid() is compared on an item where false was set
    // explicitly.
    s.FAussparungen.NewRect(TPoint3D{-500, 0, 0}, 200, 100)->FValid = false;
    s.FBauteilposition = btFundamentPlatte;
    s.FPlattendicke.SetValueAndUnit(28, lu_cm, true);
    s.FBetonGuete = bgC35_45;
    s.FBetondeckungOben.SetValueAndUnit(0.03, lu_m, true);
    s.FBetondeckungUnten.SetValueAndUnit(35, lu_mm, true);
    s.FNutzhoehe_dx.SetValueAndUnit(23.5, lu_cm, true);
    s.FNutzhoehe_dy.SetValueAndUnit(9.1, lu_in, true);
    s.FAussparungManuell = true;
    s.FDeltaUKritManuell.SetValueAndUnit(120, lu_mm, true);
    s.FDeltaUaManuell.SetValueAndUnit(0.5, lu_ft, true);
    s.FEinbindetiefe.SetValueAndUnit(4, lu_cm, true);
    s.FFugenbreite.SetValueAndUnit(0.002, lu_m, true);
}

void ExpectSameBeton(const TCustomBeton& a, const TCustomBeton& b) {
    // The loop indexes both lists with one counter, so the counts must agree first. A failed
    // ASSERT leaves only this function; a caller such as ExpectSameBetonEU goes on to compare its
    // own fields. ASSERT also needs a function returning void, so these helpers cannot return a
    // result.
    ASSERT_EQ(a.FAussparungen.Count(), b.FAussparungen.Count());
    for (int i = 0; i < a.FAussparungen.Count(); ++i) {
        EXPECT_EQ(a.FAussparungen[i].Typ(), b.FAussparungen[i].Typ()) << i;
        EXPECT_EQ(a.FAussparungen[i].Valid(), b.FAussparungen[i].Valid()) << i;
        // The same guard one level down: the corner points are walked in parallel, so a border
        // with fewer points has to stop the comparison before an index runs past its end.
        ASSERT_EQ(a.FAussparungen[i].Border().Count(), b.FAussparungen[i].Border().Count()) << i;
        for (int k = 0; k < a.FAussparungen[i].Border().Count(); ++k)
            EXPECT_TRUE(a.FAussparungen[i].Border()[k].Equals(b.FAussparungen[i].Border()[k]))
                << i << "/" << k;
    }
    EXPECT_SAME(FBauteilposition);
    EXPECT_SAME_Q(FPlattendicke);
    EXPECT_SAME(FBetonGuete);
    EXPECT_SAME_Q(FBetondeckungOben);
    EXPECT_SAME_Q(FBetondeckungUnten);
    EXPECT_SAME_Q(FNutzhoehe_dx);
    EXPECT_SAME_Q(FNutzhoehe_dy);
    EXPECT_SAME(FAussparungManuell);
    EXPECT_SAME_Q(FDeltaUKritManuell);
    EXPECT_SAME_Q(FDeltaUaManuell);
    EXPECT_SAME_Q(FEinbindetiefe);
    EXPECT_SAME_Q(FFugenbreite);
}

void FillBetonEU(TBetonEU& s) {
    // The common part is filled first, then the fields added by the derived class; the comparison
    // below is layered in the same way. A new field needs a line in both functions, otherwise the
    // round trip does not notice its loss.
    FillBeton(s);
    s.FFundamentueberstand_x.SetValueAndUnit(1.2, lu_m, true);
    s.FFundamentueberstand_y.SetValueAndUnit(95, lu_cm, true);
    s.FGroesstkorn.SetValueAndUnit(16, lu_mm, true);
    s.FDruckstrebenwinkel = dw1_2;
    s.FEinwirkungsdauer = ewdt0_85;
}

void ExpectSameBetonEU(const TBetonEU& a, const TBetonEU& b) {
    ExpectSameBeton(a, b);
    EXPECT_SAME_Q(FFundamentueberstand_x);
    EXPECT_SAME_Q(FFundamentueberstand_y);
    EXPECT_SAME_Q(FGroesstkorn);
    EXPECT_SAME(FDruckstrebenwinkel);
    EXPECT_SAME(FEinwirkungsdauer);
}

void FillBetonUS(TBetonUS& s) {
    // The US slab shares the whole common part with the EU slab and adds a stress in psi and an
    // enumeration, so a unit family other than lengths and areas is stored here too.
    FillBeton(s);
    s.FPrestress.SetValueAndUnit(150, su_psi, true);
    s.FConcreteType = ctSandLightweight;
}

void ExpectSameBetonUS(const TBetonUS& a, const TBetonUS& b) {
    ExpectSameBeton(a, b);
    EXPECT_SAME_Q(FPrestress);
    EXPECT_SAME(FConcreteType);
}

// ---- column ----

void FillStuetze(TCustomStuetze& s) {
    s.FTyp = stWandEcke;
    // A record is assigned as a whole, value and unit together. The five records use cm, m, mm and
    // inches, so a side read back with its neighbour's unit is noticed.
    s.FA = TLengthRecord(40, lu_cm);
    s.FB = TLengthRecord(0.25, lu_m);
    s.FC = TLengthRecord(600, lu_mm);
    s.FRandA = TLengthRecord(12, lu_in);
    s.FRandB = TLengthRecord(150, lu_mm);
    s.FRaender = TStuetzeRaenderSet{srtOben, srtWandLinks};
    // Builds the segments which the next three lines change, so it has to come first, and it must
    // yield at least four of them. Each of the segments 1 to 3 gets one different change, which
    // makes an exchange or loss of single segments visible.
    s.Nachweisschnitt().InitKreis(400, 200);
    s.Nachweisschnitt().Item(1).SetTyp(rtRegularGap);
    s.Nachweisschnitt().Item(2).SetGroupindex(3);
    // Puts one radius in centimetres among segments otherwise left as InitKreis built them, so the
    // unit has to be stored for each segment and not once for the whole perimeter.
    s.Nachweisschnitt().Item(3).FRadius.SetValueAndUnit(40, lu_cm, true);
    s.Schnitt6d().InitKreis(400, 1200);
    // No InitKreis here: this perimeter keeps the segments it has from construction, and only its
    // flag is set. It covers the flag separately from the segment list.
    s.CustomSchnitt().SetAlwaysFlup(true);
}

// Serves all three perimeters of a column. The name handed in becomes the prefix of each message,
// since a bare field name would not tell which perimeter or segment failed.
void ExpectSamePerimeter(const TCustomRundschnitt& a, const TCustomRundschnitt& b, const std::string& aName) {
    EXPECT_EQ(a.AlwaysFlup(), b.AlwaysFlup()) << aName;
    ASSERT_EQ(a.Count(), b.Count()) << aName;
    for (int i = 0; i < a.Count(); ++i) {
        // Gives names such as "Schnitt6d[2]", to which the quantity comparisons add the field, for
        // example "Schnitt6d[2].FRadius".
        const std::string name = aName + "[" + std::to_string(i) + "]";
        const TRundschnittabschnitt& x = a.Item(i);
        const TRundschnittabschnitt& y = b.Item(i);
        ExpectSameQuantity(x.FRadius, y.FRadius, name + ".FRadius");
        // The angles are plain numbers without a unit, so they are compared directly, while the
        // radius and the points go through the quantity comparison with its check of the unit.
        EXPECT_EQ(x.FStartAngleLokal, y.FStartAngleLokal) << name;
        EXPECT_EQ(x.FEndAngleLokal, y.FEndAngleLokal) << name;
        ExpectSameQuantity(x.FMittelpunkt, y.FMittelpunkt, name + ".FMittelpunkt");
        ExpectSameQuantity(x.FP1, y.FP1, name + ".FP1");
        ExpectSameQuantity(x.FP2, y.FP2, name + ".FP2");
        EXPECT_EQ(x.FTyp, y.FTyp) << name;
        ExpectSameQuantity(x.FMittelPunktSchienenAchse, y.FMittelPunktSchienenAchse,
                           name + ".FMittelPunktSchienenAchse");
        EXPECT_EQ(x.FGroupIndex, y.FGroupIndex) << name;
    }
}

void ExpectSameStuetze(const TCustomStuetze& a, const TCustomStuetze& b) {
    EXPECT_SAME(FTyp);
    ExpectSameRecord(a.FA, b.FA, "FA");
    ExpectSameRecord(a.FB, b.FB, "FB");
    ExpectSameRecord(a.FC, b.FC, "FC");
    ExpectSameRecord(a.FRandA, b.FRandA, "FRandA");
    ExpectSameRecord(a.FRandB, b.FRandB, "FRandB");
    EXPECT_TRUE(a.FRaender == b.FRaender);
    ExpectSamePerimeter(a.Nachweisschnitt(), b.Nachweisschnitt(), "Nachweisschnitt");
    ExpectSamePerimeter(a.Schnitt6d(), b.Schnitt6d(), "Schnitt6d");
    ExpectSamePerimeter(a.CustomSchnitt(), b.CustomSchnitt(), "CustomSchnitt");
    // Compares the addresses of the two class descriptors: the influence area must be of the same
    // dynamic class on both sides. Its contents are not compared here.
    EXPECT_EQ(&a.Einflussflaeche().ClassType(), &b.Einflussflaeche().ClassType());
}

// ---- loads ----

void FillLoad(TCustomLoad& s) {
    // Four different length units for the four sides, and four different lengths: 6.5 m, 7.2 m,
    // 5.4 m and 20 ft, which is 6.096 m. Two sides exchanged on reading would differ in both value
    // and unit.
    s.FLLinks.SetValueAndUnit(6.5, lu_m, true);
    s.FLRechts.SetValueAndUnit(720, lu_cm, true);
    s.FLOben.SetValueAndUnit(5400, lu_mm, true);
    s.FLUnten.SetValueAndUnit(20, lu_ft, true);
    s.FLasteinleitungsflaeche.SetValueAndUnit(38.5, su_m2, true);
}

void ExpectSameLoad(const TCustomLoad& a, const TCustomLoad& b) {
    EXPECT_SAME_Q(FLLinks);
    EXPECT_SAME_Q(FLRechts);
    EXPECT_SAME_Q(FLOben);
    EXPECT_SAME_Q(FLUnten);
    EXPECT_SAME_Q(FLasteinleitungsflaeche);
}

void FillLoadEU(TLoadEU& s) {
    FillLoad(s);
    // From here on the fields are plain numbers, flags and an enumeration, with no unit stored
    // beside them. FMdy is negative, so the sign has to survive as well.
    s.FVd = 812.5;
    s.FVddyn = 40.25;
    s.FBodenpressung = 210;
    s.FErdbebenbelastung = true;
    s.FMdx = 35.5;
    s.FMdy = -12.75;
    s.FFlaechenlast_qk1 = 3;
    s.FFlaechenlast_qk2 = 2.5;
    s.FTeilsicherheitsbeiwert_Gammaq1 = 1.35;
    s.FTeilsicherheitsbeiwert_Gammaq2 = 1.45;
    s.FBetaMode = bmtEingabe;
}

void ExpectSameLoadEU(const TLoadEU& a, const TLoadEU& b) {
    ExpectSameLoad(a, b);
    // These are compared with ==. Values such as 1.35 have no exact binary form, but the same
    // double has to come back, so no tolerance is needed.
    EXPECT_SAME(FVd);
    EXPECT_SAME(FVddyn);
    EXPECT_SAME(FBodenpressung);
    EXPECT_SAME(FErdbebenbelastung);
    EXPECT_SAME(FMdx);
    EXPECT_SAME(FMdy);
    EXPECT_SAME(FFlaechenlast_qk1);
    EXPECT_SAME(FFlaechenlast_qk2);
    EXPECT_SAME(FTeilsicherheitsbeiwert_Gammaq1);
    EXPECT_SAME(FTeilsicherheitsbeiwert_Gammaq2);
    EXPECT_SAME(FBetaMode);
}

void FillLoadSIA2003(TLoadSIA2003& s) {
    FillLoadEU(s);
    // Both SIA loads have a field FKe, filled with 0.82 here and with 0.77 for the 2013 class.
    // Each needs its own line, because the shared EU functions know nothing of it.
    s.FKe = 0.82;
    s.FKoeffizientKe = kktGutachten;
}

void ExpectSameLoadSIA2003(const TLoadSIA2003& a, const TLoadSIA2003& b) {
    ExpectSameLoadEU(a, b);
    EXPECT_SAME(FKe);
    EXPECT_SAME(FKoeffizientKe);
}

void FillLoadSIA2013(TLoadSIA2013& s) {
    FillLoadEU(s);
    s.FKe = 0.77;
    // The two moments and the two FRs values differ between the directions (110 and 95.5, 1.43 and
    // 1.21), so a mix-up of x and y cannot pass unnoticed.
    s.FMsdx = 110;
    s.FMsdy = 95.5;
    s.FRsx = 1.43;
    s.FRsy = 1.21;
    s.FPlattenrotation = prtNaeherungsstufe3;
}

void ExpectSameLoadSIA2013(const TLoadSIA2013& a, const TLoadSIA2013& b) {
    ExpectSameLoadEU(a, b);
    EXPECT_SAME(FKe);
    EXPECT_SAME(FMsdx);
    EXPECT_SAME(FMsdy);
    EXPECT_SAME(FRsx);
    EXPECT_SAME(FRsy);
    EXPECT_SAME(FPlattenrotation);
}

void FillLoadEC2(TLoadEC2& s) {
    FillLoadEU(s);
    s.FBeta = 1.15;
    s.FMEdxErweitert = 48.5;
    s.FMEdyErweitert = 22.25;
    // The fields ending in _r and _l come in pairs with close but unequal values: 310 and 290, 12
    // and 11, 180 and 175, 640 and 620. Equal values would hide an exchange of the two sides.
    s.Fvd_r = 310;
    s.Fvd_l = 290;
    s.Fvddyn_r = 12;
    s.Fvddyn_l = 11;
    s.FBodenpressung_r = 180;
    s.FBodenpressung_l = 175;
    s.FBewehrterBereich_r = 640;
    s.FBewehrterBereich_l = 620;
}

void ExpectSameLoadEC2(const TLoadEC2& a, const TLoadEC2& b) {
    ExpectSameLoadEU(a, b);
    EXPECT_SAME(FBeta);
    EXPECT_SAME(FMEdxErweitert);
    EXPECT_SAME(FMEdyErweitert);
    EXPECT_SAME(Fvd_r);
    EXPECT_SAME(Fvd_l);
    EXPECT_SAME(Fvddyn_r);
    EXPECT_SAME(Fvddyn_l);
    EXPECT_SAME(FBodenpressung_r);
    EXPECT_SAME(FBodenpressung_l);
    EXPECT_SAME(FBewehrterBereich_r);
    EXPECT_SAME(FBewehrterBereich_l);
}

void FillLoadUS(TLoadUS& s) {
    FillLoad(s);
    // Nearly every field here is a quantity, and US and metric units are mixed within one kind:
    // moments in kip-feet and kNm, line loads in lbf/ft and kN/m, lengths in inches and
    // millimetres. The unit must therefore be kept for each field.
    s.FV_u.SetValueAndUnit(180, fu_kipf, true);
    s.FM_ux.SetValueAndUnit(95, mu_kipfft, true);
    s.FM_uy.SetValueAndUnit(40, mu_kNm, true);
    s.FSigma_u.SetValueAndUnit(4.5, su_ksi, true);
    s.FIsseismic = true;
    s.Fv_ur.SetValueAndUnit(1200, llu_lbf_ft, true);
    s.Fv_ul.SetValueAndUnit(55, llu_kN_m, true);
    s.Fl_Sr.SetValueAndUnit(30, lu_in, true);
    s.Fl_Sl.SetValueAndUnit(750, lu_mm, true);
}

void ExpectSameLoadUS(const TLoadUS& a, const TLoadUS& b) {
    ExpectSameLoad(a, b);
    EXPECT_SAME_Q(FV_u);
    EXPECT_SAME_Q(FM_ux);
    EXPECT_SAME_Q(FM_uy);
    EXPECT_SAME_Q(FSigma_u);
    EXPECT_SAME(FIsseismic);
    EXPECT_SAME_Q(Fv_ur);
    EXPECT_SAME_Q(Fv_ul);
    EXPECT_SAME_Q(Fl_Sr);
    EXPECT_SAME_Q(Fl_Sl);
}

// ---- reinforcement ----

void FillBewehrung(TCustomBewehrung& s) {
    s.FStahlsorte = sstB500C;
    s.FStabbewehrung = true;
    // Spacings and diameters use a different unit for each direction, cm beside inches and mm
    // beside cm. The x and y fields have the same type, so only value and unit can tell them apart
    // after reading.
    s.FStabbewehrung1_ax.SetValueAndUnit(15, lu_cm, true);
    s.FStabbewehrung1_ay.SetValueAndUnit(6, lu_in, true);
    s.FStabbewehrung1_dx.SetValueAndUnit(20, lu_mm, true);
    s.FStabbewehrung1_dy.SetValueAndUnit(1.6, lu_cm, true);
    s.FEingabeAbstand1 = eatAnzahlGesamt;
    // Areas in cm2 and mm2 show that the unit is kept for quantities other than lengths too: 1340
    // mm2 must not come back as 13.4 cm2.
    s.FStabbewehrung1_Asx.SetValueAndUnit(20.94, su_cm2, true);
    s.FStabbewehrung1_Asy.SetValueAndUnit(1340, su_mm2, true);
    s.FMattenbewehrung = true;
    s.FMattensorte = mstR257A;
}

void ExpectSameBewehrung(const TCustomBewehrung& a, const TCustomBewehrung& b) {
    EXPECT_SAME(FStahlsorte);
    EXPECT_SAME(FStabbewehrung);
    EXPECT_SAME_Q(FStabbewehrung1_ax);
    EXPECT_SAME_Q(FStabbewehrung1_ay);
    EXPECT_SAME_Q(FStabbewehrung1_dx);
    EXPECT_SAME_Q(FStabbewehrung1_dy);
    EXPECT_SAME(FEingabeAbstand1);
    EXPECT_SAME_Q(FStabbewehrung1_Asx);
    EXPECT_SAME_Q(FStabbewehrung1_Asy);
    EXPECT_SAME(FMattenbewehrung);
    EXPECT_SAME(FMattensorte);
}

void FillBewehrungEU(TBewehrungEU& s) {
    FillBewehrung(s);
    s.FEingabeAbstand2 = eatAbstand;
    // Two kinds of field follow one another from here. The mat areas, the FRho values and the
    // FKollapsbewehrung group are plain numbers, whereas the second bar layer consists of
    // quantities with units. The comparison has to use the macro that fits the field's type.
    s.FMattenbewehrung_Asx = 257;
    s.FMattenbewehrung_Asy = 128;
    s.FStabbewehrung2_Asx.SetValueAndUnit(7.85, su_cm2, true);
    s.FStabbewehrung2_Asy.SetValueAndUnit(565, su_mm2, true);
    s.FStabbewehrung2_dx.SetValueAndUnit(10, lu_mm, true);
    s.FStabbewehrung2_ax.SetValueAndUnit(0.2, lu_m, true);
    s.FStabbewehrung2_dy.SetValueAndUnit(1.2, lu_cm, true);
    s.FStabbewehrung2_ay.SetValueAndUnit(7, lu_in, true);
    s.FBiegebewehrung_Asxges = 2351;
    s.FBiegebewehrung_Asyges = 1905;
    // Three neighbouring numbers of one type and similar size, and the two "Erforderlich" values
    // further down are also close to them. All five differ, so reading them in the wrong order is
    // detected.
    s.FRhoX = 1.02;
    s.FRhoY = 0.87;
    s.FRho = 0.94;
    s.FKollapsbewehrung_dx = 16;
    s.FKollapsbewehrung_ax = 150;
    s.FKollapsbewehrung_dy = 14;
    s.FKollapsbewehrung_ay = 175;
    s.FSicherungTotaleinsturz = true;
    s.FDintx = 12;
    s.FDinty = 10;
    s.FSintx = 200;
    s.FSinty = 250;
    s.FBetaTotaleinsturz = bnwt45Grad;
    s.FRhoXErforderlich = 0.91;
    s.FRhoYErforderlich = 0.79;
}

void ExpectSameBewehrungEU(const TBewehrungEU& a, const TBewehrungEU& b) {
    ExpectSameBewehrung(a, b);
    EXPECT_SAME(FEingabeAbstand2);
    EXPECT_SAME(FMattenbewehrung_Asx);
    EXPECT_SAME(FMattenbewehrung_Asy);
    EXPECT_SAME_Q(FStabbewehrung2_Asx);
    EXPECT_SAME_Q(FStabbewehrung2_Asy);
    EXPECT_SAME_Q(FStabbewehrung2_dx);
    EXPECT_SAME_Q(FStabbewehrung2_ax);
    EXPECT_SAME_Q(FStabbewehrung2_dy);
    EXPECT_SAME_Q(FStabbewehrung2_ay);
    EXPECT_SAME(FBiegebewehrung_Asxges);
    EXPECT_SAME(FBiegebewehrung_Asyges);
    EXPECT_SAME(FRhoX);
    EXPECT_SAME(FRhoY);
    EXPECT_SAME(FRho);
    EXPECT_SAME(FKollapsbewehrung_dx);
    EXPECT_SAME(FKollapsbewehrung_ax);
    EXPECT_SAME(FKollapsbewehrung_dy);
    EXPECT_SAME(FKollapsbewehrung_ay);
    EXPECT_SAME(FSicherungTotaleinsturz);
    EXPECT_SAME(FDintx);
    EXPECT_SAME(FDinty);
    EXPECT_SAME(FSintx);
    EXPECT_SAME(FSinty);
    EXPECT_SAME(FBetaTotaleinsturz);
    EXPECT_SAME(FRhoXErforderlich);
    EXPECT_SAME(FRhoYErforderlich);
}

#undef EXPECT_SAME_Q
#undef EXPECT_SAME

// One object kind: how to make it, fill it with values other than its defaults, and compare.
struct TRoundTripCase {
    // Used as the trace text in the loops, where every class fails at the same source line and
    // could not be told apart otherwise.
    std::string Name;
    // Called once for each object needed. The round trip calls it twice, so that source and target
    // are separate instances of the same class.
    std::function<std::unique_ptr<TObject>()> Make;
    // Works on the base class, which lets one list hold all kinds. The functions put in by Case
    // cast back to the class they were written for.
    std::function<void(TObject&)> Fill;
    std::function<void(const TObject&, const TObject&)> ExpectSame;
};

// An object of class C, filled and compared as its ancestor B.
template <class C, class B = C>
TRoundTripCase Case(std::string aName, void (*aFill)(B&), void (*aExpectSame)(const B&, const B&)) {
    // C decides which object is created, B which functions handle it. Usually both are the same;
    // TStuetzeUS, for example, is created as itself but filled and compared as TCustomStuetze. The
    // cast is made on a reference, so a wrong pairing throws std::bad_cast and does not continue
    // with a null pointer.
    return {std::move(aName), [] { return std::unique_ptr<TObject>(new C()); },
            [aFill](TObject& o) { aFill(dynamic_cast<B&>(o)); },
            [aExpectSame](const TObject& a, const TObject& b) {
                // Both objects are cast, source and target alike, so the comparison function can
                // use the typed fields without any check of its own.
                aExpectSame(dynamic_cast<const B&>(a), dynamic_cast<const B&>(b));
            }};
}

void FillStuetzeEC2(TStuetzeEC2& s) {
    // The EC2 column adds one flag to the common column, so it has its own pair of functions; the
    // other column classes use the common pair directly.
    FillStuetze(s);
    s.FQuerkraftbereicheBemessen = true;
}
void ExpectSameStuetzeEC2(const TStuetzeEC2& a, const TStuetzeEC2& b) {
    ExpectSameStuetze(a, b);
    EXPECT_EQ(a.FQuerkraftbereicheBemessen, b.FQuerkraftbereicheBemessen);
}

std::vector<TRoundTripCase> RoundTripCases() {
    // The list is built anew for each test. Where a second type is given, the class is filled and
    // compared as that ancestor. A field added to TStuetzeUS or TBewehrungSIA, say, would be
    // neither filled nor compared until the entry gets functions of its own.
    return {
        Case<TBetonEU>("TBetonEU", FillBetonEU, ExpectSameBetonEU),
        Case<TBetonUS>("TBetonUS", FillBetonUS, ExpectSameBetonUS),
        Case<TStuetzeSIA2003, TCustomStuetze>("TStuetzeSIA2003", FillStuetze, ExpectSameStuetze),
        Case<TStuetzeSIA2013, TCustomStuetze>("TStuetzeSIA2013", FillStuetze, ExpectSameStuetze),
        Case<TStuetzeEC2>("TStuetzeEC2", FillStuetzeEC2, ExpectSameStuetzeEC2),
        Case<TStuetzeUS, TCustomStuetze>("TStuetzeUS", FillStuetze, ExpectSameStuetze),
        Case<TLoadSIA2003>("TLoadSIA2003", FillLoadSIA2003, ExpectSameLoadSIA2003),
        Case<TLoadSIA2013>("TLoadSIA2013", FillLoadSIA2013, ExpectSameLoadSIA2013),
        Case<TLoadEC2>("TLoadEC2", FillLoadEC2, ExpectSameLoadEC2),
        Case<TLoadUS>("TLoadUS", FillLoadUS, ExpectSameLoadUS),
        Case<TBewehrungEU>("TBewehrungEU", FillBewehrungEU, ExpectSameBewehrungEU),
        Case<TBewehrungSIA, TBewehrungEU>("TBewehrungSIA", FillBewehrungEU, ExpectSameBewehrungEU),
        Case<TBewehrungUS, TCustomBewehrung>("TBewehrungUS", FillBewehrung, ExpectSameBewehrung),
    };
}

// The tests below work with lengths that depend on TLengthValue::GlobalUnit, a static setting
// shared by the whole process, and so they run on the units fixture.
class ParameterPersistTest : public GlobalUnitsTest {};

// For each class: fill one object, write it to bytes, read the bytes into a fresh object under
// another display unit, and compare field by field. Since the filled values differ from the
// defaults, a field skipped by the writer or the reader shows up as a default in the target.
TEST_F(ParameterPersistTest, EveryKindComesBackFromThePositionBytes) {
    for (const TRoundTripCase& c : RoundTripCases()) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        c.Fill(*source);
        const auto bytes = TPersist_Binary::Object_SaveToBytes(*source, kOptions, kSaveOptions);

        // The reader's display units differ from the writer's: stored units are kept as they are.
        TLengthValue::GlobalUnit = lu_in;
        // Created after the change of unit, so even the target's defaults arise under inches. A
        // length stored as 28 cm must still come out as 28 and lu_cm, neither converted nor
        // relabelled.
        auto target = c.Make();
        ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, *target, kOptions));
        // Set back before the comparison and before the next class is made and filled, so that
        // each further pass writes under millimetres again.
        TLengthValue::GlobalUnit = lu_mm;
        c.ExpectSame(*source, *target);
    }
}

// The bytes written as the walk goes (quantities and value records handed over by their
// interceptor, points, enumerations) are those of the tree the engine makes of the object.
TEST_F(ParameterPersistTest, PositionBytesAreTheBytesOfTheTree) {
    // Two ways lead to the bytes. One first builds the tree of persist values and then writes it;
    // the other writes directly from the object. They must agree byte for byte, or data would
    // depend on the way it was saved.
    for (const TRoundTripCase& c : RoundTripCases()) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        c.Fill(*source);
        TPersist engine;
        // The test holds the root as a plain pointer obtained from the engine and does not delete
        // it. The engine is declared first and stays in scope until the tree has been written.
        TPersistValue_Object* root = engine.CreateRootObject();
        TPersist::Object_SaveToPersistObject(*source, root, kOptions);
        TPersistMemoryStream tree;
        // The tree is written once, with the same save options as the direct way, and then serves
        // as the reference for both direct saves.
        TPersist_Binary::PersistObject_SaveToStream(root, &tree, kSaveOptions);
        // Twice, the second save with what the first one kept of the classes and records.
        for (int save = 0; save < 2; ++save)
            EXPECT_EQ(TPersist_Binary::Object_SaveToBytes(*source, kOptions, kSaveOptions), tree.Bytes());
    }
}

// Follows a single thickness of 25 cm through the bytes and looks at three things separately: the
// stored pair, the value the getter returns, and the change callback.
TEST_F(ParameterPersistTest, AQuantityStoredInCentimetresComesBackInCentimetres) {
    TBetonEU source;
    source.FPlattendicke.SetValueAndUnit(25, lu_cm, true);
    const auto bytes = TPersist_Binary::Object_SaveToBytes(source, kOptions, kSaveOptions);

    TBetonEU target;
    int changes = 0;
    // Registered before the load, so a notification during reading would be counted, and a
    // callback replaced by reading would be lost.
    target.FPlattendicke.SetOnChange([&changes] { ++changes; });
    ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, target, kOptions));
    EXPECT_EQ(target.FPlattendicke.InternalUnit(), lu_cm);
    EXPECT_EQ(target.FPlattendicke.InternalValue(), 25.0);
    // 25 cm are 250 mm. This value is the result of a conversion, so it is compared with the few
    // last-place units of slack that EXPECT_DOUBLE_EQ allows, unlike the stored 25 above.
    EXPECT_DOUBLE_EQ(target.Plattendicke(), 250.0);
    // The callback is the receiver's own: kept, and not called by reading.
    EXPECT_EQ(changes, 0);
    // A real change has to reach the counter exactly once. Without this step the zero above could
    // also come from a callback that was no longer attached.
    target.FPlattendicke.SetValueAndUnit(1, lu_m, false);
    EXPECT_EQ(changes, 1);
}

// Sets a few fields on otherwise untouched objects and looks for the matching pieces of text.
// Enumerations and units are expected by name, quantities as an object with FValue and FUnit, so
// renaming a field or an enumerator changes the stored form and fails here.
TEST_F(ParameterPersistTest, JsonFormUsesTheFieldNames) {
    TLoadEC2 load;
    load.FBetaMode = bmtErweitert;
    load.FLLinks.SetValueAndUnit(6.5, lu_m, true);
    TLoadUS loadUS;
    loadUS.FIsseismic = true;
    loadUS.FM_ux.SetValueAndUnit(12, mu_lbf_ft, true);
    TBetonEU beton;
    beton.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    // A circle of 100 around the origin: its first border point is expected at x = 50, half of the
    // number given, so this argument is the diameter.
    beton.FAussparungen.NewCircle(TPoint3D{}, 100);
    TStuetzeUS stuetze;
    // The radius expected below for the first segment is 250 mm, which is 300 / 2 + 100.
    stuetze.Nachweisschnitt().InitKreis(300, 100);
    // Gives the segment a point quantity with three different coordinates. The point is expected
    // as a nested object inside FValue, with one unit for all three.
    stuetze.Nachweisschnitt().Item(0).SetP1(TPoint3D{1, 2, 3});

    const std::string loadJson = TPersist_Json::Object_SaveToJsonString(load, kOptions, kSaveOptions);
    const std::string loadUSJson = TPersist_Json::Object_SaveToJsonString(loadUS, kOptions, kSaveOptions);
    const std::string betonJson = TPersist_Json::Object_SaveToJsonString(beton, kOptions, kSaveOptions);
    const std::string stuetzeJson = TPersist_Json::Object_SaveToJsonString(stuetze, kOptions, kSaveOptions);
    // Each entry points to one of the four strings above and does not copy it, so the strings must
    // outlive this list. Only fragments are expected, which keeps the test independent of the
    // fields it does not set.
    const std::vector<std::pair<const std::string*, std::string>> expected = {
        {&loadJson, R"("FBetaMode":"bmtErweitert")"},
        {&loadJson, R"("FLLinks":{"FValue":6.5,"FUnit":"lu_m"})"},
        {&loadUSJson, R"("FIsseismic":true)"},
        {&loadUSJson, R"("FM_ux":{"FValue":12,"FUnit":"mu_lbf_ft"})"},
        {&betonJson, R"("FPlattendicke":{"FValue":250,"FUnit":"lu_mm"})"},
        {&betonJson, R"("FAussparungen":{"@Items":[{"FList":[{"x":50,"y":0,"z":0},)"},
        {&betonJson, R"("FAussparungstyp":"atCircle","@Type":"Aussparung.TAussparung"}]})"},
        {&stuetzeJson, R"("FP1":{"FValue":{"x":1,"y":2,"z":3},"FUnit":"lu_mm"})"},
        {&stuetzeJson,
         R"("FList":{"@Items":[{"FRadius":{"FValue":250,"FUnit":"lu_mm"},"FStartAngleLokal":0,)"},
        {&stuetzeJson, R"("FGroupIndex":-1,"@Type":"Rundschnittabschnitt.TRundschnittabschnitt"})"},
        {&stuetzeJson, R"("FEinflussflaeche":{})"},
    };
    // The search shows that a fragment occurs, not where. On failure the message holds both the
    // missing fragment and the whole JSON text.
    for (const auto& [json, text] : expected)
        EXPECT_NE(json->find(text), std::string::npos) << text << "\n" << *json;
}

// A length held by C under aKey, set and read as (value, unit) without conversion.
template <class C>
struct TLengthSubject {
    // The field name as it stands in the JSON text; it is used to find the stored length and to
    // put a damaged one in its place.
    std::string Key;
    // Plain function pointers are enough, because the lambdas passed in below capture nothing and
    // convert to them.
    void (*Set)(C&, double, TLengthUnit);
    std::pair<double, TLengthUnit> (*Get)(const C&);
};

// A damaged value or unit leaves the receiving length as it was (never a number paired with a
// unit it was not stored in).
template <class C>
void ExpectDamagedLengthKept(const TLengthSubject<C>& aSubject) {
    // Writes a length of 25 cm, replaces just that entry in the JSON text by a damaged one, and
    // reads the result into an object holding 3 m. Whatever the damage, the 3 m must still be
    // there afterwards.
    C source;
    aSubject.Set(source, 25, lu_cm);
    const std::string json = TPersist_Json::Object_SaveToJsonString(source, kOptions, kSaveOptions);
    const std::string stored = "\"" + aSubject.Key + R"(":{"FValue":25,"FUnit":"lu_cm"})";
    // Makes sure the entry exists in exactly this form. The replacement further down uses the
    // position found without checking it again, and std::string::replace throws if that position
    // is npos.
    ASSERT_NE(json.find(stored), std::string::npos) << json;

    // Value and unit count only as a pair. With "no unit", taking the number alone would turn 3 m
    // into 25 m; with "value not a number", taking the unit alone would turn it into 3 cm. The
    // ordinals 99 and -1 cover both ends of the unit range.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"unknown unit name", R"({"FValue":25,"FUnit":"lu_parsec"})"},
        {"ordinal beyond the units", R"({"FValue":25,"FUnit":99})"},
        {"negative ordinal", R"({"FValue":25,"FUnit":-1})"},
        {"no unit", R"({"FValue":25})"},
        {"value not a number", R"({"FValue":"thick","FUnit":"lu_cm"})"},
        {"not an object", "25"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(aSubject.Key + ": " + name);
        std::string input = json;
        // Starts from a fresh copy of the intact text each time and exchanges only this entry, so
        // the rest of the object stays readable and the cases do not affect one another.
        input.replace(input.find(stored), stored.size(), "\"" + aSubject.Key + "\":" + text);
        C target;
        // 3 m differs from the damaged input in number and in unit, so a half-accepted entry can
        // be told from one that was left alone.
        aSubject.Set(target, 3, lu_m);
        // The load as a whole still succeeds: a damaged length is passed over and does not make
        // the object unreadable.
        ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(input, target, kOptions));
        // Compared as a pair and without conversion, so a kept number with a changed unit fails
        // too.
        EXPECT_EQ(aSubject.Get(target), std::make_pair(3.0, lu_m));
    }
}

// Lengths are held in two ways, as a quantity object and as a plain record. Both have to follow
// the same rule, so the same check runs on one example of each.
TEST_F(ParameterPersistTest, AnUnreadableQuantityKeepsItsValue) {
    // A quantity object (the slab thickness).
    ExpectDamagedLengthKept(TLengthSubject<TBetonEU>{
        "FPlattendicke",
        [](TBetonEU& b, double v, TLengthUnit u) { b.FPlattendicke.SetValueAndUnit(v, u, true); },
        [](const TBetonEU& b) {
            // Reads the stored pair and not the converted thickness, since a converted number
            // alone would not show which unit is held.
            return std::make_pair(b.FPlattendicke.InternalValue(), b.FPlattendicke.InternalUnit());
        }});
    // A length record (the column's side A).
    ExpectDamagedLengthKept(TLengthSubject<TStuetzeEC2>{
        "FA", [](TStuetzeEC2& s, double v, TLengthUnit u) { s.FA = TLengthRecord(v, u); },
        [](const TStuetzeEC2& s) { return std::make_pair(s.FA.FValue, s.FA.FUnit); }});
}

std::vector<std::string> FieldNames(const TClassInfo& aClass) {
    std::vector<std::string> names;
    // Takes the fields in the order in which the class description lists them, ancestors included.
    // The names are copied, so the result does not depend on the members any longer.
    for (const TPersistMember* m : aClass.AllFields()) names.push_back(m->Name);
    return names;
}

// Own fields first, then each ancestor's, under the letter F and the property name.
TEST(ParameterPersistNames, FieldsInTheirStoredOrder) {
    // The fields of the common ancestors are written down once here and appended to each derived
    // class below. The spelling matters as well as the order, because these names appear in the
    // JSON form.
    const std::vector<std::string> beton = {
        "FAussparungen",      "FBauteilposition", "FPlattendicke", "FBetonGuete",        "FBetondeckungOben",
        "FBetondeckungUnten", "FNutzhoehe_dx",    "FNutzhoehe_dy", "FAussparungManuell", "FDeltaUKritManuell",
        "FDeltaUaManuell",    "FEinbindetiefe",   "FFugenbreite"};
    const std::vector<std::string> loadEU = {"FVd",
                                             "FVddyn",
                                             "FBodenpressung",
                                             "FErdbebenbelastung",
                                             "FMdx",
                                             "FMdy",
                                             "FFlaechenlast_qk1",
                                             "FFlaechenlast_qk2",
                                             "FTeilsicherheitsbeiwert_Gammaq1",
                                             "FTeilsicherheitsbeiwert_Gammaq2",
                                             "FBetaMode"};
    const std::vector<std::string> load = {"FLLinks", "FLRechts", "FLOben", "FLUnten",
                                           "FLasteinleitungsflaeche"};
    const std::vector<std::string> bewehrung = {
        "FStahlsorte",         "FStabbewehrung",     "FStabbewehrung1_ax", "FStabbewehrung1_ay",
        "FStabbewehrung1_dx",  "FStabbewehrung1_dy", "FEingabeAbstand1",   "FStabbewehrung1_Asx",
        "FStabbewehrung1_Asy", "FMattenbewehrung",   "FMattensorte"};
    // FNachweisSchnitt is written with a capital S in the middle, unlike the accessor
    // Nachweisschnitt(). The stored name is what counts here.
    const std::vector<std::string> stuetze = {"FTyp",
                                              "FA",
                                              "FB",
                                              "FC",
                                              "FRandA",
                                              "FRandB",
                                              "FRaender",
                                              "FNachweisSchnitt",
                                              "FSchnitt6d",
                                              "FCustomSchnitt",
                                              "FEinflussflaeche"};
    // Takes the first list by value and extends that copy, so the shared lists stay unchanged and
    // calls can be nested for several levels of ancestors.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Each list runs from the most derived class to the base. For TLoadSIA2003 these are 2 names,
    // then the 11 of the EU load, then the 5 of the common load, 18 in all.
    const std::vector<std::pair<const TClassInfo*, std::vector<std::string>>> cases = {
        {&TBetonEU::StaticClass(), join({"FFundamentueberstand_x", "FFundamentueberstand_y", "FGroesstkorn",
                                         "FDruckstrebenwinkel", "FEinwirkungsdauer"},
                                        beton)},
        {&TBetonUS::StaticClass(), join({"FPrestress", "FConcreteType"}, beton)},
        {&TStuetzeSIA2003::StaticClass(), stuetze},
        {&TStuetzeEC2::StaticClass(), join({"FQuerkraftbereicheBemessen"}, stuetze)},
        {&TLoadSIA2003::StaticClass(), join(join({"FKoeffizientKe", "FKe"}, loadEU), load)},
        {&TLoadSIA2013::StaticClass(),
         join(join({"FMsdx", "FMsdy", "FRsx", "FRsy", "FPlattenrotation", "FKe"}, loadEU), load)},
        {&TLoadEC2::StaticClass(),
         join(join({"FBeta", "FMEdxErweitert", "FMEdyErweitert", "Fvd_r", "Fvd_l", "Fvddyn_r", "Fvddyn_l",
                    "FBodenpressung_r", "FBodenpressung_l", "FBewehrterBereich_r", "FBewehrterBereich_l"},
                   loadEU),
              load)},
        {&TLoadUS::StaticClass(),
         join({"FV_u", "FM_ux", "FM_uy", "FSigma_u", "FIsseismic", "Fv_ur", "Fv_ul", "Fl_Sr", "Fl_Sl"},
              load)},
        {&TBewehrungSIA::StaticClass(), join({"FEingabeAbstand2",
                                              "FMattenbewehrung_Asx",
                                              "FMattenbewehrung_Asy",
                                              "FStabbewehrung2_Asx",
                                              "FStabbewehrung2_Asy",
                                              "FStabbewehrung2_dx",
                                              "FStabbewehrung2_ax",
                                              "FStabbewehrung2_dy",
                                              "FStabbewehrung2_ay",
                                              "FBiegebewehrung_Asxges",
                                              "FBiegebewehrung_Asyges",
                                              "FRhoX",
                                              "FRhoY",
                                              "FRho",
                                              "FKollapsbewehrung_dx",
                                              "FKollapsbewehrung_ax",
                                              "FKollapsbewehrung_dy",
                                              "FKollapsbewehrung_ay",
                                              "FSicherungTotaleinsturz",
                                              "FDintx",
                                              "FDinty",
                                              "FSintx",
                                              "FSinty",
                                              "FBetaTotaleinsturz",
                                              "FRhoXErforderlich",
                                              "FRhoYErforderlich"},
                                             bewehrung)},
        {&TBewehrungUS::StaticClass(), bewehrung},
        {&TRundschnittabschnitt::StaticClass(),
         {"FRadius", "FStartAngleLokal", "FEndAngleLokal", "FMittelpunkt", "FP1", "FP2", "FTyp",
          "FMittelPunktSchienenAchse", "FGroupIndex"}},
        {&TCustomRundschnitt::StaticClass(), {"FAlwaysFlup", "FList"}},
    };
    // Whole lists are compared, so a missing, additional, renamed or moved field fails, and the
    // message names the class.
    for (const auto& [cls, names] : cases) EXPECT_EQ(FieldNames(*cls), names) << cls->QualifiedName();
}

}  // namespace
}  // namespace pzw
