// The rows the input pages are made of: a label, a formula label with the symbol and an editor
// side by side in a widget of its own, so that a page shows and hides whole rows (the groups of
// its layout). Pages stack their rows in one vertical layout, whose size hint is the content
// height the page gives its parent.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "pages/editor_widgets.h"
#include "pages/formel_editor.h"

namespace pzw {

// The width of a number edit on a page.
inline constexpr int kPageEditWidth = 90;
// The width of the formula column.
inline constexpr int kPageFormelWidth = 50;
inline constexpr int kPageRowHeight = 22;

// A label of a page row. Where the row is narrower than its text, the text ends in an ellipsis
// and the whole text shows as its tool tip, so that a narrow panel still shows every editor.
class TPageLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    // Whether the text is cut at the label's present width.
    bool Elided() const;

  protected:
    void paintEvent(QPaintEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
};

// A tool button of a page's command row that gives way to a narrow panel: it asks for the room
// of its picture and text, takes as little as its picture (or a few letters of a text without
// picture), and shows the picture alone (or the text cut with an ellipsis) while it is narrower
// than its text needs; the whole text is then its tool tip.
class TCompactToolButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TCompactToolButton(QWidget* aParent = nullptr);
    QSize minimumSizeHint() const override;
    // Whether the button shows less than its text at its present width.
    bool Compact() const;

  protected:
    void paintEvent(QPaintEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
};

// A label named aName (a TPageLabel).
QLabel* MakePageLabel(const char* aName, QWidget* aParent = nullptr);
// A formula label named aName showing aMarkup.
TFormelEditor* MakePageFormel(const char* aName, const char* aMarkup, QWidget* aParent = nullptr);
// The formula label of the element-slab dialogs: as MakePageFormel, with sub- and superscripts
// at nine tenths of the text size.
TFormelEditor* MakeDialogFormel(const char* aName, const char* aMarkup, QWidget* aParent = nullptr);
// A number edit named aName, kPageEditWidth wide.
TNumberEdit* MakePageNumberEdit(const char* aName, QWidget* aParent = nullptr);

// A row group named aName holding aLabel (taking the free width), aFormel (when given) and
// aEditor, added to aLayout. A null aLabel leaves the label's place empty.
QWidget* AddPageRow(QBoxLayout* aLayout, const char* aName, QLabel* aLabel, TFormelEditor* aFormel,
                    QWidget* aEditor);

// A row group named aName holding a check box at its left, added to aLayout.
QWidget* AddPageCheckRow(QBoxLayout* aLayout, const char* aName, QWidget* aCheckBox);

// The vertical layout of a page (or of a group inside it): small margins and spacing.
QVBoxLayout* MakePageLayout(QWidget* aOwner);

// Paints aWidget white (the pages and dialogs are white).
void MakeWhite(QWidget* aWidget);

}  // namespace pzw
