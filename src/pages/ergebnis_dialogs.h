// The questions after a calculation of a European position, before the main window calculates
// again: the no-solution dialog (minimum cross-section of flexural reinforcement, a steel shear
// head, or a smaller web spacing), the support of the steel shear head under partial-area
// compression, and the element kind when the rails grow longer than 5.5 d. Each dialog only
// answers the question; the calculation controller (app/calc_controller.h) writes the choice
// into the position and calculates again.
#pragma once

#include <QDialog>

#include "app/calc_controller.h"
#include "pages/page_base.h"

class QButtonGroup;
class QCommandLinkButton;
class QLabel;
class QRadioButton;

namespace pzw {

class TdmPZW;

// Modal results of the no-solution dialog.
inline constexpr int mrYes = 6;
inline constexpr int mrStegabstand = 12;

class TfrmEingabeUmkonfektionierung : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    TfrmEingabeUmkonfektionierung(TdmPZW& aDataModule, QWidget* aParent = nullptr);

    // The choices to offer; set before Init.
    TOptionsUmkonfektionierung FOptions;

    void InitDisplayValues() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;
    void NotifyChange(int /*aLastChangedItem*/) override {}
    // OK: the selected choice ends the dialog (6, 1 or 12); nothing selected keeps it open.
    void ButtonOKClick(QObject* aSender) override;
    void UpdateOkCaption();
    // The answer of the modal result.
    TUmkonfektionierungAnswer Answer() const;

    QLabel* lblHinweis;
    QLabel* lblXRichtung;
    QLabel* lblYRichtung;
    QLabel* lblAsx;
    QLabel* lblAsy;
    QRadioButton* rbMinQuerschnitt;
    QRadioButton* rbStahlpilz;
    QRadioButton* rbStegabstand;
    QWidget* lgMinQuerschnitt1;
    QWidget* lgMinQuerschnitt2;
    QWidget* lgStahlpilz;
    QWidget* lgStegeabstand;

  private:
    TdmPZW& fDataModule;
    QButtonGroup* fChoices;
};

// A question answered by one of several large buttons (no Cancel; the close box cancels).
class TfrmCommandLinkQuestion : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCommandLinkQuestion(QWidget* aParent, int aHeight);
    QLabel* lblHeader;
    QLabel* lblDescription;

  protected:
    QCommandLinkButton* AddButton(const char* aName);
};

class TfrmAbfrageTeilflaechenpressung : public TfrmCommandLinkQuestion {
    Q_OBJECT
  public:
    // aRequiredWidth: the flat-plate width the steel-head result asks for (mm).
    TfrmAbfrageTeilflaechenpressung(QWidget* aParent, TOptionsTeilflaechenpressung aOptions,
                                    double aRequiredWidth);
    TTeilflaechenAnswer FAnswer = TTeilflaechenAnswer::Cancel;
    QCommandLinkButton* btnPlatte;
    QCommandLinkButton* btnFertigteil;
    QCommandLinkButton* btnFlachblech;
};

class TfrmAnpassungElementart : public TfrmCommandLinkQuestion {
    Q_OBJECT
  public:
    explicit TfrmAnpassungElementart(QWidget* aParent);
    TElementartAnswer FEAResultKind = TElementartAnswer::None;
    QCommandLinkButton* btngeteilt;
    QCommandLinkButton* btnUngeteilt;
};

// The questions as the main window asks them: each dialog shown modally over aParent.
TUmkonfektionierungAnswer AskUmkonfektionierung(TdmPZW& aDataModule, QWidget* aParent,
                                                TOptionsUmkonfektionierung aOptions);
TTeilflaechenAnswer AskTeilflaechenpressung(TdmPZW& aDataModule, QWidget* aParent,
                                            TOptionsTeilflaechenpressung aOptions);
TElementartAnswer AskAnpassungElementart(QWidget* aParent);

}  // namespace pzw
