// The loads page of the European and Swiss codes: the punching load and its fatigue range, the
// soil pressure under a foundation plate, the load-increase factor (beta, k_e) and how it is
// obtained, the clamping moments, the SIA 262:2013 approximation level with its design moments
// and zero-moment distances, the seismic flag, and the line loads of continuous walls and strip
// footings. A button opens the punching-load dialog; while it is open, the page forwards every
// notification to it.
#pragma once

#include <memory>

#include "data/window_reaction.h"
#include "pages/belastung_rules.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"
#include "pages/screen_tip.h"

class QLabel;
class QPushButton;

namespace pzw {

class TFormelEditor;
class TfrmEingabeDurchstanzlast;

namespace belastungtext {
inline constexpr int kErdbeben = 400149;
inline constexpr int kBodenpressung = 400148;
inline constexpr int kDurchstanzlast = 400105;
inline constexpr int kStreifenlast = 20000297;
inline constexpr int kEinspannmoment = 400258;
inline constexpr int kLastschwingbreite = 400378;
inline constexpr int kPlattenrotation = 20000055;
inline constexpr int kBiegemoment = 20000056;
inline constexpr int kMomentennullpunkt = 20000057;
inline constexpr int kWiderstand = 400175;
inline constexpr int kDurchstanzlastDialog = 400138;
inline constexpr int kQuerkraftWand = 20000245;
inline constexpr int kBewehrterBereich = 20000246;
inline constexpr int kRechts = 400119;
inline constexpr int kLinks = 400118;
inline constexpr int kWandEinseitig = 20000237;
inline constexpr int kWandZweiseitig = 20000238;
// Shown after a new L_x or L_y in approximation level 3.
inline constexpr int kRsNeu = 20000782;
}  // namespace belastungtext

// The binder of the loads page.
class TBelastungEditoren2 : public TPageEditors {
    Q_OBJECT
  public:
    using TPageEditors::TPageEditors;

    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxComboBox(TComboEdit* aBox, int aTag) override;
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;
};

class TfrmEingabeBelastung : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBelastung(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBelastung() override;

    TBelastungEditoren2& Editoren() const { return *FEditoren; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }
    // The punching-load dialog while it is shown, else null.
    TfrmEingabeDurchstanzlast* EingabeDurchstanzlast() const { return FEingabeDurchstanzlast; }

    void InitEditoren() override;
    void InitEditorenKeBeta();
    void InitEditorenBodenpressung();
    void BeginSetup() override;
    void LoadResourceStrings() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void UpdateLabels();
    // The tips of the clamping moments and of the wall's line loads.
    void UpdateScreenTip();
    void btnDurchstanzlastClick();

    // ---- controls ----
    QWidget* lgBelastung;
    QWidget* lgBelastungWand;
    QWidget* lgBelastungStreifenfundament;
    QWidget* lgDurchstanzlast;
    QWidget* lgLastschwingbreite;
    QWidget* lgBodenpressung;
    QWidget* lgBetaModus;
    QWidget* lgBeta;
    QWidget* lgEinspannmoment_Mx;
    QWidget* lgEinspannmoment_My;
    QWidget* lgPlattenrotation;
    QWidget* lgBiegemoment_msdx;
    QWidget* lgBiegemoment_msdy;
    QWidget* lgMomentennullpunkt_rsx;
    QWidget* lgMomentennullpunkt_rsy;
    QWidget* lgErdbebenbelastung;
    QWidget* lgQuerkraft1;
    QWidget* lgQuerkraft2;
    QWidget* lgLastschwingbreite1;
    QWidget* lgLastschwingbreite2;
    QWidget* lgBodenpressung1;
    QWidget* lgBodenpressung2;
    QWidget* lgBewehrterBereich1;
    QWidget* lgBewehrterBereich2;
    QWidget* lgWiderstand;
    // The screen tips of the clamping moments and the wall's line loads.
    TScreenTipController* hscMain;
    TNumberEdit* edtDurchstanzlast;
    TNumberEdit* edtLastschwingbreite;
    TNumberEdit* edtBodenpressung;
    TNumberEdit* edtBeta;
    TNumberEdit* edtEinspannmoment_Mx;
    TNumberEdit* edtEinspannmoment_My;
    TNumberEdit* edtBiegemoment_msdx;
    TNumberEdit* edtBiegemoment_msdy;
    TNumberEdit* edtMomentennullpunkt_rsx;
    TNumberEdit* edtMomentennullpunkt_rsy;
    TNumberEdit* edtQuerkraft1;
    TNumberEdit* edtQuerkraft2;
    TNumberEdit* edtLastschwingbreite1;
    TNumberEdit* edtLastschwingbreite2;
    TNumberEdit* edtBodenpressung1;
    TNumberEdit* edtBodenpressung2;
    TNumberEdit* edtBewehrterBereich1;
    TNumberEdit* edtBewehrterBereich2;
    TNumberEdit* edtDurchstanzlastStreifenfundament;
    TNumberEdit* edtLastschwingbreiteStreifenfundament;
    TComboEdit* cbBetaMode;
    TComboEdit* cbPlattenrotation;
    TCheckEdit* chkErdbebenbelastung;
    QPushButton* btnDurchstanzlast;
    QLabel* lblDurchstanzlast;
    QLabel* lblLastschwingbreite;
    QLabel* lblBodenpressung;
    QLabel* lblBetaModus;
    QLabel* lblEinspannmoment_Mx;
    QLabel* lblEinspannmoment_My;
    QLabel* lblPlattenrotation;
    QLabel* lblBiegemoment_msdx;
    QLabel* lblBiegemoment_msdy;
    QLabel* lblMomentennullpunkt_rsx;
    QLabel* lblMomentennullpunkt_rsy;
    QLabel* lblQuerkraft1;
    QLabel* lblQuerkraft2;
    QLabel* lblLastschwingbreite1;
    QLabel* lblLastschwingbreite2;
    QLabel* lblBodenpressung1;
    QLabel* lblBodenpressung2;
    QLabel* lblBewehrterBereich1;
    QLabel* lblBewehrterBereich2;
    QLabel* lblWiderstand;
    QLabel* lblWiderstandResult;
    QLabel* lblDurchstanzlastStreifenfundament;
    QLabel* lblLastschwingbreiteStreifenfundament;
    TFormelEditor* feDurchstanzlast;
    TFormelEditor* feEinspannmoment_Mx;
    TFormelEditor* feEinspannmoment_My;
    TFormelEditor* feBeta;
    TFormelEditor* feBodenpressung;
    TFormelEditor* feQuerkraft1;
    TFormelEditor* feQuerkraft2;
    TFormelEditor* feLastschwingbreite1;
    TFormelEditor* feLastschwingbreite2;
    TFormelEditor* feBodenpressung1;
    TFormelEditor* feBodenpressung2;
    TFormelEditor* feBewehrterBereich1;
    TFormelEditor* feBewehrterBereich2;
    TFormelEditor* feWiderstand;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }

    TdmPZW& fDataModule;
    std::unique_ptr<TBelastungEditoren2> FEditoren;
    TfrmEingabeDurchstanzlast* FEingabeDurchstanzlast = nullptr;
    // What the page tells its rules.
    belastungpage::TPageState PageState() const { return {FEingabeDurchstanzlast != nullptr}; }
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<belastungpage::TShow> fKept;
};

}  // namespace pzw
