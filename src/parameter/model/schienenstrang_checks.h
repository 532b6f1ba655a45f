// The string lists of the design codes: each knows the permitted distances between the
// outermost studs of neighbouring strings in area C (next to the support) and area D (further
// out) and checks a layout against them.
#pragma once

#include <vector>

#include "parameter/model/schienenstrang.h"

namespace pzw {

// The checks of the codes that limit both areas by their permitted distances: C and D against
// GetZulAbstandC and GetZulAbstandD, after the group numbering, both must pass.
#define PZW_STRANG_CODE_CHECKS                                                                               \
    TGeometryCheck GetGeometryCheckC(double aNutzhoehe, double aPlattendicke,                                \
                                     TBauteilposition aBauteilposition, TLeistenanordnung aLeistenanordnung, \
                                     TCustomRundschnitt& aRundschnitt,                                       \
                                     std::vector<TSchienenstrang*>* aSchienenstraenge) override;             \
    TGeometryCheck GetGeometryCheckD(double aNutzhoehe, double aPlattendicke,                                \
                                     TBauteilposition aBauteilposition, TLeistenanordnung aLeistenanordnung, \
                                     TCustomRundschnitt& aRundschnitt,                                       \
                                     std::vector<TSchienenstrang*>* aSchienenstraenge) override;             \
    bool CheckGeometrie(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,          \
                        TLeistenanordnung aLeistenanordnung,                                                 \
                        std::vector<TSchienenstrang*>* aSchienenstraenge,                                    \
                        TCustomRundschnitt& aCustomRundschnitt, TGeometryCheck& aGeometryCheckC,             \
                        TGeometryCheck& aGeometryCheckD) override;                                           \
    using TCustomSchienenstrangList::CheckGeometrie;

// SIA 262 (2003): area C is not checked; area D allows 2 d.
class TSchienenstrangListSIA2003 : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2003)
  public:
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    TGeometryCheck GetGeometryCheckD(double aNutzhoehe, double aPlattendicke,
                                     TBauteilposition aBauteilposition, TLeistenanordnung aLeistenanordnung,
                                     TCustomRundschnitt& aRundschnitt,
                                     std::vector<TSchienenstrang*>* aSchienenstraenge) override;
    // Area C passes always (0 against 2147483647); the verdict is that of area D.
    bool CheckGeometrie(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                        TLeistenanordnung aLeistenanordnung, std::vector<TSchienenstrang*>* aSchienenstraenge,
                        TCustomRundschnitt& aCustomRundschnitt, TGeometryCheck& aGeometryCheckC,
                        TGeometryCheck& aGeometryCheckD) override;
    using TCustomSchienenstrangList::CheckGeometrie;
};

// SIA 262 (2003) with the assessment report: k(h) d in C, 4 d in D.
class TSchienenstrangListSIA2003Gutachten : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2003Gutachten)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    PZW_STRANG_CODE_CHECKS
};

// SIA 262 (2013): 1.5 d in C, 3 d in D.
class TSchienenstrangListSIA2013 : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2013)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    PZW_STRANG_CODE_CHECKS
};

// SIA 262 (2013) with the assessment report: k(h) d in C, 4 d in D.
class TSchienenstrangListSIA2013Gutachten : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2013Gutachten)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    PZW_STRANG_CODE_CHECKS
};

// Eurocode 2: C 1.5 d for foundation plates and single footings, else 1.7 d; D 2 d for
// foundation plates, else 3.5 d.
class TSchienenstrangListEC2 : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListEC2)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    PZW_STRANG_CODE_CHECKS
};

// Walls under the approval-based Eurocode 2 design: the reference points of neighbouring
// strings along each wall direction against each string's own permitted distance.
class TSchienenstrangListECWand : public TSchienenstrangListEC2 {
    PZW_PERSIST_CLASS(TSchienenstrangListECWand)
  public:
    TGeometryCheck GetGeometryCheckC(double aNutzhoehe, double aPlattendicke,
                                     TBauteilposition aBauteilposition, TLeistenanordnung aLeistenanordnung,
                                     TCustomRundschnitt& aRundschnitt,
                                     std::vector<TSchienenstrang*>* aSchienenstraenge) override;
    bool CheckGeometrie(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                        TLeistenanordnung aLeistenanordnung, std::vector<TSchienenstrang*>* aSchienenstraenge,
                        TCustomRundschnitt& aCustomRundschnitt, TGeometryCheck& aGeometryCheckC,
                        TGeometryCheck& aGeometryCheckD) override;
    using TSchienenstrangListEC2::CheckGeometrie;
};

// One entry of a neighbour-distance run: the string, its rail's start, its direction and the
// stud whose position is measured (null when the rail has none of the wanted area).
struct TAnkerschieneData {
    TSchienenstrang* ParentStrang = nullptr;
    double Start = 0.0;
    double Angle = 0.0;
    TAnker* LastAnker = nullptr;

    void Assign(const TAnkerschieneData& aSource) { *this = aSource; }
    // From the rail: its last stud of area C, or its last stud.
    void BuildBereichC(const TAnkerschiene& aRail);
    void BuildBereichD(const TAnkerschiene& aRail);
    // The plan point of the measured stud.
    TPoint3D Position() const;
};

// Orders run entries by group, then by the direction at which their axes meet the perimeter,
// within the group's angular window ([0, 360] for a single group). An axis that misses the
// perimeter has no place: Compare answers 0 for it, Sort puts it after the others.
class TAnkerschieneDataComparer {
  public:
    TAnkerschieneDataComparer(const TCustomRundschnitt& aRundschnitt, bool IsSingleGroupIndex)
        : FRundschnitt(aRundschnitt), FIsSingleGroupIndex(IsSingleGroupIndex) {}
    int Compare(const TAnkerschieneData& aLeft, const TAnkerschieneData& aRight) const;
    // Stable sort on the exact keys of Compare.
    void Sort(std::vector<TAnkerschieneData>& aRun) const;

  private:
    // The direction of the crossing, moved past 360 outside the window; false on a miss.
    bool Key(const TAnkerschieneData& aEntry, int aWindowGroup, double& aKey) const;

    const TCustomRundschnitt& FRundschnitt;
    bool FIsSingleGroupIndex;
};

// The largest distance between the measured studs of consecutive entries (0 for fewer than
// two); with a list and a limit above 0 both strings of a pair beyond it are listed once.
double GetMaxAbstandNachbarn(const std::vector<TAnkerschieneData>& aRun, std::vector<TSchienenstrang*>* aList,
                             double aLimit);

// The factor k(h) of the assessment reports: 1.7 up to h = 300 mm, 1.0 from 1000 mm, linear
// in between.
double GutachtenFaktorK(double aPlattendicke);

}  // namespace pzw
