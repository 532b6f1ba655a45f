/*
 * Checks the stored inputs of a position against the limits of the input pages and words each
 * value outside them as a message. Faults switches the global units to those of the position,
 * checks the column, then concrete and load by the US or the other rules, then the openings, and
 * puts the units back. The checks rely on that switch, because values, limits and suffixes are
 * read in the global display unit. The pages' own Rows functions decide which optional fields
 * count. Findings gather through TCheck in one list, and FaultText later words each from its own
 * record.
 */
#include "pages/stored_inputs.h"

#include <charconv>
#include <cmath>

#include "pages/aussparung_rules.h"
#include "pages/belastung_rules.h"
#include "pages/beton_rules.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_stuetze.h"
#include "pages/number_format.h"
#include "pages/page_editors.h"
#include "pages/stuetze_rules.h"
#include "pages/us_page_rules.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/file_faults.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw::storedinputs {

namespace {

// NaN compares false with everything and would pass both range tests, so non-finite values are
// caught first, even where no limit is in use. The limits themselves are allowed: with 0 to 80 in
// use, 80 passes and 80.5 does not.
bool Outside(double aValue, const TNumberLimits& aLimits) {
    if (!std::isfinite(aValue)) return true;
    return (aLimits.UseMin && aValue < aLimits.Min) || (aLimits.UseMax && aValue > aLimits.Max);
}

// Collects the faults of one position.
class TCheck {
  public:
    // Keeps a reference to the caller's list, which must outlive this object.
    explicit TCheck(std::vector<TFault>& aFaults) : fFaults(aFaults) {}

    // A length, force, moment or stress object: its value in the global display unit.
    // A quantity field (an object or a value record): its value in the global display unit.
    template <class TField>
    void Quantity(int aItem, const std::string& aField, const TField& aValue, const TNumberLimits& aLimits) {
        using Q = typename fieldaccess::QuantityOf<TField>::Type;
        // Suffix and decimals are read now and stored with the fault, so its text stays in the
        // position's units after Faults has put the global ones back.
        Number(aItem, aField, fieldaccess::GlobalValue(aValue), aLimits, Q::GetUnitSuffix(),
               Q::GetDecimalPlaces());
    }
    // Nothing is converted here: value, limits and suffix must already be in the same unit.
    // aDecimals serves the text only; the comparison uses the unrounded value.
    void Number(int aItem, const std::string& aField, double aValue, const TNumberLimits& aLimits,
                const std::string& aUnit, int aDecimals = 2) {
        if (Outside(aValue, aLimits)) fFaults.push_back({aItem, aField, aValue, aLimits, aUnit, aDecimals});
    }

