// The flexural reinforcement page of the European and Swiss codes: the mean reinforcement
// ratio, the steel grade and the protection against progressive collapse with its integrity
// bars. The mesh and bar dialog beside the ratio describes the reinforcement as laid; the page
// owns it and hands it every change notification.
#pragma once

#include <memory>

#include "data/window_reaction.h"
#include "pages/bewehrung_rules.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"

class QFrame;
class QLabel;
class QToolButton;

namespace pzw {

class TBewehrungEU;
class TFormelEditor;
class TScreenTipController;
class TfrmEingabeMattenStabBewehrung;

class TBewehrungEditoren2 : public TPageEditors {
    Q_OBJECT
  public:
    using TPageEditors::TPageEditors;

    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxComboBox(TComboEdit* aBox, int aTag) override;
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;

  private:
    TBewehrungEU* Bewehrung() const;
};

class TfrmEingabeBewehrung : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrung(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBewehrung() override;

    TBewehrungEditoren2& Editoren() const { return *FEditoren; }
    TfrmEingabeMattenStabBewehrung& EingabeMattenStabBewehrung() const {
        return *FEingabeMattenStabBewehrung;
    }
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    // What the page's rules make of an item (bewehrungpage::Reaction): the model's part is
    // returned, what the page and its dialog show kept for NotifyChange.
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    // Opens the mesh and bar dialog modally.
    void btnMattenStabBewehrungClick();

    // ---- controls ----
    QWidget* lgRhoX;
    QWidget* lgRhoY;
    QFrame* lsi1;
    QWidget* lgRho;
    QWidget* lgStahlsorte;
    QWidget* lgSicherungTotaleinsturz;
    QWidget* lgStatischeHoehe_dintx;
    QWidget* lgStatischeHoehe_dinty;
    QWidget* lgSummeStababstaende_sintx;
    QWidget* lgSummeStababstaende_sinty;
    QWidget* lgBeta;
    QLabel* lblRhoX;
    QLabel* lblRhoY;
    QLabel* lblRho;
    QLabel* lblStahlsorte;
    QLabel* lblStatischeHoehe_dintx;
    QLabel* lblStatischeHoehe_dinty;
    QLabel* lblSummeStababstaende_sintx;
    QLabel* lblSummeStababstaende_sinty;
    QLabel* lblBeta;
    TNumberEdit* edtRhoX;
    TNumberEdit* edtRhoY;
    TNumberEdit* edtRho;
    TNumberEdit* edtStatischeHoehe_dintx;
    TNumberEdit* edtStatischeHoehe_dinty;
    TNumberEdit* edtSummeStababstaende_sintx;
    TNumberEdit* edtSummeStababstaende_sinty;
    TComboEdit* cbStahlsorte;
    TComboEdit* cbBeta;
    TCheckEdit* chkSicherungTotaleinsturz;
    QToolButton* btnMattenStabBewehrung;
    // The tips with a picture on the labels of d_int,x, s_int,x and beta.
    TScreenTipController* hscMain;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    TBewehrungEU* Bewehrung() const;
    double Nutzhoehe() const;
    void UpdateBewehrungsgrad(int aItem);

    TdmPZW& fDataModule;
    std::unique_ptr<TfrmEingabeMattenStabBewehrung> FEingabeMattenStabBewehrung;
    std::unique_ptr<TBewehrungEditoren2> FEditoren;
    // What the page tells its rules.
    bewehrungpage::TPageState PageState() const;
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<bewehrungpage::TShow> fKept;
};

}  // namespace pzw
