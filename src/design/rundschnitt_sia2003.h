// The SIA 262:2003 control perimeter: the chain at a given distance from the support faces,
// with the support reduced to the nominal area the design shear force needs in compression, run
// out to free slab edges, and counted only near the corners of long sides.
#pragma once

#include "parameter/core/domain_enums.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

class TBetonEU;
class TLoadEU;
class TStuetzeSIA2003;

class TRundschnittSIA2003 : public TCustomRundschnitt {
    PZW_PERSIST_CLASS(TRundschnittSIA2003)
  public:
    using TCustomRundschnitt::InitRundschnitt;

    // The lengths as the design passes them: Nutzhoehe dv, Einflusslaenge L and
    // Einflusslaenge30Grad L30 (the counted reach along a side from a corner), Radius r from
    // the faces, C30Grad the wall's reach. fcd follows the design code; Vd is the load's.
    void InitRundschnitt(const TStuetzeSIA2003& aStuetze, const TBetonEU& aBeton, const TLoadEU& aLoad,
                         double Nutzhoehe, double Einflusslaenge, double Einflusslaenge30Grad, double Radius,
                         double C30Grad, TBemessungsvorschriftPZW aBerechnungsverfahren);
    // The chain for the soil-pressure deduction: the same; nothing for a column or a concrete
    // of another code.
    using TCustomRundschnitt::InitRundschnitt_Bodenpressung;
    void InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                       const TLoadEU& aLoad, double Nutzhoehe, double Einflusslaenge,
                                       double Einflusslaenge30Grad, double Radius, double C30Grad,
                                       TBemessungsvorschriftPZW aBerechnungsverfahren) override;

    // The smallest whole angle in degrees whose circular segment in a circle of radius R holds
    // Anom; 360 when Anom exceeds Aeff.
    static int SegmentWinkel(double Anom, double Aeff, double R);

  private:
    struct TInput;
    class TWalker;

    void InitRechteck(const TInput& in);
    void InitRechteckRand(const TInput& in, double A, double B, double RB);
    void InitRechteckEcke(const TInput& in, double A, double B, double RA, double RB, const TPoint3D& S);
    void InitWandende(const TInput& in);
    void InitWandecke(const TInput& in);
    void InitKreisRand(const TInput& in, double RB);
    void InitKreisEcke(const TInput& in);
    void InitOval(const TInput& in);
};

}  // namespace pzw
