// The slab and concrete page of the European and Swiss codes: footing overhangs, joint width,
// thickness, effective depths, covers, the largest spans, embedding depth, concrete grade, load
// duration, aggregate size, wall plate width and strut angle. Its commits keep the effective
// depths and the reinforcement ratios in step with thickness and covers.
#pragma once

#include <memory>

#include "data/window_reaction.h"
#include "pages/beton_rules.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"

class QLabel;
class QToolButton;

namespace pzw {

class TFormelEditor;

namespace betontext {
inline constexpr int kFundamentueberstand = 400405;
inline constexpr int kFugenbreite = 400092;
inline constexpr int kPlattendicke = 400093;
inline constexpr int kFundamentdicke = 400094;
inline constexpr int kNutzhoehe = 400095;
inline constexpr int kDeckungOben = 400097;
inline constexpr int kDeckungUnten = 400098;
inline constexpr int kEinbindetiefe = 400156;
inline constexpr int kBetonguete = 400099;
inline constexpr int kEinwirkungsdauer = 20000059;
inline constexpr int kGroesstkorn = 20000006;
inline constexpr int kPlattenbreite = 20000241;
inline constexpr int kDruckstrebenwinkel = 20000244;
inline constexpr int kAutomatisch = 400189;
// The design moments were raised (approximation level 3).
inline constexpr int kBiegemomenteErhoeht = 20000779;
// The effective depths follow the new cover.
inline constexpr int kNutzhoeheNeu = 20000308;
}  // namespace betontext

class TBetonEditoren : public TPageEditors {
    Q_OBJECT
  public:
    // aPage: the parent of the messages.
    TBetonEditoren(TdmPZW& aDataModule, QWidget* aPage);

    int SortOrderOf(int aItem) const override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    // The grade list of the Swiss project kind, of the European one.
    void IniTBetonGuete(TComboEdit* aBox, int aTag);
    void IniTBetonGueteEC(TComboEdit* aBox, int aTag);
    void InitEinwirkungsdauer(TComboEdit* aBox, int aTag);
    void InitDruckstrebenwinkel(TComboEdit* aBox, int aTag);

  private:
    void CommitPlattendicke(TNumberEdit* aEdit);
    void CommitDeckung(TNumberEdit* aEdit, bool aOben);
    void CommitSpannweite(TNumberEdit* aEdit, bool aX);
    void FillGrades(TComboEdit* aBox, int aTag, TProjektKennungType aKind);
    QWidget* fPage;
};

class TfrmEingabeBeton : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBeton(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBeton() override;

    TBetonEditoren& Editoren() const { return *FEditoren; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void UpdateCaptions();
    void btnNutzhoeheClick();

    // ---- controls ----
    QWidget* lgFundamentueberstandX;
    QWidget* lgFundamentueberstandY;
    QWidget* lgFugenbreite;
    QWidget* lgPlattendicke;
    QWidget* lgNutzhoehe;
    QWidget* lgNutzhoehe_dx;
    QWidget* lgNutzhoehe_dy;
    QWidget* lgPlattenbreite;
    QWidget* lgBetonDeckungOben;
    QWidget* lgBetondeckungUnten;
    QWidget* lgMaximaleSpannweiteX;
    QWidget* lgMaximaleSpannweiteY;
    QWidget* lgEinbindetiefe;
    QWidget* lgBetonguete;
    QWidget* lgEinwirkungsdauer;
    QWidget* lgGroesstkorn;
    QWidget* lgDruckstrebenwinkel;
    TNumberEdit* edtFundamentueberstandX;
    TNumberEdit* edtFundamentueberstandY;
    TNumberEdit* edtFugenbreite;
    TNumberEdit* edtPlattendicke;
    TNumberEdit* edtNutzhoehe;
    TNumberEdit* edtNutzhoehe_dx;
    TNumberEdit* edtNutzhoehe_dy;
    TNumberEdit* edtPlattenbreite;
    TNumberEdit* edtBetonDeckungOben;
    TNumberEdit* edtBetondeckungUnten;
    TNumberEdit* edtMaximaleSpannweiteX;
    TNumberEdit* edtMaximaleSpannweiteY;
    TNumberEdit* edtEinbindetiefe;
    TNumberEdit* edtGroesstkorn;
    TComboEdit* cbBetonguete;
    TComboEdit* cbEinwirkungsdauer;
    TComboEdit* cbDruckstrebenwinkel;
    QToolButton* btnNutzhoehe;
    QLabel* lblFundamentueberstandX;
    QLabel* lblFundamentueberstandY;
    QLabel* lblFugenbreite;
    QLabel* lblPlattendicke;
    QLabel* lblNutzhoehe;
    QLabel* lblNutzhoehe_dx;
    QLabel* lblNutzhoehe_dy;
    QLabel* lblPlattenbreite;
    QLabel* lblBetonDeckungOben;
    QLabel* lblBetondeckungUnten;
    QLabel* lblMaximaleSpannweiteX;
    QLabel* lblMaximaleSpannweiteY;
    QLabel* lblEinbindetiefe;
    QLabel* lblBetonguete;
    QLabel* lblEinwirkungsdauer;
    QLabel* lblGroesstkorn;
    QLabel* lblDruckstrebenwinkel;
    TFormelEditor* feMaximaleSpannweiteX;
    TFormelEditor* feMaximaleSpannweiteY;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    void InitGrades();

    TdmPZW& fDataModule;
    std::unique_ptr<TBetonEditoren> FEditoren;
    bool FShowNutzhoeheErweitert = false;
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<betonpage::TShow> fKept;
};

}  // namespace pzw
