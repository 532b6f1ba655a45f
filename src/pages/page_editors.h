// The binder base of the docked pages: the commit contract between an editor and the current
// position.
//
// On every commit the editor's item id first becomes the data module's last changed item
// (SetLastChangedItem). A page binder then compares the editor's value with the model's, in
// the quantity's global display unit; only when they differ does it write the value, run the
// model's follow-up and call Changed, which queues the item in the change notification. An
// unchanged editor therefore reports nothing. Entering an editor highlights the construction of
// its sort order in the drawing.
//
// The helpers ShowQuantity and CommitQuantity serve both kinds of model fields, the quantity
// objects (TLengthValue, ...) and the value records (TLengthRecord, ...): the number format
// comes from the quantity's current display unit (decimals and suffix), the limits from the
// page, given in that unit.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "data/dm_pzw.h"
#include "pages/custom_editors.h"
#include "pages/page_seams.h"
#include "parameter/core/custom_value.h"

namespace pzw {

namespace fieldaccess {

// The quantity class of a model field: its own class, or the one a value record wraps.
template <class TField>
struct QuantityOf {
    using Type = TField;
};
template <class TUnit, class TNumber, class TQuantity>
struct QuantityOf<CustomValue<TUnit, TNumber, TQuantity>> {
    using Type = TQuantity;
};

// The field's value in the global display unit.
template <class TField>
double GlobalValue(const TField& aField) {
    if constexpr (requires { aField.GetValue(); })
        return aField.GetValue();
    else
        return aField.Value();
}

}  // namespace fieldaccess

class TPageEditors : public TCustomEditors {
    Q_OBJECT
  public:
    explicit TPageEditors(TdmPZW& aDataModule, QObject* aParent = nullptr);

    TdmPZW& DataModule() const { return fDataModule; }
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    // The graphics window to highlight in (none: nothing is highlighted).
    void SetGraphic(IPageGraphic* aGraphic) { fGraphic = aGraphic; }
    IPageGraphic* Graphic() const { return fGraphic; }

    void Changed() override;
    void SetLastChangedItem(int aItem) override;
    void SetNoUserAction(bool aValue) override;

    // The sort order of the drawing's construction that belongs to an item id; 0: none. Each
    // page binder answers from its table.
    virtual int SortOrderOf(int /*aItem*/) const { return 0; }
    // Highlights the construction of the sender's item id.
    void HighlightItem(QObject* aSender);

    void CurrencyEditEnter(QObject* aSender) override;
    void ComboBoxEnter(QObject* aSender) override;
    void ImageComboBoxEnter(QObject* aSender) override;
    void CheckBoxEnter(QObject* aSender) override;
    void TextEditEnter(QObject* aSender) override;
    void SpinEditEnter(QObject* aSender) override;

    // Formats aEdit for the quantity of aField (decimals and suffix of its display unit) with
    // aLimits and shows the field's value; reports nothing.
    template <class TField>
    static void ShowQuantity(TNumberEdit* aEdit, const TField& aField, const TNumberLimits& aLimits) {
        using Q = typename fieldaccess::QuantityOf<TField>::Type;
        InitNumberFormat(aEdit, Q::GetDecimalPlaces(), aLimits.Min, aLimits.Max, Q::GetUnitSuffix(),
                         aLimits.UseMin, aLimits.UseMax);
        if (aEdit) aEdit->SetValue(fieldaccess::GlobalValue(aField));
    }

    // Writes the edit's value into aField when it differs from the field's value in the global
    // display unit, runs aFollowUp and reports the change. True when written.
    template <class TField>
    bool CommitQuantity(const TNumberEdit* aEdit, TField& aField,
                        const std::function<void()>& aFollowUp = {}) {
        using Q = typename fieldaccess::QuantityOf<TField>::Type;
        if (!aEdit) return false;
        const double value = aEdit->Value();
        if (Q::Equal(value, fieldaccess::GlobalValue(aField))) return false;
        aField.SetValueInGlobalUnit(value, false);
        if (aFollowUp) aFollowUp();
        Changed();
        return true;
    }

    // The same in aUnit, a unit of the field's quantity other than its display unit: the edit
    // shows and takes the value in aUnit (decimals and suffix of aUnit; aLimits, given in the
    // display unit, converted to aUnit); the field keeps it in the display unit.
    template <class TField, class TUnit>
    static void ShowQuantityIn(TNumberEdit* aEdit, const TField& aField, TUnit aUnit,
                               const TNumberLimits& aLimits) {
        using Q = typename fieldaccess::QuantityOf<TField>::Type;
        InitNumberFormat(aEdit, Q::GetDecimalPlaces(aUnit), Q::GetValueIn(aLimits.Min, aUnit),
                         Q::GetValueIn(aLimits.Max, aUnit), Q::GetUnitSuffix(aUnit), aLimits.UseMin,
                         aLimits.UseMax);
        if (aEdit) aEdit->SetValue(Q::GetValueIn(fieldaccess::GlobalValue(aField), aUnit));
    }
    template <class TField, class TUnit>
    bool CommitQuantityIn(const TNumberEdit* aEdit, TField& aField, TUnit aUnit) {
        using Q = typename fieldaccess::QuantityOf<TField>::Type;
        if (!aEdit) return false;
        const double value = aEdit->Value();
        if (Q::Equal(value, Q::GetValueIn(fieldaccess::GlobalValue(aField), aUnit))) return false;
        aField.SetValueInGlobalUnit(Q::ConvertValue(value, aUnit, Q::GlobalUnit), false);
        Changed();
        return true;
    }

    // Formats aEdit like a value of the quantity Q (decimals and suffix of its display unit)
    // with aLimits and shows aValue, a number the model keeps in that unit; reports nothing.
    template <class Q>
    static void ShowNumberAs(TNumberEdit* aEdit, double aValue, const TNumberLimits& aLimits) {
        InitNumberFormat(aEdit, Q::GetDecimalPlaces(), aLimits.Min, aLimits.Max, Q::GetUnitSuffix(),
                         aLimits.UseMin, aLimits.UseMax);
        if (aEdit) aEdit->SetValue(aValue);
    }

    // The same for a plain number (a count, a ratio): aWrite stores it.
    bool CommitNumber(const TNumberEdit* aEdit, double aCurrent, const std::function<void(double)>& aWrite);

    // How FillList reports the default it stores for a value its list lacks.
    enum class TListDefault {
        // Like the user's choice (an input of the design, such as a grade): the project is
        // marked changed and the results the new value invalidates are dropped.
        Edit,
        // As the program's own store (a list of the result pages, whose handlers may start a
        // calculation): neither.
        Display
    };
    // Fills aBox silently with aEntries (text and value) and selects the entry of aValue
    // silently. When no entry carries aValue and the list is not empty, the entry of aDefault
    // (else the first) is selected the ordinary way, so that the list's change handler stores it
    // and reports it as aStore says; true then.
    bool FillList(TComboEdit* aBox, const std::vector<std::pair<QString, int>>& aEntries, int aValue,
                  int aDefault, TListDefault aStore = TListDefault::Edit);

  private:
    TdmPZW& fDataModule;
    IPageGraphic* fGraphic = nullptr;
};

}  // namespace pzw
