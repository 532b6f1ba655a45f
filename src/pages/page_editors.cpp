/*
 * Connects the editors of a page with the data module and the drawing. Commits go through the data
 * module's change reporting, and entering an editor highlights the matching construction. FillList
 * loads a list silently, but stores a fallback through the list's ordinary change signal.
 */
#include "pages/page_editors.h"

#include <algorithm>

#include "units/custom_unit.h"

namespace pzw {

TPageEditors::TPageEditors(TdmPZW& aDataModule, QObject* aParent)
    : TCustomEditors(aParent), fDataModule(aDataModule) {}

void TPageEditors::Changed() {
    fDataModule.SetChanged(true);
}

void TPageEditors::SetLastChangedItem(int aItem) {
    fDataModule.SetLastChangedItem(aItem);
}

void TPageEditors::SetNoUserAction(bool aValue) {
    fDataModule.SetNoUserActionOverride(aValue);
}

void TPageEditors::HighlightItem(QObject* aSender) {
    const int sortOrder = SortOrderOf(Tag(aSender));
    // Sort order 0 means that the item has no construction in the drawing.
    if (fGraphic && sortOrder != 0) fGraphic->HighlightBySortOrder(sortOrder);
}

void TPageEditors::CurrencyEditEnter(QObject* aSender) {
    TCustomEditors::CurrencyEditEnter(aSender);
    HighlightItem(aSender);
}

void TPageEditors::ComboBoxEnter(QObject* aSender) {
    TCustomEditors::ComboBoxEnter(aSender);
    HighlightItem(aSender);
}

void TPageEditors::ImageComboBoxEnter(QObject* aSender) {
    TCustomEditors::ImageComboBoxEnter(aSender);
    HighlightItem(aSender);
}

void TPageEditors::CheckBoxEnter(QObject* aSender) {
    TCustomEditors::CheckBoxEnter(aSender);
    HighlightItem(aSender);
}

void TPageEditors::TextEditEnter(QObject* aSender) {
    TCustomEditors::TextEditEnter(aSender);
    HighlightItem(aSender);
}

void TPageEditors::SpinEditEnter(QObject* aSender) {
    TCustomEditors::SpinEditEnter(aSender);
    HighlightItem(aSender);
}

bool TPageEditors::CommitNumber(const TNumberEdit* aEdit, double aCurrent,
                                const std::function<void(double)>& aWrite) {
    if (!aEdit) return false;
    const double value = aEdit->Value();
    if (unitmath::Equal(value, aCurrent)) return false;
    // The value is written before Changed reports it, so whoever reacts finds the new one. aWrite
    // must hold a function, as calling an empty one throws.
    aWrite(value);
    Changed();
    return true;
}

bool TPageEditors::FillList(TComboEdit* aBox, const std::vector<std::pair<QString, int>>& aEntries,
                            int aValue, int aDefault, TListDefault aStore) {
    if (!aBox) return false;
    {
        TEditorSignalBlocker blocker(aBox);
        aBox->clear();
        for (const auto& [text, value] : aEntries) aBox->AddEntry(text, value);
        // Adding to an empty box selects its first entry, so the index is set explicitly, also
        // when aValue is missing.
        aBox->setCurrentIndex(aBox->IndexOfValue(aValue));
    }
    if (aBox->currentIndex() >= 0 || aBox->count() == 0) return false;
    if (aStore == TListDefault::Edit) {
        // The blocker is gone by now, so this selection signals. With values 10, 20, 30 and aValue
        // 25, a default of 20 selects index 1; an unlisted default selects index 0.
        aBox->setCurrentIndex(std::max(0, aBox->IndexOfValue(aDefault)));
        return true;
    }
    // Binding may run inside the delivery of another fallback: the flag is put back as it was.
    TNotifyChangeManager& manager = fDataModule.NotifyChangeManager();
    const bool wasNoUserAction = manager.NoUserActionOverride;
    manager.NoUserActionOverride = true;
    // The destructor puts the flag back on leaving, even when a handler throws.
    struct TRestore {
        TNotifyChangeManager& Manager;
        bool Value;
        ~TRestore() { Manager.NoUserActionOverride = Value; }
    } restore{manager, wasNoUserAction};
    aBox->setCurrentIndex(std::max(0, aBox->IndexOfValue(aDefault)));
    return true;
}

}  // namespace pzw