  private:
    std::vector<TFault>& fFaults;
};

// Needs the position's units to be set already, since they pick the millimetre or the other set of
// limits. The flags from Rows keep fields that do not apply to the column type out of the result.
void CheckStuetze(const TPZWPosition& p, TCheck& c) {
    using namespace stuetzepage;
    namespace t = stuetzetext;
    const TCustomStuetze& s = *p.FStuetze;
    const TRows rows = Rows(p, false);
    const bool mm = TLengthValue::GlobalUnit == lu_mm;
    // Affects only the label of side B; the limits are the same for walls and columns.
    const bool wall = s.FTyp == stWandEnde || s.FTyp == stWandEcke;
    // FA holds side A, the diameter or the wall width, depending on the column type. The row flags
    // pick the label, and the diameter has an item id and limits of its own.
    if (rows.A) c.Quantity(kStuetzeA, GetRes(t::kA), s.FA, Limits(kStuetzeA, mm));
    if (rows.Durchmesser)
        c.Quantity(kStuetzeDurchmesser, GetRes(t::kDurchmesser), s.FA, Limits(kStuetzeDurchmesser, mm));
    if (rows.Wandbreite) c.Quantity(kStuetzeA, GetRes(t::kWandbreite), s.FA, Limits(kStuetzeA, mm));
    if (rows.B) c.Quantity(kStuetzeB, GetRes(wall ? t::kBWand : t::kB), s.FB, Limits(kStuetzeB, mm));
    if (rows.C) c.Quantity(kStuetzeC, GetRes(t::kC), s.FC, Limits(kStuetzeC, mm));
    if (rows.RandA) c.Quantity(kStuetzeRandA, GetRes(t::kRand) + " A", s.FRandA, Limits(kStuetzeRandA, mm));
    if (rows.RandB) c.Quantity(kStuetzeRandB, GetRes(t::kRand) + " B", s.FRandB, Limits(kStuetzeRandB, mm));
}

// Thickness, effective depths and covers are checked for every member, the other fields only when
// their row applies.
void CheckBetonEU(const TPZWPosition& p, TCheck& c) {
    using namespace betonpage;
    namespace t = betontext;
    const TCustomBeton& b = *p.FBeton;
    // The overhangs and the grain size are read through TBetonEU. For concrete of another class
    // the pointer is null and those checks are skipped.
    const auto* eu = dynamic_cast<const TBetonEU*>(&b);
    const TRows rows = Rows(p, true);
    const TBauteilposition member = b.FBauteilposition;
    // The member is a parameter because the covers below ask for the limits of a different one.
    // The decimals Limits returns are dropped, as Quantity takes them from the quantity type.
    const auto limits = [&](int aItem, TBauteilposition aMember) {
        int decimals = 0;
        return Limits(aItem, aMember, decimals);
    };
    // Relies on the order of the enum: members after btElementDecke are labelled as foundations,
    // the rest as slabs.
    const int thickness = member > btElementDecke ? t::kFundamentdicke : t::kPlattendicke;
    c.Quantity(kPlattendicke, GetRes(thickness), b.FPlattendicke, limits(kPlattendicke, member));
    c.Quantity(kNutzhoeheX, GetRes(t::kNutzhoehe) + " x", b.FNutzhoehe_dx, limits(kNutzhoeheX, member));
    c.Quantity(kNutzhoeheY, GetRes(t::kNutzhoehe) + " y", b.FNutzhoehe_dy, limits(kNutzhoeheY, member));
    // The covers against the widest limits of any member: a slab turned into a footing keeps
    // its covers, which the footing's editor would start higher.
    const TNumberLimits cover = limits(kBetondeckungOben, btMassivDecke);
    c.Quantity(kBetondeckungOben, GetRes(t::kDeckungOben), b.FBetondeckungOben, cover);
    c.Quantity(kBetondeckungUnten, GetRes(t::kDeckungUnten), b.FBetondeckungUnten, cover);
    if (rows.Einbindetiefe)
        c.Quantity(kEinbindetiefe, GetRes(t::kEinbindetiefe), b.FEinbindetiefe,
                   limits(kEinbindetiefe, member));
    if (rows.Fugenbreite)
        c.Quantity(kFugenbreite, GetRes(t::kFugenbreite), b.FFugenbreite, limits(kFugenbreite, member));
    if (eu && rows.FundamentueberstandX)
        c.Quantity(kFundamentueberstandX, GetRes(t::kFundamentueberstand) + " x", eu->FFundamentueberstand_x,
                   limits(kFundamentueberstandX, member));
    if (eu && rows.FundamentueberstandY)
        c.Quantity(kFundamentueberstandY, GetRes(t::kFundamentueberstand) + " y", eu->FFundamentueberstand_y,
                   limits(kFundamentueberstandY, member));
    if (eu && rows.Groesstkorn)
        c.Quantity(kGroesstkorn, GetRes(t::kGroesstkorn), eu->FGroesstkorn, limits(kGroesstkorn, member));
}

// A load of another class yields no faults. The load values are plain numbers, so they go to
// Number with their suffix and decimals named here, not through Quantity.
void CheckLoadEU(const TPZWPosition& p, TCheck& c) {
    using namespace belastungpage;
    namespace t = belastungtext;
    const auto* load = dynamic_cast<const TLoadEU*>(p.FLoad.get());
    if (!load) return;
    const TRows rows = Rows(p);
    // The limits of the loads are asked for with the plate thickness, so the same load may pass on
    // one plate and fail on another.
    const double h = p.FBeton->Plattendicke();
    if (rows.Belastung)
        c.Number(kDurchstanzlast, GetRes(t::kDurchstanzlast), load->FVd, Limits(kDurchstanzlast, h),
                 TForceValue::GetUnitSuffix(), TForceValue::GetDecimalPlaces());
    // The same FVd as above, read here as a line load: item id, limits and suffix change with the
    // row that applies.
    if (rows.BelastungWand || rows.BelastungStreifenfundament)
        c.Number(kStreifenlast, GetRes(t::kStreifenlast), load->FVd, Limits(kStreifenlast, h),
                 TLineLoadValue::GetUnitSuffix(), TLineLoadValue::GetDecimalPlaces());
    if (rows.Lastschwingbreite)
        c.Number(kLastschwingbreite, GetRes(t::kLastschwingbreite), load->FVddyn,
                 Limits(kLastschwingbreite, h), TForceValue::GetUnitSuffix(),
                 TForceValue::GetDecimalPlaces());
    // The suffix is a fixed constant, while the decimals come from the stress unit in force.
    if (rows.Bodenpressung)
        c.Number(kBodenpressung, GetRes(t::kBodenpressung), load->FBodenpressung, Limits(kBodenpressung, h),
                 kBodenpressungSuffix, TStressValue::GetDecimalPlaces());
    if (rows.Einspannmomente) {
        c.Number(kEinspannmomentMx, GetRes(t::kEinspannmoment) + " x", load->FMdx,
                 Limits(kEinspannmomentMx, h), TMomentValue::GetUnitSuffix(),
                 TMomentValue::GetDecimalPlaces());
        c.Number(kEinspannmomentMy, GetRes(t::kEinspannmoment) + " y", load->FMdy,
                 Limits(kEinspannmomentMy, h), TMomentValue::GetUnitSuffix(),
                 TMomentValue::GetDecimalPlaces());
    }
}

// The limits follow the design code, not the member as in CheckBetonEU; the member only picks the
// label of the thickness. The fields read here belong to the base class, so no cast is needed.
void CheckBetonUS(const TPZWPosition& p, TCheck& c) {
    using namespace betonus;
    namespace t = betonustext;
    const TCustomBeton& b = *p.FBeton;
    const TBemessungsvorschriftPZW code = p.Bemessungsvorschrift();
    const TRows rows = Rows(p.FStuetze->FTyp, true);
    const int thickness = b.FBauteilposition > btElementDecke ? t::kFundamentdicke : t::kPlattendicke;
    c.Quantity(kPlattendicke, GetRes(thickness), b.FPlattendicke, Limits(kPlattendicke, code));
    c.Quantity(kNutzhoeheX, GetRes(t::kNutzhoehe) + " x", b.FNutzhoehe_dx, Limits(kNutzhoeheX, code));
    c.Quantity(kNutzhoeheY, GetRes(t::kNutzhoehe) + " y", b.FNutzhoehe_dy, Limits(kNutzhoeheY, code));
    c.Quantity(kBetondeckungOben, GetRes(t::kDeckungOben), b.FBetondeckungOben,
               Limits(kBetondeckungOben, code));
    c.Quantity(kBetondeckungUnten, GetRes(t::kDeckungUnten), b.FBetondeckungUnten,
               Limits(kBetondeckungUnten, code));
    if (rows.Einbindetiefe)
        c.Quantity(kEinbindetiefe, GetRes(t::kEinbindetiefe), b.FEinbindetiefe, Limits(kEinbindetiefe, code));
}

// A load of another class yields no faults. The shear force is checked for every position, the
// moments and the soil stress only when column type and member call for them.
void CheckLoadUS(const TPZWPosition& p, TCheck& c) {
    using namespace belastungus;
    namespace t = belastungustext;
    const auto* load = dynamic_cast<const TLoadUS*>(p.FLoad.get());
    if (!load) return;
    const TBemessungsvorschriftPZW code = p.Bemessungsvorschrift();
    const TRows rows = Rows(p.FStuetze->FTyp, p.FBeton->FBauteilposition);
    c.Quantity(kVu, GetRes(t::kVu), load->FV_u, Limits(kVu, code));
    if (rows.VuMoments) {
        c.Quantity(kMux, GetRes(t::kMoment) + " x", load->FM_ux, Limits(kMux, code));
        c.Quantity(kMuy, GetRes(t::kMoment) + " y", load->FM_uy, Limits(kMuy, code));
    }
    if (rows.SigmaU) c.Quantity(kSigmaU, GetRes(t::kSigmaU), load->FSigma_u, Limits(kSigmaU, code));
}

void CheckAussparungen(const TPZWPosition& p, TCheck& c) {
    using namespace aussparungpage;
    const TAussparungList& list = p.FBeton->FAussparungen;
    // The maximum is kept in millimetres and converted to the display unit. Zero is allowed, so an
    // opening without width is no fault, while a negative one is.
    const TNumberLimits size{0, TLengthValue::ConvertedValue(kMaxSizeMm, lu_mm), true, true};
    for (int i = 0; i < list.Count(); ++i) {
        // The list counts from 0, the label from 1: the entry at index 0 is named as opening 1.
        const std::string opening = FormatText(GetRes(20037855), {std::to_string(i + 1)}) + ": ";
        // Width and height of all openings share one item id, so only the field text tells which
        // opening and which side a fault belongs to.
        c.Number(kAussparungGeaendert, opening + GetRes(aussparungtext::kBreite), list[i].Width(), size,
                 TLengthValue::GetUnitSuffix(), TLengthValue::GetDecimalPlaces());
        c.Number(kAussparungGeaendert, opening + GetRes(aussparungtext::kHoehe), list[i].Height(), size,
                 TLengthValue::GetUnitSuffix(), TLengthValue::GetDecimalPlaces());
    }
}

// The number as the pages show it, in the user's number format; one far beyond any input in the
// shortest exponent form ("1e+308").
std::string NumberText(double aValue, int aDecimals) {
    if (std::fabs(aValue) >= 1e9) {
        char text[32];
        // Without a format argument to_chars writes the shorter of plain and exponent notation
        // that reads back exactly: 1500000000 becomes "1.5e+09". aDecimals and the user's number
        // format play no part here, and 32 characters hold any double in this form.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, aValue);
        // to_chars writes no terminating null, so the string is built from the end pointer.
        return ec == std::errc() ? std::string(text, end) : std::string();
    }
    return numtext::Grouped(aValue, aDecimals, FormatSettings());
}

std::string WithUnit(double aValue, int aDecimals, const std::string& aUnit) {
    const std::string number = NumberText(aValue, aDecimals);
    return aUnit.empty() ? number : number + " " + aUnit;
}

}  // namespace

