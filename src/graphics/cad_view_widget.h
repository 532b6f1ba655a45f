// The window of a CAD view: a panel with the OpenGL viewer, the strip of navigation buttons and
// the horizontal scroll bar below it and the vertical scroll bar at its right. It forwards input
// to the view (cad/cad_view.h), renders the view's frames and mirrors its layout.
#pragma once

#include <QOpenGLWidget>
#include <QWidget>
#include <array>
#include <memory>

class QScrollBar;
class QToolButton;

namespace pzw {

class TCAD_View;
class TGLReal;

// The OpenGL viewer inside the panel.
class TCADGLViewer : public QOpenGLWidget {
    Q_OBJECT
  public:
    TCADGLViewer(TCAD_View& aView, QWidget* aParent);
    ~TCADGLViewer() override;

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;

  private:
    TCAD_View& fView;
    std::unique_ptr<TGLReal> fGL;
};

class TCADViewWidget : public QWidget {
    Q_OBJECT
  public:
    // Shows aView (which outlives the widget) on aParent.
    TCADViewWidget(TCAD_View& aView, QWidget* aParent);
    ~TCADViewWidget() override;

    TCAD_View& View() { return fView; }
    // The OpenGL viewer; a placeholder panel where no OpenGL context can be had.
    QWidget* Viewer() const { return fViewer; }
    QToolButton* Button(int aIndex) const { return fButtons[static_cast<std::size_t>(aIndex)]; }
    QScrollBar* HorzBar() const { return fHorzBar; }
    QScrollBar* VertBar() const { return fVertBar; }
    QWidget* BottomHolder() const { return fBottom; }
    QWidget* RightHolder() const { return fRight; }
    // Hints again, after a language switch.
    void LoadResStrings();
    // The drawing as it is shown now (null image for a placeholder).
    QImage GrabFrame();

  protected:
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    void ApplyLayout();
    void BarMoved(int aBar, int aValue);

    TCAD_View& fView;
    QWidget* fViewer = nullptr;
    QWidget* fBottom = nullptr;
    QWidget* fRight = nullptr;
    QScrollBar* fHorzBar = nullptr;
    QScrollBar* fVertBar = nullptr;
    std::array<QToolButton*, 9> fButtons{};
    bool fApplying = false;
};

}  // namespace pzw
