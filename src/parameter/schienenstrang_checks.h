// The string lists of the design codes: each knows the permitted distances between the
// outermost studs of neighbouring strings in area C (next to the support) and area D (further
// out) and checks a layout against them.
#pragma once

#include "parameter/schienenstrang.h"

namespace pzw {

// SIA 262 (2003): area C is not checked; area D allows 2 d.
class TSchienenstrangListSIA2003 : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2003)
  public:
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
};

// SIA 262 (2003) with the assessment report: k(h) d in C, 4 d in D.
class TSchienenstrangListSIA2003Gutachten : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2003Gutachten)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
};

// SIA 262 (2013): 1.5 d in C, 3 d in D.
class TSchienenstrangListSIA2013 : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2013)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
};

// SIA 262 (2013) with the assessment report: k(h) d in C, 4 d in D.
class TSchienenstrangListSIA2013Gutachten : public TCustomSchienenstrangList {
    PZW_PERSIST_CLASS(TSchienenstrangListSIA2013Gutachten)
  public:
    double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
    double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                          double aPlattendicke) const override;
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
};

// Walls under the approval-based Eurocode 2 design: the reference points of neighbouring
// strings along each wall direction against each string's own permitted distance.
class TSchienenstrangListECWand : public TSchienenstrangListEC2 {
    PZW_PERSIST_CLASS(TSchienenstrangListECWand)
};

// The factor k(h) of the assessment reports: 1.7 up to h = 300 mm, 1.0 from 1000 mm, linear
// in between.
double GutachtenFaktorK(double aPlattendicke);

}  // namespace pzw
