// The result page of the North American codes: the chosen anchor, a short result text (the
// message of the result kind and, where studs are required, the stud rails), the concrete
// utilisation, and the values the user steers: rail position, anchor, number of stud rails and
// the spacings S0 and S. Picking an anchor switches among the results one calculation made for
// every catalogue anchor; a count or a spacing is reported as item 6, on which the main window
// calculates again with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/window_reaction.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"
#include "pages/us_page_rules.h"

class QLabel;
class QTextEdit;

namespace pzw {

class TAuslastungsBar;
class TErgebnisRTFItemList;
class TFormelEditor;
class TResultUS;
class TSchienenstrang;
class TdmPZWDB;

class TErgebnisUSEditoren : public TPageEditors {
    Q_OBJECT
  public:
    TErgebnisUSEditoren(TdmPZW& aDataModule, TdmPZWDB& aCatalogue);

    void InitCxComboBox(TComboEdit* aBox, int aTag) override;
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override;
    void ComboBoxChange(QObject* aSender) override;
    void CurrencyEditExit(QObject* aSender) override;
    void FillRailPositions(TComboEdit* aBox);
    void InitAnchor(TComboEdit* aBox, int aTag);
    void InitStudrailCount(TComboEdit* aBox, int aTag);
    void InitS0(TComboEdit* aBox, int aTag);
    void InitS(TComboEdit* aBox, int aTag);

    // The values behind the entries of the S0 and S lists (the first is the automatic 0), in
    // the display unit of lengths.
    const std::vector<double>& S0List() const { return FS_0List; }
    const std::vector<double>& SList() const { return FSList; }

  private:
    void InitSpacing(TComboEdit* aBox, int aTag, std::vector<double>& aList, bool aS0);
    TdmPZWDB& fCatalogue;
    std::vector<double> FS_0List;
    std::vector<double> FSList;
};

class TfrmEingabeErgebnisUS : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    TfrmEingabeErgebnisUS(TdmPZW& aDataModule, TdmPZWDB& aCatalogue, QWidget* aParent = nullptr);
    ~TfrmEingabeErgebnisUS() override;

    TErgebnisUSEditoren& Editoren() const { return *FEditors; }
    void SetGraphic(IPageGraphic* aGraphic) { FEditors->SetGraphic(aGraphic); }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;

    void UpdateResult();
    void ClearResultText();
    void AddResultDetails(TErgebnisRTFItemList& aList);
    void UpdateConcreteUtilisation();
    // The document last shown in the result text.
    const std::string& ResultRtf() const { return fResultRtf; }

    // ---- controls ----
    QWidget* lgMain;
    QWidget* lgAnchor;
    QWidget* lgAnchorCount;
    QWidget* lgS0;
    QWidget* lgS;
    QWidget* lgGap;
    QWidget* lgConcreteUtilisation;
    QWidget* lgPositionSchienen;
    QLabel* lblAnchor;
    QLabel* lblNumberStudrails;
    QLabel* lblS0;
    QLabel* lblS;
    QLabel* lblGab;
    QLabel* lblConcreteUtilisation;
    QLabel* lblConcreteUtilisationValue;
    QLabel* lblPositionSchienen;
    TFormelEditor* feAnchor;
    TFormelEditor* feS0;
    TFormelEditor* feS;
    TComboEdit* cbAnchor;
    TComboEdit* cbAnchorCount;
    TComboEdit* cbS0;
    TComboEdit* cbS;
    TComboEdit* cbPositionSchienen;
    TNumberEdit* edtGap;
    QTextEdit* redtResult;
    TAuslastungsBar* FConcreteUtilisationBar;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    TResultUS* CurrentResult() const;
    void AddStringLines(TErgebnisRTFItemList& aList, const TResultUS& aResult, const TSchienenstrang& aStrang,
                        double aS, const std::string& aAnchorName);

    TdmPZW& fDataModule;
    TdmPZWDB& fCatalogue;
    std::unique_ptr<TErgebnisUSEditoren> FEditors;
    std::string fResultRtf;
    // What the rules answered to the item being delivered, for the page's turn.
    mutable TKeptShow<ergebnisus::TShow> fKept;
};

}  // namespace pzw
