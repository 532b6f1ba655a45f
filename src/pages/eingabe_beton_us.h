// The slab and concrete page of the North American codes: member type (solid slab or foundation
// plate), thickness, effective depths, covers, the slab width of continuous walls, prestress,
// the concrete type and the specified compressive strength f'c from the list of the code's
// unit system and the concrete type. It keeps the member type in step with the column type.
#pragma once

#include <memory>

#include "data/window_reaction.h"
#include "pages/beton_rules.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"

class QLabel;
class QToolButton;

namespace pzw {

class TBetonUSEditoren : public TPageEditors {
    Q_OBJECT
  public:
    explicit TBetonUSEditoren(TdmPZW& aDataModule);

    int SortOrderOf(int aItem) const override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxRadioButton(TRadioEdit* aButton, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    void RadioButtonClick(QObject* aSender) override;
    void InitSlabType(TComboEdit* aBox, int aTag);
    void InitConcreteStrength(TComboEdit* aBox, int aTag);
};

class TfrmEingabeBetonUS : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBetonUS(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBetonUS() override;

    TBetonUSEditoren& Editoren() const { return *FEditors; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditors->SetGraphic(aGraphic); }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void UpdateThicknessCaption();
    void btnNutzhoeheClick();

    // ---- controls ----
    QWidget* lgSlabType;
    QWidget* lgPlattendicke;
    QWidget* lgNutzhoehe;
    QWidget* lgNutzhoehe_dx;
    QWidget* lgNutzhoehe_dy;
    QWidget* lgPlattenbreite;
    QWidget* lgBetonDeckungOben;
    QWidget* lgBetondeckungUnten;
    QWidget* lgPrestress;
    QWidget* lgNormalConcrete;
    QWidget* lgSandLightweightConcrete;
    QWidget* lgAllLightweightConcrete;
    QWidget* lgEinbindetiefe;
    QWidget* lgConcreteStrength;
    TComboEdit* cbSlabType;
    TComboEdit* cbConcreteStrength;
    TNumberEdit* edtPlattendicke;
    TNumberEdit* edtNutzhoehe;
    TNumberEdit* edtNutzhoehe_dx;
    TNumberEdit* edtNutzhoehe_dy;
    TNumberEdit* edtPlattenbreite;
    TNumberEdit* edtBetonDeckungOben;
    TNumberEdit* edtBetondeckungUnten;
    TNumberEdit* edtPrestress;
    TNumberEdit* edtEinbindetiefe;
    TRadioEdit* rbNormalConcrete;
    TRadioEdit* rbSandLightweightConcrete;
    TRadioEdit* rbAllLightweightConcrete;
    QToolButton* btnNutzhoehe;
    QLabel* lblSlabType;
    QLabel* lblPlattendicke;
    QLabel* lblNutzhoehe;
    QLabel* lblNutzhoehe_dx;
    QLabel* lblNutzhoehe_dy;
    QLabel* lblPlattenbreite;
    QLabel* lblBetonDeckungOben;
    QLabel* lblBetondeckungUnten;
    QLabel* lblPrestress;
    QLabel* lblEinbindetiefe;
    QLabel* lblConcreteStrength;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    void RebindDepths();
    void InitConcreteTypes();

    TdmPZW& fDataModule;
    std::unique_ptr<TBetonUSEditoren> FEditors;
    bool FShowNutzhoeheErweitert = false;
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<betonpage::TShow> fKept;
};

}  // namespace pzw
