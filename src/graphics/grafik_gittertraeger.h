// The sketch of one lattice girder in the joint-shear dialog: a piece of two diagonal spacings
// centred on the origin, seen in perspective from above at an angle, lit like the design views.
// The left mouse button pans it, the right one turns it about the vertical and the horizontal
// axis of the screen.
#pragma once

#include "graphics/pzw_custom_grafik.h"

namespace pzw {

class TGittertraeger;
class TPZWPosition;

class TGrafikGittertraeger : public TPZWCustomGrafik {
  public:
    // The document must have its view (TCAD_Document::Initialize) and outlive the sketch.
    explicit TGrafikGittertraeger(TCAD_Document& aDocument);
    ~TGrafikGittertraeger() override;

    // The girder shown and the position whose member draws it; null girder: only the lights.
    void SetGittertraeger(const TPZWPosition* aPosition, const TGittertraeger* aGittertraeger) {
        fPosition = aPosition;
        FGittertraeger = aGittertraeger;
    }
    const TGittertraeger* Gittertraeger() const { return FGittertraeger; }

    // Builds the sketch anew, resets the view and zooms to everything.
    void UpdateGrafik();
    double GetMassTextHeight() const override { return 2 * TPZWCustomGrafik::GetMassTextHeight(); }

    // The turn the mouse has given the view so far (degrees about the screen's X and Z axes).
    double RotationX() const { return fRotX; }
    double RotationZ() const { return fRotZ; }

  private:
    void InitView();
    void MouseDown(int aButton, int X, int Y);
    void MouseMove(int X, int Y);

    const TPZWPosition* fPosition = nullptr;
    const TGittertraeger* FGittertraeger = nullptr;
    bool fRotating = false;
    int fLastX = 0, fLastY = 0;
    double fRotX = 0, fRotZ = 0;
};

}  // namespace pzw
