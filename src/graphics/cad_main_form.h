// The host form of one CAD document and its view: the drawings embed it, borderless, in a panel
// of their own; the document lives as long as the form.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace pzw {

class TCAD_Document;
class TCADViewWidget;

class TCADMainForm : public QWidget {
    Q_OBJECT
  public:
    explicit TCADMainForm(QWidget* aParent = nullptr);
    ~TCADMainForm() override;

    // The panel the view fills.
    QWidget* CADViewPanel() const { return fPanel; }
    // Null until the form is switched to CAD mode.
    TCAD_Document* Document() const { return FDocument.get(); }
    TCADViewWidget* ViewWidget() const { return fViewWidget; }
    std::function<void(TCADMainForm*)> OnFormClose;
    // A snap of the drawing was cancelled.
    std::function<void()> OnAbortFang;

    // CAD mode for the drawings (after a pause of 200 ms): the document with its standard entries
    // and its view on the panel, with the given scroll bars and buttons (bits of
    // VisibleZoomButtons) on a white background.
    void ChangeToVexil(bool aScrollsVisible, int aBtnVisible);
    // The same without the pause and the colour, with the buttons 29 and the scroll bars;
    // aReadonly has no effect.
    void ChangeToDrawing(bool aReadonly);

  protected:
    void closeEvent(QCloseEvent* aEvent) override;

  private:
    void SetUpDocument();

    QWidget* fPanel = nullptr;
    TCADViewWidget* fViewWidget = nullptr;
    std::unique_ptr<TCAD_Document> FDocument;
};

}  // namespace pzw
