// The column page: the support of the current position (the column's or wall's dimensions, its
// edge distances, the influence length of wall ends and corners, the spans to the neighbouring
// columns of the approval design code and the switch for separate shear-force zones). It serves
// every design code; its limits follow the global length unit.
#pragma once

#include <memory>
#include <optional>

#include "data/window_reaction.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"
#include "pages/stuetze_rules.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace pzw {

class TFormelEditor;

namespace stuetzetext {
inline constexpr int kA = 400067;
inline constexpr int kB = 400068;
inline constexpr int kBWand = 400085;
inline constexpr int kC = 400070;
inline constexpr int kRand = 400069;
inline constexpr int kDurchmesser = 400071;
inline constexpr int kWandbreite = 20000239;
inline constexpr int kQuerkraftbereiche = 20000312;
inline constexpr int kSpannweite = 400117;
inline constexpr int kLinks = 400118;
inline constexpr int kRechts = 400119;
inline constexpr int kOben = 400120;
inline constexpr int kUnten = 400121;
inline constexpr int kIndexLinks = 20000301;
inline constexpr int kIndexRechts = 20000302;
inline constexpr int kIndexOben = 20000303;
inline constexpr int kIndexUnten = 20000304;
// Questions and messages of the influence length.
inline constexpr int kEinflusslaengeZurueck = 400268;
inline constexpr int kEinflusslaengeKleiner = 400263;
inline constexpr int kEinflusslaengeGroesserSIA = 400264;
inline constexpr int kEinflusslaengeGroesserSIA2013 = 20000122;
inline constexpr int kEinflusslaengeGroesserEC2 = 400373;
inline constexpr int kTexts[] = {kA,
                                 kB,
                                 kBWand,
                                 kC,
                                 kRand,
                                 kDurchmesser,
                                 kWandbreite,
                                 kQuerkraftbereiche,
                                 kSpannweite,
                                 kLinks,
                                 kRechts,
                                 kOben,
                                 kUnten,
                                 kIndexLinks,
                                 kIndexRechts,
                                 kIndexOben,
                                 kIndexUnten,
                                 kEinflusslaengeZurueck,
                                 kEinflusslaengeKleiner,
                                 kEinflusslaengeGroesserSIA,
                                 kEinflusslaengeGroesserSIA2013,
                                 kEinflusslaengeGroesserEC2};
}  // namespace stuetzetext

// The binder of the column page.
class TStuetzeEditoren2 : public TPageEditors {
    Q_OBJECT
  public:
    // aPage: the parent of the questions.
    TStuetzeEditoren2(TdmPZW& aDataModule, QWidget* aPage);

    int SortOrderOf(int aItem) const override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void CurrencyEditExit(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;

  private:
    // The influence-length rule of a typed C.
    void CommitEinflusslaenge(TNumberEdit* aEdit);
    QWidget* fPage;
};

class TfrmEingabeStuetze : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeStuetze(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeStuetze() override;

    TStuetzeEditoren2& Editoren() const { return *FEditoren; }
    // The graphics window the page highlights in and switches (none: nothing is drawn).
    void SetGraphic(IPageGraphic* aGraphic) { FEditoren->SetGraphic(aGraphic); }

    void InitEditoren() override;
    void BeginSetup() override;
    void LoadResourceStrings() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;

    // Label B: the wall length of a wall end or corner, else the column's B.
    void UpdateLabelB();
    // Items 1504 (wall end or corner) and 1506: the message when the change handler took the
    // computed influence length C back.
    void ShowInfluenceLengthReset();

    // ---- controls (the names of the window definition) ----
    TNumberEdit* edtStuetzeDurchmesser;
    TNumberEdit* edtWandbreite;
    TNumberEdit* edtStuetzeA;
    TNumberEdit* edtStuetzeB;
    TNumberEdit* edtStuetzeC;
    TNumberEdit* edtStuetzeRandA;
    TNumberEdit* edtStuetzeRandB;
    TCheckEdit* chkQuerkraftBeruecksichtigen;
    TNumberEdit* edtSpannweiteLinks;
    TNumberEdit* edtSpannweiteRechts;
    TNumberEdit* edtSpannweiteOben;
    TNumberEdit* edtSpannweiteUnten;
    QLabel* lblStuetzeDurchmesser;
    QLabel* lblWandbreite;
    QLabel* lblStuetzeA;
    QLabel* lblStuetzeB;
    QLabel* lblStuetzeC;
    QLabel* lblStuetzeRandA;
    QLabel* lblStuetzeRandB;
    QLabel* lblSpannweiteLinks;
    QLabel* lblSpannweiteRechts;
    QLabel* lblSpannweiteOben;
    QLabel* lblSpannweiteUnten;
    TFormelEditor* feStuetzeDurchmesser;
    TFormelEditor* feWandbreite;
    TFormelEditor* feStuetzeA;
    TFormelEditor* feStuetzeB;
    TFormelEditor* feStuetzeC;
    TFormelEditor* feStuetzeRandA;
    TFormelEditor* feStuetzeRandB;
    TFormelEditor* feSpannweiteLinks;
    TFormelEditor* feSpannweiteRechts;
    TFormelEditor* feSpannweiteOben;
    TFormelEditor* feSpannweiteUnten;
    QWidget* lgStuetzeDurchmesser;
    QWidget* lgWandbreite;
    QWidget* lgStuetzeA;
    QWidget* lgStuetzeB;
    QWidget* lgStuetzeC;
    QWidget* lgStuetzeRandA;
    QWidget* lgStuetzeRandB;
    QWidget* lgQuerkraftBeruecksichtigen;
    QWidget* lgSpannweiten;
    QWidget* lgSpannweiteLinks;
    QWidget* lgSpannweiteRechts;
    QWidget* lgSpannweiteOben;
    QWidget* lgSpannweiteUnten;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    // The shear-zone box shown anew when the change handler cleared the flag.
    void ShowShearZones();
    // What the page tells its rules.
    stuetzepage::TPageState PageState() const { return {SetupModus()}; }
    // The influence length C when the current item reached the page (for the note of its reset).
    mutable std::optional<double> fShownC;
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<stuetzepage::TShow> fKept;

    TdmPZW& fDataModule;
    std::unique_ptr<TStuetzeEditoren2> FEditoren;
};

}  // namespace pzw
