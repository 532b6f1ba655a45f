// The influence areas of the design codes (the base is parameter/custom_einflussflaeche.h).
// The supports reach them through the class tables that RegisterDesignClasses fills.
#pragma once

#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/stuetze.h"

namespace pzw {

class TEinflussflaecheSIA2013 : public TCustomEinflussflaeche {
    PZW_PERSIST_CLASS(TEinflussflaecheSIA2013)
  public:
    TPointListArray AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                     const TCustomLoad* aLoad,
                                     TBemessungsvorschriftPZW aBerechnungsverfahren) const override;
};

class TEinflussflaecheEC2 : public TCustomEinflussflaeche {
    PZW_PERSIST_CLASS(TEinflussflaecheEC2)
  public:
    TPointListArray AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                     const TCustomLoad* aLoad,
                                     TBemessungsvorschriftPZW aBerechnungsverfahren) const override;
    // Influence lengths of a rectangular support: x belongs to A, y to B.
    static TdblPoint GetEinflussLaengen(double Nutzhoehe, double A, double B) {
        return TStuetzeEC2::GetEinflussLaengen(Nutzhoehe, A, B);
    }
};

class TEinflussflaecheUS : public TCustomEinflussflaeche {
    PZW_PERSIST_CLASS(TEinflussflaecheUS)
  public:
    TPointListArray AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                     const TCustomLoad* aLoad,
                                     TBemessungsvorschriftPZW aBerechnungsverfahren) const override;
};

// SIA 262:2003: depends on the edge situation and, at slab edges, on the load: only the
// nominal support area counts there, placed away from the free edges. Needs a TStuetzeSIA2003,
// a TBetonEU and a TLoadEU; other classes raise std::invalid_argument.
class TEinflussflaecheSIA2003 : public TCustomEinflussflaeche {
    PZW_PERSIST_CLASS(TEinflussflaecheSIA2003)
  public:
    TPointListArray AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                     const TCustomLoad* aLoad,
                                     TBemessungsvorschriftPZW aBerechnungsverfahren) const override;
    // Mean of the element centres (each the mean of its distinct vertices), z = 0; the origin
    // without elements.
    TPoint3D Schwerpunkt(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, const TCustomLoad* aLoad,
                         TBemessungsvorschriftPZW aBerechnungsverfahren) const;
};

}  // namespace pzw
