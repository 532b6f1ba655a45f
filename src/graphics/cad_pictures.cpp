#include "graphics/cad_pictures.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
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
// it outlives every display list compiled through it, and takes a new context number for each
// picture's fresh context.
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
        PictureGL().TakeNewContextNumber();
    }
    ~TOffscreenContext() { fContext.doneCurrent(); }
    // Current again after a caller's step that drew elsewhere.
    void MakeCurrent() {
        if (!fContext.makeCurrent(&fSurface))
            throw std::runtime_error("the CAD picture lost its OpenGL context");
    }
    TOffscreenContext(const TOffscreenContext&) = delete;
    TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  private:
    QOpenGLContext fContext;
    QOffscreenSurface fSurface;
};

// Asks the caller's step (none: goes on); the picture's context, and its framebuffer when there
// is one, are current again after it.
bool AskStep(const TPictureStep& aStep, TOffscreenContext& aContext, QOpenGLFramebufferObject* aFbo) {
    if (!aStep) return true;
    const bool goOn = aStep();
    aContext.MakeCurrent();
    if (aFbo && !aFbo->bind()) throw std::runtime_error("no framebuffer for the CAD picture");
    return goOn;
}

// The view drawn into a framebuffer of the size and read back; null when the step answered stop.
QImage RenderFrame(TCAD_View& aView, int aWidth, int aHeight, TGLReal& aGL, TOffscreenContext& aContext,
                   const TPictureStep& aStep) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(aWidth, aHeight, format);
    if (!fbo.isValid() || !fbo.bind()) throw std::runtime_error("no framebuffer for the CAD picture");
    if (!AskStep(aStep, aContext, &fbo)) {
        fbo.release();
        return {};
    }
    aView.Render(aGL, aWidth, aHeight);
    // Handed to the driver before the step, so that it may rasterise while the caller takes it.
    if (aStep) QOpenGLContext::currentContext()->functions()->glFlush();
    if (!AskStep(aStep, aContext, &fbo)) {
        fbo.release();
        return {};
    }
    QImage frame = fbo.toImage(true);
    fbo.release();
    return frame;
}

// The picture view: the document's limits and drawing, the camera and orientation of its view.
// aGL draws the picture (null: the pictures' own facade); aStep is asked between its parts (null
// picture: it answered stop).
QImage RenderDocument(TCAD_Document& aDocument, int aWidth, int aHeight, double aZoomFactor, bool aScale,
                      TGLReal* aGL = nullptr, const TPictureStep& aStep = {}) {
    TCAD_View* source = aDocument.CADView();
    if (!source) throw std::logic_error("a CAD document without a view has no pictures");
    TOffscreenContext context;
    if (!AskStep(aStep, context, nullptr)) return {};
    TGLReal& gl = aGL ? *aGL : PictureGL();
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
            // A perspective camera is fitted a second time from where the first fit left it;
            // the second fit maps the drawing's corners to the picture, which needs no frame
            // drawn before it.
            view.Zoom_Alles(aDocument.CurrentSpace);
            view.MapBeforeTheFirstFrame();
        }
        view.Zoom_Alles(aDocument.CurrentSpace);
        view.Zoom(aZoomFactor);
    }
    QImage frame;
    if (AskStep(aStep, context, nullptr)) frame = RenderFrame(view, aWidth, aHeight, gl, context, aStep);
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

QImage RenderPicture(TCAD_Document& aDocument, int aWidth, int aHeight, double aZoomFactor,
                     const TPictureStep& aStep) {
    QImage frame = RenderDocument(aDocument, aWidth, aHeight, aZoomFactor, true, nullptr, aStep);
    if (frame.isNull()) return frame;
    frame.setDotsPerMeterX(static_cast<int>(kPictureDpi / 0.0254 + 0.5));
    frame.setDotsPerMeterY(static_cast<int>(kPictureDpi / 0.0254 + 0.5));
    return frame;
}

namespace {

// The picture as an SVG file of its size at 300 dpi, written to a temporary file that replaces
// the target only when complete.
bool WriteSvgPicture(const QString& aFileName, const QImage& aPicture) {
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(aPicture.size());
        svg.setViewBox(QRect(QPoint(0, 0), aPicture.size()));
        svg.setResolution(kPictureDpi);
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        painter.drawImage(QRect(QPoint(0, 0), aPicture.size()), aPicture);
        painter.end();
    }
    return file.commit();
}

}  // namespace

bool DrawMetafile(TCAD_Document& aDocument, const QString& aFileName, int aWidth, int aHeight,
                  double aKorrekturfaktor) {
    QImage bitmap(aWidth, aHeight, QImage::Format_RGB888);
    DrawBitmap2(aDocument, bitmap, aKorrekturfaktor, true);
    return WriteSvgPicture(aFileName, bitmap);
}

void DrawBitmap(TCAD_Document& aDocument, QImage* aBitmap, int aDpi) {
    if (!aBitmap) return;
    // A facade of its own, with the strokes of this resolution.
    TGLReal gl(static_cast<float>(aDpi) / kScreenDpi);
    const QImage frame = RenderDocument(aDocument, aBitmap->width(), aBitmap->height(), 1, false, &gl);
    *aBitmap = frame.convertToFormat(aBitmap->format());
    aBitmap->setDotsPerMeterX(static_cast<int>(aDpi / 0.0254 + 0.5));
    aBitmap->setDotsPerMeterY(static_cast<int>(aDpi / 0.0254 + 0.5));
}

bool DrawMetafile(TCAD_Document& aDocument, const TMetafilePrint& aMetaarray, double aKorrekturfaktor) {
    const int cols = aMetaarray.mcols, rows = aMetaarray.mrows;
    const int w = aMetaarray.Width, h = aMetaarray.Height;
    if (cols * rows == 0 || aMetaarray.mfiles.size() < static_cast<std::size_t>(cols * rows)) return false;
    QImage whole(w * cols, h * rows, QImage::Format_RGB888);
    DrawBitmap2(aDocument, whole, aKorrekturfaktor, true);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (!WriteSvgPicture(aMetaarray.mfiles[static_cast<std::size_t>(row * cols + col)],
                                 whole.copy(w * col, h * row, w, h)))
                return false;
    return true;
}

}  // namespace pzw
