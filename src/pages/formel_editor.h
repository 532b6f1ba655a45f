// The formula label: the engineering symbol beside an editor, typeset from the formula markup
// (pages/formel_parser.h), such as "{v}_{Ed}" for v with the index Ed.
//
// It places the formula inside itself by its alignments, can take the formula's size
// (AutoSize) or scale its font so that the formula fills it (Scaled), and draws a disabled
// formula engraved. It takes no focus. Every paint builds and measures the tree anew; the layout
// rules are those of pages/formel_baum.h, painted through QPainter.
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

#include "pages/formel_baum.h"

namespace pzw {

class TFormelEditor : public QWidget {
    Q_OBJECT
  public:
    explicit TFormelEditor(QWidget* aParent = nullptr);
    ~TFormelEditor() override;

    const std::string& Formel() const { return fFormel; }
    void SetFormel(const std::string& aValue);
    TFormelAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TFormelAlignment aValue);
    TFormelVerticalAlignment VerticalAlignment() const { return fVerticalAlignment; }
    void SetVerticalAlignment(TFormelVerticalAlignment aValue);
    bool AutoSize() const { return fAutoSize; }
    // True clears Scaled.
    void SetAutoSize(bool aValue);
    bool Scaled() const { return fScaled; }
    // True clears AutoSize.
    void SetScaled(bool aValue);
    bool GreekSymbols() const { return fGreekSymbols; }
    void SetGreekSymbols(bool aValue);
    bool DrawSizeRects() const { return fDrawSizeRects; }
    void SetDrawSizeRects(bool aValue);
    double SubscriptSize() const { return fSubScriptSize; }
    // Kept within [0, 1].
    void SetSubscriptSize(double aValue);
    double SupscriptSize() const { return fSupScriptSize; }
    void SetSupscriptSize(double aValue);
    bool ParentBackground() const { return fParentBackground; }
    void SetParentBackground(bool aValue);

    // The font the formula is measured and drawn with (a copy of font(), resized by Scaled).
    const QFont& FormelFont() const { return fFont; }
    int LastFontSize() const { return fLastFontSize; }
    // Where the formula's top-left corner went in the last render.
    TFormelPoint StartPunkt() const { return fStartPunkt; }

    // Renders on aCanvas: start point, tree, AutoSize or Scaled, then (aPaint) the drawing.
    void RenderFormel(IFormelCanvas& aCanvas, bool aPaint = true);
    // The formula's size measured on aCanvas; nothing else changes.
    TFormelExtent GetRect(IFormelCanvas& aCanvas);

  protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

  private:
    void FormelChanged();
    TFormelFont BaseFont() const;
    TFormelPoint ComputeStartPoint();
    void BuildTree(TFormelPoint aStart);

    TFormelAlignment fAlignment = TFormelAlignment::taCenter;
    QFont fFont;
    std::string fFormel = "Formel";
    bool fScaled = false;
    TFormelPoint fStartPunkt;
    TFormelVerticalAlignment fVerticalAlignment = TFormelVerticalAlignment::taVerticalCenter;
    bool fDrawSizeRects = false;
    int fLastFontSize = 0;
    bool fGreekSymbols = false;
    bool fAutoSize = false;
    double fSubScriptSize = 0.6;
    double fSupScriptSize = 0.6;
    bool fParentBackground = true;
    TFormelBaum fFormelBaum;
};

}  // namespace pzw
