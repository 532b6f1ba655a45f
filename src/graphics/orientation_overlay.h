// The orientation symbol drawn over a drawing's view: three coordinate axes labelled x, y and z
// in the lower left corner, turning with the view. The symbol lives in a CAD document of its
// own and is drawn after the view's document, at a fixed place and size in the window.
#pragma once

#include <memory>

#include "cad/scene_object.h"
#include "geometry/matrix.h"

namespace pzw {

class TCAD_Document;

// Window pixels of one overlay unit, and the distance of the axes' origin from the left and
// the bottom edge for a placement factor.
inline constexpr double kOverlayUnitPixels = 15;
inline double AxesOriginPixels(double aTranslateFactorAxes) {
    return 2.75 * aTranslateFactorAxes * kOverlayUnitPixels;
}

class TAdditionalGraphics {
  public:
    // Builds the symbols; the view's document stays the caller's and must outlive the overlay.
    explicit TAdditionalGraphics(TCAD_Document& aDocument);
    ~TAdditionalGraphics();
    TAdditionalGraphics(const TAdditionalGraphics&) = delete;
    TAdditionalGraphics& operator=(const TAdditionalGraphics&) = delete;

    // Stores what is shown and where; while anything is shown the overlay draws after every
    // frame of the view's document, otherwise the document's after-render hook is cleared.
    void Enable(bool aShowCube, double aAngle, bool aShowAxes, double aTranslateFactorAxes,
                double aScaleFactorAxes);
    bool ShowAxes() const { return fShowAxes; }
    bool ShowCube() const { return fShowCube; }
    double TranslateFactorAxes() const { return fTranslateFactorAxes; }
    double ScaleFactorAxes() const { return fScaleFactorAxes; }
    // Draws the shown symbols under the view's rotation (aViewMatrix, translation ignored) on a
    // viewport of the render context's size.
    void Render(TRenderContextInfo& aRci, const Matrix& aViewMatrix);
    // The matrix the axes are drawn with for a viewport (row vectors; window-fixed translation
    // and scale in normalised device coordinates, turned by 180 degrees about z, then the view's
    // rotation).
    Matrix AxesMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const;
    // The navigation cube is not shown in this program (and not built): nothing to pick.
    bool FangMouseOver(int, int) const { return false; }
    bool FangHandled() const { return false; }
    TCAD_Document& AxesDocument() const { return *fDocumentAxes; }

  private:
    void BuildAxes();
    void RenderDocument(TRenderContextInfo& aRci, TCAD_Document& aDocument, const Matrix& aMatrix);

    TCAD_Document& FCad_Document;
    std::unique_ptr<TCAD_Document> fDocumentAxes;
    bool fShowCube = false, fShowAxes = false;
    double fTranslateFactorAxes = 1, fScaleFactorAxes = 1;
    double FAngle = 0;
};

}  // namespace pzw
