// The rows the input pages are made of: a label, a formula label with the symbol and an editor
// side by side in a widget of its own, so that a page shows and hides whole rows (the groups of
// its layout). Pages stack their rows in one vertical layout, whose size hint is the content
// height the page gives its parent.
#pragma once

#include <QLabel>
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

// A label named aName.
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
