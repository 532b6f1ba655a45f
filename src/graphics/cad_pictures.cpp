#include "graphics/cad_pictures.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <memory>
#include <stdexcept>

#include "cad/document.h"
#include "cad/gl_facade.h"

namespace pzw {

namespace {

constexpr int kPictureDpi = 300;
// The resolution the screen drawing is made for.
constexpr float kScreenDpi = 96;

// The facade of the pictures' contexts, with strokes widened from screen to picture resolution;
// it outlives every display list compiled through it.
TGLReal& PictureGL() {
    static TGLReal gl(kPictureDpi / kScreenDpi);
    return gl;
}

// An off-screen context made current for the duration of one picture.
class TOffscreenContext {
  public:
    TOffscreenContext() {
        fContext.setFormat(QSurfaceFormat::defaultFormat());
        fSurface.setFormat(QSurfaceFormat::defaultFormat());
        fSurface.create();
        if (!fContext.create() || !fSurface.isValid() || !fContext.makeCurrent(&fSurface))
            throw std::runtime_error("no OpenGL context for the CAD picture");
    }
    ~TOffscreenContext() { fContext.doneCurrent(); }
    TOffscreenContext(const TOffscreenContext&) = delete;
    TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  private:
    QOpenGLContext fContext;
    QOffscreenSurface fSurface;
};

QImage RenderFrame(TCAD_View& aView, int aWidth, int aHeight) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(aWidth, aHeight, format);
    if (!fbo.isValid() || !fbo.bind()) throw std::runtime_error("no framebuffer for the CAD picture");
    aView.Render(PictureGL(), aWidth, aHeight);
    QImage frame = fbo.toImage(true);
    fbo.release();
    return frame;
}

// The picture view: the document's limits and drawing, the camera and orientation of its view.
QImage RenderDocument(TCAD_Document& aDocument, int aWidth, int aHeight, double aZoomFactor, bool aScale) {
    TCAD_View* source = aDocument.CADView();
    if (!source) throw std::logic_error("a CAD document without a view has no pictures");
    TOffscreenContext context;
    TCAD_View view;
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    view.Resize(aWidth, aHeight);
    view.UpdateLimit = [&aDocument](bool aTransformed, TCAD_ViewDimensions& aLimits) {
        aDocument.UpdateTLimit(aTransformed, aLimits);
    };
    view.OnRender = [&aDocument](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        aDocument.Render(rci, renderSelf, renderChildren);
    };
    view.OnApplyLights = [&aDocument](TGLFacade& aGL) { aDocument.ApplyLightSources(aGL); };
    view.ClientAreaCamera.Assign(source->ClientAreaCamera);
    // The orientation and the lights; the render handler stays this view's own, so that no
    // overlay of the document's view (rubber bands, snap marker) reaches the picture.
    TGLOnBaseRootRender own = view.RootGLObject().OnRender;
    view.RootGLObject().Assign(source->RootGLObject());
    view.RootGLObject().OnRender = own;
    if (aScale) {
        if (!view.ClientAreaCamera.IsOrthogonal()) {
            view.Zoom_Alles(aDocument.CurrentSpace);
            RenderFrame(view, aWidth, aHeight);
        }
        view.Zoom_Alles(aDocument.CurrentSpace);
        view.Zoom(aZoomFactor);
    }
    QImage frame = RenderFrame(view, aWidth, aHeight);
    view.RootGLObject().Lights().clear();
    return frame;
}

}  // namespace

void DrawBitmap2(TCAD_Document& aDocument, QImage& aBitmap, double aZoomFactor, bool aScale) {
    const QImage frame = RenderDocument(aDocument, aBitmap.width(), aBitmap.height(), aZoomFactor, aScale);
    aBitmap = frame.convertToFormat(aBitmap.format());
    aBitmap.setDotsPerMeterX(static_cast<int>(kPictureDpi / 0.0254 + 0.5));
    aBitmap.setDotsPerMeterY(static_cast<int>(kPictureDpi / 0.0254 + 0.5));
}

bool DrawMetafile(TCAD_Document& aDocument, const QString& aFileName, int aWidth, int aHeight,
                  double aKorrekturfaktor) {
    QImage bitmap(aWidth, aHeight, QImage::Format_RGB888);
    DrawBitmap2(aDocument, bitmap, aKorrekturfaktor, true);
    // Written to a temporary file that replaces the target only when complete.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(aWidth, aHeight));
        svg.setViewBox(QRect(0, 0, aWidth, aHeight));
        svg.setResolution(kPictureDpi);
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        painter.drawImage(QRect(0, 0, aWidth, aHeight), bitmap);
        painter.end();
    }
    return file.commit();
}

}  // namespace pzw
