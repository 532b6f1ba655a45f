// The result page of the European and Swiss codes: the result text of the current result, the
// concrete utilisation as a bar and a percentage, V_Rd,max, and the options the user may still
// change for this position: rail arrangement, the chosen product (the list of calculated
// candidates), rounding of the anchor length, anchor distribution, insertion side, spacers, an
// additional anchor in area C, constructive rails and the manual arrangement in the embedded rail
// grid. An option written here starts no calculation: its id goes out through the change
// notification, and the main window calculates again for 1612, 1613, 1616 and 1619.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "pages/ergebnis_rules.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"
#include "pages/screen_tip.h"

class QLabel;
class QTextEdit;

namespace pzw {

class TAuslastungsBar;
class TFormelEditor;
class TTfrmEingabeErgebnisSchienen;
class TdmPZWDB;
class TSchienenstrang;

namespace ergebnistext {
inline constexpr int kHalborthogonal = 20000050;
inline constexpr int kRadial = 20000051;
inline constexpr int kPositionsbezogen = 20001238;
inline constexpr int kGewaehlteSchiene = 20000046;
inline constexpr int kAnchorLength = 20000842;
inline constexpr int kAnkerverteilung = 20001239;
inline constexpr int kSchieneEinsetzenVon = 400207;
inline constexpr int kAbstandhalter = 20000323;
inline constexpr int kDreiAnkerC = 20000360;
inline constexpr int kKonstruktiv = 400188;
inline constexpr int kManuell = 400187;
inline constexpr int kBetonauslastung = 20000315;
inline constexpr int kVrdmax = 20000610;
// Every caption of the page.
inline constexpr int kCaptions[] = {kHalborthogonal,
                                    kRadial,
                                    kPositionsbezogen,
                                    kGewaehlteSchiene,
                                    kAnchorLength,
                                    kAnkerverteilung,
                                    kSchieneEinsetzenVon,
                                    kAbstandhalter,
                                    kDreiAnkerC,
                                    kKonstruktiv,
                                    kManuell,
                                    kBetonauslastung,
                                    kVrdmax};
}  // namespace ergebnistext

class TErgebnisEditoren2 : public TPageEditors {
    Q_OBJECT
  public:
    TErgebnisEditoren2(TdmPZW& aDataModule, TdmPZWDB& aCatalogue);

    void InitCxCheckBox(TCheckEdit* aBox, int aTag) override;
    void InitCxComboBox(TComboEdit* aBox, int aTag) override;
    void InitCxRadioButton(TRadioEdit* aButton, int aTag) override;
    void ComboBoxChange(QObject* aSender) override;
    void CheckBoxClick(QObject* aSender) override;
    void RadioButtonClick(QObject* aSender) override;

  private:
    TdmPZWDB& fCatalogue;
};

class TfrmEingabeErgebnis : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    TfrmEingabeErgebnis(TdmPZW& aDataModule, TdmPZWDB& aCatalogue, QWidget* aParent = nullptr);
    ~TfrmEingabeErgebnis() override;

    TErgebnisEditoren2& Editoren() const { return *FEditoren; }
    // The graphics window: the binder's highlighting, the rail grid's string highlighting and
    // the drawing's pop-up menu go to it.
    void SetGraphic(IPageGraphic* aGraphic);
    // The rail grid's menu in the drawing while the result group is active and the position
    // arranges its rails by hand, else none.
    void UpdateGraphicPopupMenu();
    TTfrmEingabeErgebnisSchienen& Schienen() const { return *FFormErgebnisSchienen; }
    // The main window's progress display is closed (before strings are dropped).
    std::function<void()> OnCloseProgress;
    // The bond chart of the element slab is drawn anew.
    std::function<void()> OnUpdateVerbundnachweis;

    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;

    // After a calculation's results were taken over and after a language switch.
    void UpdateResult();
    // Empties the text and the rail grid.
    void ClearErgebnis();
    // The rail checks of the current result; strings outside their layout area are dropped
    // under the half-orthogonal arrangement while enough valid ones remain.
    void CheckPlausibility();
    void UpdateConcreteUtilisation();
    // What the text takes into the model (the rail types of the report data), then the text.
    void BuildResultText();
    // The text of the model as it stands (while an item is delivered: the rules' reaction took
    // its part into the model).
    void ShowResultText();
    // The result text's height: the whole text at the text's present width.
    void FitResultText();
    // The document last shown in the result text.
    const std::string& ResultRtf() const { return fResultRtf; }

    // ---- controls ----
    QWidget* lgMain;
    QWidget* lgLeistenanordnung;
    QWidget* lgChoosenChannel;
    QWidget* lgAchorLength;
    QWidget* lgAnkerverteilung;
    QWidget* lgSchieneEinsetzenVon;
    QWidget* lgAbstandhalter;
    QWidget* lg3AnchorsC;
    QWidget* lgKonstruktiveLeisten;
    QWidget* lgManuell;
    QWidget* liErgebnisSchienen;
    QWidget* lgBetonauslastung;
    QWidget* lgVrdmax;
    TRadioEdit* rbLeistenHalborthogonal;
    TRadioEdit* rbLeistenRadial;
    QLabel* lblPositionsbezogeneOptionen;
    TComboEdit* cbGewaehlteSchiene;
    TComboEdit* cbAnchorLength;
    TComboEdit* cbAnkerverteilung;
    TComboEdit* cbPositionSchienen;
    TComboEdit* cbAbstandhalter;
    // The spacer's screen tip on cbAbstandhalter.
    TScreenTipController* hscMain;
    TCheckEdit* chkDreiAnkerBereichC;
    TCheckEdit* chkKonstruktiveLeisten;
    TCheckEdit* chkManuellAnordnen;
    QLabel* lblGewaehlteSchiene;
    QLabel* lblAnchorLength;
    QLabel* lblAnkerverteilung;
    QLabel* lblPositionSchienen;
    QLabel* lblAbstandhalter;
    QLabel* lblBetonauslastung;
    QLabel* lblBetonauslastungValue;
    TAuslastungsBar* FConcreteUtilisationBar;
    QLabel* lblVrdmax;
    TFormelEditor* feVrdmax;
    QLabel* lblVrdmaxValue;
    QTextEdit* redtErgebnis;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    void UpdateSpacerScreenTip();

    TdmPZW& fDataModule;
    TdmPZWDB& fCatalogue;
    std::unique_ptr<TErgebnisEditoren2> FEditoren;
    std::unique_ptr<TTfrmEingabeErgebnisSchienen> FFormErgebnisSchienen;
    // The anchors of the current result as it came from the calculation (the reference of the
    // seismic rescaling after manual rail changes).
    double FAnchorCount = 0;
    const void* fAnchorCountOf = nullptr;
    // What the repair of the item being delivered found (a string outside its layout area: the
    // progress display is closed when the page is told of the item); as the rules' repair
    // returns it, kept from the item's reaction to the page's NotifyChange.
    mutable ergebnispage::TStringAreaCheck fRepairFound;
    // What the page tells its rules.
    ergebnispage::TPageState PageState() const { return {FAnchorCount}; }
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<ergebnispage::TShow> fKept;
    std::string fResultRtf;
    // The lines of the result text last made.
    int fResultLines = 0;
};

}  // namespace pzw
