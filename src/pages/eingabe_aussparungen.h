// The openings page: a grid of the slab's openings (kind, number, centre, width and height)
// with commands to add rectangles and circles and to delete openings, the summed angle of the
// control perimeter lost to openings, and the manual reductions of the perimeters.
#pragma once

#include <functional>
#include <memory>

#include "pages/page_base.h"
#include "pages/page_editors.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

namespace pzw {

class TAussparung;

class TAussparungenEditoren2 : public TPageEditors {
    Q_OBJECT
  public:
    using TPageEditors::TPageEditors;

    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;
};

class TfrmEingabeAussparungen : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    // The grid's columns.
    enum {
        gcOpeningIcon,
        gcOpeningID,
        gcOpeningX,
        gcOpeningY,
        gcOpeningWidth,
        gcOpeningHeight,
        gcOpeningObject
    };

    explicit TfrmEingabeAussparungen(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeAussparungen() override;

    TAussparungenEditoren2& Editoren() const { return *FEditoren; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }
    // Called with the focused opening (null for none); the main window highlights it.
    std::function<void(TAussparung* aOpening)> OnHighlightOpening;

    void InitTags() override;
    void BeginSetup() override;
    void FormShow() override;
    void FormResize() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ActButtonExecute(QObject* aSender) override;
    void BarButtonClick(QObject* aSender) override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;

    // The opening of a grid row (null for none).
    TAussparung* OpeningOfRow(int aRow) const;
    // Selects and focuses the row of aOpening; nothing selected when no row holds it.
    void SelectOpening(const TAussparung* aOpening);

    // ---- controls ----
    QToolButton* btnAddRectangle;
    QToolButton* btnAddCircle;
    QToolButton* btnDelete;
    QToolButton* btnDeleteAll;
    QAction* actAddRectangle;
    QAction* actAddCircle;
    QAction* actDelete;
    QAction* actDeleteAll;
    QMenu* bpmOpenings;
    QTableWidget* grdOpenings;
    QWidget* lgInput;
    QWidget* lgSummeAussparungWinkel;
    QWidget* lgAussparungManuell;
    QWidget* lgDeltaUKrit;
    QWidget* lgDeltaUa;
    QLabel* lblSummeAussparungWinkel;
    QLabel* lblSummeAussparungWinkelValue;
    QLabel* lblDeltaUKrit;
    QLabel* lblDeltaUa;
    TCheckEdit* chkAussparungManuell;
    TNumberEdit* edtDeltaUKrit;
    TNumberEdit* edtDeltaUa;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    void Add(TAussparungsTyp aTyp);
    void DeleteSelected();
    void DeleteAll();
    void Reload();
    void Refresh();
    void FillRow(int aRow, TAussparung& aOpening, bool aCheckPerimeter);
    void CellChanged(int aRow, int aColumn);
    void UpdateSummeWinkel();
    void FitColumns();
    void PopupRule();
    void Highlight();

    TdmPZW& fDataModule;
    std::unique_ptr<TAussparungenEditoren2> FEditoren;
    int FColumn = -1;
    bool fFilling = false;
};

}  // namespace pzw
