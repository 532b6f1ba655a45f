// The steel shear head page: whether a head is considered and forced, and, when the user sets
// them, its type, concrete cover, support, flat plate, profile height, web spacing, head width
// and web thickness. Every value goes straight into the steel head of the current position;
// the calculation sizes the head. The page binds its editors only while the position can carry
// a head.
#pragma once

#include <memory>

#include "pages/page_base.h"
#include "pages/page_editors.h"

class QLabel;

namespace pzw {

class TFormelEditor;

namespace stahlpilztext {
inline constexpr int kVorhanden = 20000143;
inline constexpr int kTyp = 20000146;
inline constexpr int kFlachblech = 20000145;
inline constexpr int kUserParameter = 20000455;
inline constexpr int kErzwingen = 20000611;
inline constexpr int kAutomatisch = 400189;
inline constexpr int kPlatte = 20000254;
inline constexpr int kFertigteil = 20000255;
inline constexpr int kBeton = 20000256;
inline constexpr int kLblTyp = 20000150;
inline constexpr int kLblpp = 20000147;
inline constexpr int kLblHp = 20000148;
inline constexpr int kLblStegabstand = 20000149;
inline constexpr int kLblbbl = 20000151;
inline constexpr int kLblAuflagerung = 20000253;
inline constexpr int kLblPilzbreite = 20000456;
inline constexpr int kLblStegdicke = 20000457;
}  // namespace stahlpilztext

class TStahlpilzEditoren : public TPageEditors {
    Q_OBJECT
  public:
    using TPageEditors::TPageEditors;

    int SortOrderOf(int aItem) const override;
    void InitVSPTyp(TComboEdit* aBox, int aTag);
    void InitHp(TComboEdit* aBox, int aTag);
    void InitStegabstand(TComboEdit* aBox, int aTag);
    void InitPilzauflagerung(TComboEdit* aBox, int aTag);
    void InitBbl(TComboEdit* aBox, int aTag);
    void InitPilzbreite(TComboEdit* aBox, int aTag);
    void InitStegdickeUser(TComboEdit* aBox, int aTag);
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;

    void CheckBoxClick(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    void ComboBoxExit(QObject* aSender) override;
    void CurrencyEditExit(QObject* aSender) override;

  private:
    // Fills a millimetre list (0 shown as "automatic") and selects aValue silently.
    void FillMm(TComboEdit* aBox, const std::vector<int>& aValues, int aValue);
    // A selected or typed millimetre value into the field of the list's id.
    void CommitMm(int aTag, int aMillimetres);
    void CommitProfil(int aID);
};

class TfrmEingabeStahlpilz : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeStahlpilz(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeStahlpilz() override;

    TStahlpilzEditoren& Editoren() const { return *FEditoren; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }

    void InitEditoren() override;
    void LoadResourceStrings() override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    void UpdateVisibilities() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;

    TCheckEdit* chkIsVorhanden;
    TCheckEdit* chkStahlpilzerzwingen;
    TCheckEdit* chkIsUserParameter;
    TComboEdit* cbVSPTyp;
    TNumberEdit* edtpp;
    TComboEdit* cbPilzauflagerung;
    TCheckEdit* chkIsFlachblech;
    TComboEdit* cbbbl;
    TComboEdit* cbhp;
    TComboEdit* cbStegabstand;
    TComboEdit* cbPilzbreite;
    TComboEdit* cbStegdickeUser;
    QLabel* lblVSPTyp;
    QLabel* lblpp;
    QLabel* lblHp;
    QLabel* lblStegabstand;
    QLabel* lblbbl;
    QLabel* lblPilzauflagerung;
    QLabel* lblPilzbreiteUser;
    QLabel* lblStegdickeUser;
    QWidget* lgVorhanden;
    QWidget* lgStahlpilzErzwingen;
    QWidget* lgIsUserParameter;
    QWidget* lgPilzauflagerungDetail;
    QWidget* lgTypNot1;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }

    TdmPZW& fDataModule;
    std::unique_ptr<TStahlpilzEditoren> FEditoren;
};

}  // namespace pzw
