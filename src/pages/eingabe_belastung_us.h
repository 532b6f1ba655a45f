// The loads page of the North American codes: the factored punching load V_u with the moments
// M_ux and M_uy for columns, wall ends and wall corners, the soil pressure of foundation plates,
// the seismic flag, and for continuous walls the shear per unit length and the length of the
// reinforced zone (one side, or right and left), with the slab's resistance phi v_c shown.
#pragma once

#include <memory>

#include "pages/page_base.h"
#include "pages/page_editors.h"

class QLabel;

namespace pzw {

class TScreenTipController;

class TBelastungUSEditors : public TPageEditors {
    Q_OBJECT
  public:
    explicit TBelastungUSEditors(TdmPZW& aDataModule);

    int SortOrderOf(int aItem) const override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;
};

class TfrmEingabeBelastungUS : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBelastungUS(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBelastungUS() override;

    TBelastungUSEditors& Editoren() const { return *FEditors; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditors->SetGraphic(aGraphic); }

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void UpdateWallResistance();

    // ---- controls ----
    QWidget* lgVu;
    QWidget* lgMux;
    QWidget* lgMuy;
    QWidget* lgSigma_u;
    QWidget* lgIsSeismic;
    QWidget* lgQuerbemessungWandEinseitig;
    QWidget* lgvu_;
    QWidget* lgl_S;
    QWidget* lgQuerbemessungWandZweiseitig;
    QWidget* lgvu_r;
    QWidget* lgvu_l;
    QWidget* lgl_Sr;
    QWidget* lgl_Sl;
    QWidget* lgPhiv_c;
    TNumberEdit* edtVu;
    TNumberEdit* edtMux;
    TNumberEdit* edtMuy;
    TNumberEdit* edtSigma_u;
    TNumberEdit* edtvu_;
    TNumberEdit* edtvu_r;
    TNumberEdit* edtvu_l;
    TNumberEdit* edtl_S;
    TNumberEdit* edtl_Sr;
    TNumberEdit* edtl_Sl;
    TCheckEdit* chkIsSeismic;
    QLabel* lblVu;
    QLabel* lblMux;
    QLabel* lblMuy;
    // The clamping-moment tips of the two moments, each linked to its edit and its label.
    TScreenTipController* hscMain;
    QLabel* lblSigma_u;
    QLabel* lblvu_;
    QLabel* lbll_S;
    QLabel* lblvu_r;
    QLabel* lblvu_l;
    QLabel* lbll_Sr;
    QLabel* lbll_Sl;
    QLabel* lblPhiv_c;
    QLabel* lblPhiv_cValue;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }

    TdmPZW& fDataModule;
    std::unique_ptr<TBelastungUSEditors> FEditors;
};

}  // namespace pzw
