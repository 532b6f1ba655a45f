#include "design/position_schnitte.h"

#include <cmath>
#include <numbers>

#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_sia2003.h"
#include "design/rundschnitt_us.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

enum class TRolle { Schnitt6d, Nachweis, Custom };

// The radius of each role for the European and the SIA 262:2013 codes: 6 dv, the code's own
// design distance, and the custom section's 1.0.
double Radius(TRolle aRolle, double dv, double aNachweisFaktor) {
    switch (aRolle) {
        case TRolle::Schnitt6d:
            return 6 * dv;
        case TRolle::Nachweis:
            return aNachweisFaktor * dv;
        case TRolle::Custom:
            return 1.0;
    }
    return 0;
}

TCustomRundschnitt& SchnittOf(const TCustomStuetze& aStuetze, TRolle aRolle) {
    switch (aRolle) {
        case TRolle::Schnitt6d:
            return aStuetze.Schnitt6d();
        case TRolle::Nachweis:
            return aStuetze.Nachweisschnitt();
        case TRolle::Custom:
            return aStuetze.CustomSchnitt();
    }
    return aStuetze.CustomSchnitt();
}

// Builds one role; false when the column's perimeter is not of the code's class.
bool BuildRolle(TPZWPosition& aPosition, const TStahlpilzInfo& aInfo, TRolle aRolle) {
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TCustomBeton& beton = *aPosition.FBeton;
    TCustomRundschnitt& schnitt = SchnittOf(stuetze, aRolle);
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    const double dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    const bool is6d = aRolle == TRolle::Schnitt6d;
    if (IsSIA2003Code(code)) {
        auto* sia = dynamic_cast<TRundschnittSIA2003*>(&schnitt);
        const auto* s = dynamic_cast<const TStuetzeSIA2003*>(&stuetze);
        const auto* b = dynamic_cast<const TBetonEU*>(&beton);
        const auto* l = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
        if (!sia || !s || !b || !l) return false;
        const double t = 5.5 * dv * std::tan(std::numbers::pi / 6);
        const double radius = is6d ? 6 * dv : aRolle == TRolle::Nachweis ? 0.5 * dv : 1.0;
        sia->InitRundschnitt(*s, *b, *l, dv, 1.5 * dv, is6d ? 1.5 * dv + t : 1.5 * dv, radius,
                             is6d ? s->C() + t : s->C(), code);
    } else if (IsEC2Code(code) || IsSIA2013Code(code)) {
        // The Eurocode and the SIA 262:2013 chains share their builder; the design section
        // lies at 2 dv and 0.5 dv.
        auto* formen = dynamic_cast<TRundschnittFormen*>(&schnitt);
        if (!formen) return false;
        const double radius = Radius(aRolle, dv, IsEC2Code(code) ? 2.0 : 0.5);
        if (aInfo.IsVorhanden)
            formen->InitRundschnittStahlpilz(*aPosition.FStahlpilz, beton, dv, radius, is6d);
        else
            formen->InitRundschnitt(stuetze, beton, dv, radius, is6d);
    } else if (IsUSCode(code)) {
        auto* us = dynamic_cast<TRundschnittUS*>(&schnitt);
        const auto* b = dynamic_cast<const TBetonUS*>(&beton);
        if (!us || !b) return false;
        if (aRolle == TRolle::Nachweis)
            us->InitRundschnittInnen(stuetze, *b);
        else
            us->InitRundschnitt10h(stuetze, *b);
    } else {
        return false;
    }
    schnitt.IntersectGaps(aPosition.FBeton->FAussparungen, aInfo, is6d, stuetze.IsWandecke());
    return true;
}

}  // namespace

void BuildPositionSchnitte(TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo) {
    if (!aPosition.FStuetze || !aPosition.FBeton) return;
    // The section at 6d first: its cut decides which openings count for the two others.
    for (const TRolle rolle : {TRolle::Schnitt6d, TRolle::Nachweis, TRolle::Custom})
        if (!BuildRolle(aPosition, aStahlPilzInfo, rolle)) return;
}

}  // namespace pzw
