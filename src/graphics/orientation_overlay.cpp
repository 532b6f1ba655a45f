#include "graphics/orientation_overlay.h"

#include <cmath>

#include "cad/arrows.h"
#include "cad/document.h"
#include "cad/gl_facade.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "cad/zoom_control.h"

namespace pzw {

namespace {

Matrix Translation(double x, double y, double z) {
    Matrix m = IdentityMatrix;
    m.val[3][0] = x;
    m.val[3][1] = y;
    m.val[3][2] = z;
    return m;
}

Matrix Scaling(double x, double y, double z) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = x;
    m.val[1][1] = y;
    m.val[2][2] = z;
    return m;
}

// The view's rotation alone: the translation dropped and the axes made unit vectors.
Matrix RotationOf(const Matrix& aViewMatrix) {
    Matrix r = aViewMatrix;
    for (int row = 0; row < 3; ++row) {
        const double n = std::sqrt(r.val[row][0] * r.val[row][0] + r.val[row][1] * r.val[row][1] +
                                   r.val[row][2] * r.val[row][2]);
        for (int c = 0; c < 3; ++c) r.val[row][c] = n > 0 ? r.val[row][c] / n : (row == c ? 1 : 0);
        r.val[row][3] = 0;
    }
    r.val[3][0] = r.val[3][1] = r.val[3][2] = 0;
    r.val[3][3] = 1;
    return r;
}

}  // namespace

TAdditionalGraphics::TAdditionalGraphics(TCAD_Document& aDocument)
    : FCad_Document(aDocument), fDocumentAxes(std::make_unique<TCAD_Document>()) {
    FCad_Document.ZoomControl().RotateNewAxis1 = TPoint3D{1, 0, 0};
    fDocumentAxes->New(true);
    fDocumentAxes->CurrentColIndex = 7;
    BuildAxes();
}

TAdditionalGraphics::~TAdditionalGraphics() {
    if (fShowAxes || fShowCube) FCad_Document.OnAfterRender = nullptr;
}

void TAdditionalGraphics::BuildAxes() {
    TCAD_Document& doc = *fDocumentAxes;
    TUniversalCADObject& group = doc.CurrentFloor->ChildList()->NewGroup("Axes");
    group.SetShellFang(false);
    TUniversalCADObject& arrows = group.ChildList()->NewConstruction("Axes Arrows");
    arrows.SetShellFang(false);
    struct TAxis {
        TPoint3D Direction;
        std::int16_t ArrowColor, TextColor;
        const char* Letter;
    };
    const TAxis axes[] = {{{-1, 0, 0}, 242, 16, "x"}, {{0, -1, 0}, 92, 86, "y"}, {{0, 0, -1}, 172, 166, "z"}};
    for (const TAxis& a : axes) {
        doc.CurrentColIndex = a.ArrowColor;
        TArrow_* arrow =
            arrows.Entities()->AddArrow(1, 1.0, 0, a.Direction, 16, 0.1, 0.2, 0.8, 2.5, TPoint3D{});
        arrow->EnableLightning(false);
    }
    TUniversalCADObject& texts = group.ChildList()->NewConstruction("Axes Texts");
    texts.SetShellFang(false);
    for (const TAxis& a : axes) {
        doc.CurrentColIndex = a.TextColor;
        const TPoint3D p = a.Direction.Scale(3.8);
        TMText_* text = texts.Entities()->AddMText(1, 1.0, 0, TPoint3D{0, 0, 1}, 0, 180, p, p,
                                                   std::string("\\fArial|b0|i0|c0|p34;") + a.Letter, "", 1,
                                                   1000.0, 1.0, 1.0, 1.0, 0, 5, 0, 0);
        text->EnableLightning(false);
    }
}

void TAdditionalGraphics::Enable(bool aShowCube, double aAngle, bool aShowAxes, double aTranslateFactorAxes,
                                 double aScaleFactorAxes) {
    fShowCube = aShowCube;
    FAngle = aAngle;
    fShowAxes = aShowAxes;
    fTranslateFactorAxes = aTranslateFactorAxes;
    fScaleFactorAxes = aScaleFactorAxes;
    if (fShowCube || fShowAxes) {
        FCad_Document.OnAfterRender = [this](TRenderContextInfo& rci, bool, bool) {
            const TCAD_View* view = FCad_Document.CADView();
            Render(rci, view ? view->GetCurrentOCS() : IdentityMatrix);
        };
    } else {
        FCad_Document.OnAfterRender = nullptr;
    }
}

Matrix TAdditionalGraphics::AxesMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const {
    const double w = aWidth, h = aHeight;
    const double f = fTranslateFactorAxes, s = fScaleFactorAxes;
    const Matrix translate = Translation(2.75 * f * 30 / w - 1, 2.75 * f * 30 / h - 1, 0);
    const Matrix scale = Scaling(30 / w * s, 30 / h * s, 0.1 * s);
    const Matrix turn = TMatrixUtils::RotateMatrix(3.14159265358979323846L, TPoint3D{0, 0, 1});
    // Row vectors: the view's rotation first, the window placement last.
    return RotationOf(aViewMatrix).MatrixMultiply(turn).MatrixMultiply(scale).MatrixMultiply(translate);
}

void TAdditionalGraphics::Render(TRenderContextInfo& aRci, const Matrix& aViewMatrix) {
    if (!aRci.GL || aRci.viewPortWidth <= 0 || aRci.viewPortHeight <= 0) return;
    if (fShowAxes)
        RenderDocument(aRci, *fDocumentAxes,
                       AxesMatrix(aRci.viewPortWidth, aRci.viewPortHeight, aViewMatrix));
}

void TAdditionalGraphics::RenderDocument(TRenderContextInfo& aRci, TCAD_Document& aDocument,
                                         const Matrix& aMatrix) {
    TGLFacade& gl = *aRci.GL;
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    float m[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = static_cast<float>(aMatrix.val[r][c]);
    gl.MultMatrixf(m);
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    // The symbol lies over the drawing, whatever the drawing's depth there.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    if (aRci.GLStates) aRci.GLStates->Reset();
    aDocument.Render(aRci, true, true);
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.PopMatrix();
}

}  // namespace pzw
