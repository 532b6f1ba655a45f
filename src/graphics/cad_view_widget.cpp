/*
 * Shows a CAD view in Qt: an OpenGL widget draws it and passes mouse input on, while the
 * surrounding widget holds the scroll bars and the button strip. The view decides the layout and
 * the widgets only carry it out. Input goes down as calls on the view; repaints, layout changes
 * and cursors come back through three callbacks set in the constructor and cleared in the
 * destructor. The view is not owned and must outlive both widgets.
 */
#include "graphics/cad_view_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QSurfaceFormat>
#include <QTimer>
#include <QToolButton>

#include "app/gl_view_factory.h"
#include "cad/cad_messages.h"
#include "cad/cad_view.h"
#include "cad/gl_facade.h"
#include "cad/zoom_control.h"

namespace pzw {

namespace {

constexpr int kGlyphSize = 14;

// Buttons without a case of their own, such as back and forward, count as the left one.
TViewMouseButton ButtonOf(Qt::MouseButton aButton) {
    switch (aButton) {
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        default:
            return mbLeft;
    }
}

// The shift state as a bit set: 1 shift, 2 alt, 4 control, 8 left, 16 right, 32 middle button.
int ShiftOf(const QMouseEvent& aEvent) {
    // Control with the left button held gives 4 + 8 = 12. In a release event Qt no longer lists
    // the released button, so a plain left release gives 0.
    int shift = 0;
    const Qt::KeyboardModifiers m = aEvent.modifiers();
    if (m & Qt::ShiftModifier) shift |= 1;
    if (m & Qt::AltModifier) shift |= 2;
    if (m & Qt::ControlModifier) shift |= 4;
    const Qt::MouseButtons b = aEvent.buttons();
    if (b & Qt::LeftButton) shift |= 8;
    if (b & Qt::RightButton) shift |= 16;
    if (b & Qt::MiddleButton) shift |= 32;
    return shift;
}

Qt::CursorShape CursorShapeOf(int aCursor) {
    switch (aCursor) {
        case kCursorSizeAll:
            return Qt::SizeAllCursor;
        case kCursorHandPoint:
            return Qt::PointingHandCursor;
        case kCursorSizeNS:
            return Qt::SizeVerCursor;
        case kCursorSizeWE:
            return Qt::SizeHorCursor;
        default:
            return Qt::ArrowCursor;
    }
}

void DrawLens(QPainter& p) {
    p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    p.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
}

// The buttons' pictures, 14 x 14 pixels, in strip order.
QIcon Glyph(int aIndex) {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    switch (aIndex) {
        case vbZoomAlles:
            p.drawRect(QRectF(1.5, 1.5, 11, 11));
            p.fillRect(QRectF(4, 4, 6, 6), QColor(30, 30, 30));
            break;
        case vbZoomVorher: {
            QPainterPath arrow;
            arrow.moveTo(12, 7);
            arrow.lineTo(3, 7);
            arrow.moveTo(6, 3.5);
            arrow.lineTo(2.5, 7);
            arrow.lineTo(6, 10.5);
            p.drawPath(arrow);
            break;
        }
        case vbZoomFenster:
            p.setPen(QPen(QColor(30, 30, 30), 1.2, Qt::DashLine));
            p.drawRect(QRectF(1.5, 3.5, 11, 7));
            break;
        case vbZoomGroesser:
            DrawLens(p);
            p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
            p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
            break;
        case vbZoomKleiner:
            DrawLens(p);
            p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
            break;
        case vbPan:
            p.drawLine(QPointF(7, 1), QPointF(7, 13));
            p.drawLine(QPointF(1, 7), QPointF(13, 7));
            p.drawPolyline(QPolygonF({QPointF(5, 3), QPointF(7, 1), QPointF(9, 3)}));
            p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(7, 13), QPointF(9, 11)}));
            break;
        case vbRotate:
            // Qt counts arc angles in sixteenths of a degree: the arc starts at 30 degrees and
            // runs 280 degrees counterclockwise, leaving a gap for the arrow head.
            p.drawArc(QRectF(2, 2, 10, 10), 30 * 16, 280 * 16);
            p.drawPolyline(QPolygonF({QPointF(12, 2), QPointF(11.5, 5.5), QPointF(8.5, 4.5)}));
            break;
        case vbOrigin:
            p.drawLine(QPointF(2, 12), QPointF(12, 12));
            p.drawLine(QPointF(2, 12), QPointF(2, 2));
            p.drawLine(QPointF(2, 12), QPointF(7, 7));
            break;
        default:
            p.drawRect(QRectF(2.5, 2.5, 9, 9));
            for (double x : {4.5, 9.5})
                for (double y : {4.5, 9.5}) p.drawPoint(QPointF(x, y));
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

TCADGLViewer::TCADGLViewer(TCAD_View& aView, QWidget* aParent) : QOpenGLWidget(aParent), fView(aView) {
    // Without tracking, Qt would report moves only while a button is held, and the view would not
    // see the pointer hovering.
    setMouseTracking(true);
    // Four samples a pixel where the display offers them: the widget draws into a multisampled
    // frame buffer of its own and resolves it for the screen and for a grab; a display without
    // them gives a frame buffer with fewer samples or none.
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    // The format must be set before the widget's context is created, hence here and not in
    // initializeGL.
    setFormat(surface);
}

TCADGLViewer::~TCADGLViewer() {
    // Display lists compiled through the facade are released with the context current.
    makeCurrent();
    fGL.reset();
    doneCurrent();
}

void TCADGLViewer::initializeGL() {
    // Qt calls this for each new context, so every context starts with a facade of its own.
    fGL = std::make_unique<TGLReal>();
}

void TCADGLViewer::paintGL() {
    if (!fGL || fView.PaintLock() > 0) return;
    // Read before Render, so that the state ahead of this frame decides whether the scroll bars
    // are set up afterwards.
    const bool first = !fView.HasRenderingContext();
    const qreal ratio = devicePixelRatioF();
    // The frame buffer is measured in device pixels: a widget 400 wide at a ratio of 1.5 is
    // rendered 600 wide.
    fView.Render(*fGL, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    // The scroll bars follow the drawing once the first frame exists.
    if (first) QTimer::singleShot(0, this, [this] { fView.ReSet_ScrollParams(); });
}

void TCADGLViewer::mousePressEvent(QMouseEvent* aEvent) {
    fView.Mouse_Down(ButtonOf(aEvent->button()), ShiftOf(*aEvent), aEvent->position().toPoint().x(),
                     aEvent->position().toPoint().y());
}

void TCADGLViewer::mouseReleaseEvent(QMouseEvent* aEvent) {
    fView.Mouse_Up(ButtonOf(aEvent->button()), ShiftOf(*aEvent), aEvent->position().toPoint().x(),
                   aEvent->position().toPoint().y());
}

void TCADGLViewer::mouseMoveEvent(QMouseEvent* aEvent) {
    fView.Mouse_Move(ShiftOf(*aEvent), aEvent->position().toPoint().x(), aEvent->position().toPoint().y());
}

void TCADGLViewer::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    (void)aEvent;
    // Qt sends this event in place of the second press, so the view gets Dbl_Click and no second
    // Mouse_Down; the release that follows still arrives as Mouse_Up.
    fView.Dbl_Click();
}

TCADViewWidget::TCADViewWidget(TCAD_View& aView, QWidget* aParent) : QWidget(aParent), fView(aView) {
    setObjectName("CADView");
    fViewer =
        CreateGlView([&](QWidget* parent) { return new TCADGLViewer(fView, parent); }, this, "ClientAreaGL");
    fBottom = new QWidget(this);
    fBottom->setObjectName("scrollpanel_unten");
    fRight = new QWidget(this);
    fRight->setObjectName("scrollpanel_rechts");
    // The index i picks the table entry, the picture and the TViewButton value sent on a click, so
    // the table, Glyph and the enumeration must keep the same order.
    for (int i = 0; i < kViewButtonCount; ++i) {
        const TViewButtonInfo& info = ViewButtons()[static_cast<std::size_t>(i)];
        auto* button = new QToolButton(fBottom);
        button->setObjectName(info.Name);
        button->setAutoRaise(true);
        button->setCheckable(info.Toggle);
        button->setIcon(Glyph(i));
        button->setIconSize(QSize(kGlyphSize, kGlyphSize));
        connect(button, &QToolButton::clicked, this,
                [this, i] { fView.ButtonClick(static_cast<TViewButton>(i)); });
        fButtons[static_cast<std::size_t>(i)] = button;
    }
    fHorzBar = new QScrollBar(Qt::Horizontal, fBottom);
    fVertBar = new QScrollBar(Qt::Vertical, fRight);
    for (QScrollBar* bar : {fHorzBar, fVertBar}) {
        // The starting values are set before the signals are connected, so they do not reach the
        // view as scrolling.
        bar->setRange(0, 1000);
        bar->setPageStep(917);
        bar->setValue(500);
        bar->setFocusPolicy(Qt::NoFocus);
        const int which = bar == fHorzBar ? sbHorizontal : sbVertical;
        connect(bar, &QScrollBar::valueChanged, this, [this, which](int v) { BarMoved(which, v); });
        // Ends a drag, during which BarMoved reports only tracking.
        connect(bar, &QScrollBar::sliderReleased, this, [this, which, bar] {
            fView.ScrollBars_Scroll(static_cast<TViewScrollBar>(which), scEndScroll, bar->value());
        });
    }
    fView.OnInvalidate = [this] { fViewer->update(); };
    fView.OnLayoutChanged = [this] { ApplyLayout(); };
    fView.OnCursorChanged = [this] { fViewer->setCursor(CursorShapeOf(fView.ViewerCursor)); };
    LoadResStrings();
    // Comes last because a layout change reported from here runs ApplyLayout, which touches the
    // viewer, both holders, the buttons and the bars.
    fView.Resize(width(), height(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// The callbacks capture this widget and the view lives on, so a later call through them would
// reach a deleted object.
TCADViewWidget::~TCADViewWidget() {
    fView.OnInvalidate = nullptr;
    fView.OnLayoutChanged = nullptr;
    fView.OnCursorChanged = nullptr;
}

void TCADViewWidget::LoadResStrings() {
    for (int i = 0; i < kViewButtonCount; ++i) {
        const TViewButtonInfo& info = ViewButtons()[static_cast<std::size_t>(i)];
        QString hint = QString::fromStdString(CadText(info.HintId, info.Hint));
        // An id of 0 means that the button has no second hint line.
        if (info.LongHintId != 0)
            hint += "\n" + QString::fromStdString(CadText(info.LongHintId, info.LongHint));
        fButtons[static_cast<std::size_t>(i)]->setToolTip(hint);
    }
}

QImage TCADViewWidget::GrabFrame() {
    auto* gl = qobject_cast<QOpenGLWidget*>(fViewer);
    // A viewer that is not an OpenGL widget yields a null image, which callers must expect.
    return gl ? gl->grabFramebuffer() : QImage();
}

void TCADViewWidget::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    fView.Resize(width(), height(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TCADViewWidget::ApplyLayout() {
    // The flag stops a nested call when moving the children leads back here, and makes BarMoved
    // ignore changes made by the layout itself.
    if (fApplying) return;
    fApplying = true;
    const TCADViewLayout& l = fView.Layout();
    const int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = width(), h = height();
    // A hidden holder takes no space. With an extent of 16 in a 400 x 300 widget and both holders
    // shown, the bottom one lies at (0, 284) over the full width and the right one at (384, 0),
    // 284 high, ending above it.
    const int bottomHeight = l.BottomHolderVisible ? ext : 0;
    const int rightWidth = l.RightHolderVisible ? ext : 0;
    fViewer->setGeometry(0, 0, fView.ViewerWidth(), fView.ViewerHeight());
    fBottom->setVisible(l.BottomHolderVisible);
    fBottom->setGeometry(0, h - bottomHeight, w, bottomHeight);
    fRight->setVisible(l.RightHolderVisible);
    fRight->setGeometry(w - rightWidth, 0, rightWidth, h - bottomHeight);
    for (int i = 0; i < kViewButtonCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fButtons[k]->setVisible(l.ButtonVisible[k]);
        fButtons[k]->setGeometry(l.ButtonLeft[k], 0, TCADViewLayout::kButtonWidth, ext);
        if (fButtons[k]->isCheckable()) {
            const QSignalBlocker block(fButtons[k]);
            fButtons[k]->setChecked(l.ButtonDown[k]);
        }
    }
    fHorzBar->setVisible(l.HorzBarVisible);
    // The bar fills what the buttons leave: from 120 in a width of 400 with a right holder of 16
    // it is 264 wide. The maximum avoids a negative width in a narrow widget.
    fHorzBar->setGeometry(l.HorzBarLeft, 0, std::max(0, w - rightWidth - l.HorzBarLeft), ext);
    fVertBar->setVisible(l.VertBarVisible);
    fVertBar->setGeometry(0, 0, rightWidth, h - bottomHeight);
    {
        // These positions come from the view; without the blockers the bars would announce them as
        // value changes.
        const QSignalBlocker blockH(fHorzBar), blockV(fVertBar);
        fHorzBar->setValue(l.HorzBarPos);
        fVertBar->setValue(l.VertBarPos);
    }
    fApplying = false;
}

// Turns a change of value into the view's scroll codes. While the slider is dragged only scTrack
// is sent, and the release adds scEndScroll. An arrow click or a wheel step has no release, so
// scPosition is followed by scEndScroll at once.
void TCADViewWidget::BarMoved(int aBar, int aValue) {
    if (fApplying) return;
    QScrollBar* bar = aBar == sbHorizontal ? fHorzBar : fVertBar;
    const auto which = static_cast<TViewScrollBar>(aBar);
    fView.ScrollBars_Scroll(which, bar->isSliderDown() ? scTrack : scPosition, aValue);
    if (!bar->isSliderDown()) fView.ScrollBars_Scroll(which, scEndScroll, aValue);
}

}  // namespace pzw
