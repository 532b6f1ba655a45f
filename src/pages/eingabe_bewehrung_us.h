// The flexural reinforcement page of the North American codes: whether bars are known and, per
// direction, the bar size of the code's own series and the bar spacing. A new bar size stores
// its nominal diameter and lowers both effective depths when the bars leave too little room.
#pragma once

#include <memory>

#include "pages/page_base.h"
#include "pages/page_editors.h"

class QLabel;

namespace pzw {

class TFormelEditor;

class TBewehrungUSEditors : public TPageEditors {
    Q_OBJECT
  public:
    // aPage: the parent of the message.
    TBewehrungUSEditors(TdmPZW& aDataModule, QWidget* aPage);

    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void CheckBoxClick(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    void CurrencyEditExit(QObject* aSender) override;
    void InitPhi_x(TComboEdit* aBox, int aTag);
    void InitPhi_y(TComboEdit* aBox, int aTag);
    // Both effective depths down to what the reinforcement leaves, with a message, when one of
    // them exceeds it.
    void AdjustEffectiveDepths();

  private:
    void InitPhi(TComboEdit* aBox, int aTag, bool aX);
    QWidget* fPage;
};

class TfrmEingabeBewehrungUS : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrungUS(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBewehrungUS() override;

    TBewehrungUSEditors& Editoren() const { return *FEditors; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditors->SetGraphic(aGraphic); }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;

    // ---- controls ----
    QWidget* lgEnabled;
    QWidget* lgReinforcement;
    QWidget* lgPhi_x;
    QWidget* lgS_x;
    QWidget* lgPhi_y;
    QWidget* lgS_y;
    TCheckEdit* chkEnabled;
    QLabel* lblReinforcementXHeadline;
    QLabel* lblReinforcementYHeadline;
    QLabel* liPhi_x1;
    QLabel* liS_x1;
    QLabel* liPhi_y1;
    QLabel* liS_y1;
    TComboEdit* cbPhi_x;
    TComboEdit* cbPhi_y;
    TNumberEdit* edtS_x;
    TNumberEdit* edtS_y;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }

    TdmPZW& fDataModule;
    std::unique_ptr<TBewehrungUSEditors> FEditors;
};

}  // namespace pzw
