// A layout list whose strings are given directly, for testing the rules and the placement apart
// from the section geometry.
#pragma once

#include <vector>

#include "design/verlegeabschnitt.h"

namespace pzw {

class TGivenStringsList : public TCustomVerlegeabschnittList {
  public:
    double GetBereichAussen(double ls, double) const override { return ls; }

    std::vector<TStrangLage> FLagen;  // starts without the joint width
    mutable TPointList FOutline;      // the outline of the last placement

  protected:
    void GetStrangLagen(const TPointList& aOutline, double aFugenbreite, const TCustomResultEU&,
                        std::vector<TStrangLage>& aLagen) const override {
        FOutline = aOutline;
        aLagen = FLagen;
        for (auto& l : aLagen) l.FStart += aFugenbreite;
    }
    TLeistenanordnung GetLeistenanordnung() const override { return leaAngular; }
};

}  // namespace pzw