std::vector<TFault> Faults(const TPZWPosition& aPosition) {
    std::vector<TFault> faults;
    // A position lacking column, concrete or load is not checked at all, so an empty result does
    // not prove that its values are within limits.
    if (!aPosition.FStuetze || !aPosition.FBeton || !aPosition.FLoad) return faults;
    // Taken before UpdateUnitSystem changes the global units; taken later, it would hold the
    // position's units instead of the caller's.
    const TUnitSystemState units;
    aPosition.UpdateUnitSystem();
    TCheck check(faults);
    CheckStuetze(aPosition, check);
    if (aPosition.IsBemessungsvorschriftUS()) {
        CheckBetonUS(aPosition, check);
        CheckLoadUS(aPosition, check);
    } else {
        CheckBetonEU(aPosition, check);
        CheckLoadEU(aPosition, check);
    }
    CheckAussparungen(aPosition, check);
    // The checks read the global units, so a new check belongs above this line.
    units.Restore();
    return faults;
}

std::string FaultText(const TFault& aFault) {
    const TNumberLimits& l = aFault.Limits;
    const auto text = [&](double aValue) { return WithUnit(aValue, aFault.Decimals, aFault.Unit); };
    // With both limits in use the text names both, with only a lower one just that, otherwise the
    // upper one.
    const std::string range = l.UseMin && l.UseMax ? FormatText(GetRes(20037852), {text(l.Min), text(l.Max)})
                              : l.UseMin           ? FormatText(GetRes(20037853), {text(l.Min)})
                                                   : FormatText(GetRes(20037854), {text(l.Max)});
    // NaN and infinity have no useful number to show, so this message names only the field and the
    // allowed range.
    if (!std::isfinite(aFault.Value)) return FormatText(GetRes(20037851), {aFault.Field, range});
    return FormatText(GetRes(20037850), {aFault.Field, text(aFault.Value), range});
}

// Keeps the order of Faults: column, concrete, load, openings. An empty list means that no fault
// was found.
std::vector<std::string> FaultTexts(const TPZWPosition& aPosition) {
    std::vector<std::string> texts;
    for (const TFault& fault : Faults(aPosition)) texts.push_back(FaultText(fault));
    return texts;
}

}  // namespace pzw::storedinputs
