// The order data dialog: the data printed on the order list of the project (construction
// project and member, offices, list and plan numbers, order and delivery date, who orders, the
// delivery address and the site telephone). Every value goes into the project when its control
// is left; OK and Cancel only decide whether the order list is printed.
#pragma once

#include <memory>

#include "pages/page_base.h"
#include "pages/plain_editors.h"

class QLabel;

namespace pzw {

class TBestelldatenEditoren : public TPZWCustomEditoren {
    Q_OBJECT
  public:
    using TPZWCustomEditoren::TPZWCustomEditoren;
    // Shows the stored value in the control, then binds it.
    void InitControl(QObject* aControl, int aTag);
    void ControlExit(QObject* aSender) override;
    void CheckBoxChange(QObject* aSender) override;
};

class TfrmEingabeBestelldaten : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeBestelldaten(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeBestelldaten() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void FormShow() override;

    TTextEdit* edtBauvorhaben;
    TTextEdit* edtBauteil;
    TTextEdit* edtIngenieurbuero;
    TTextEdit* edtBauunternehmen;
    TTextEdit* edtListeNummer;
    TTextEdit* edtPlanNummer;
    TDateEdit* dtpBestelldatum;
    TTextEdit* edtBestelltDurch;
    TDateEdit* dtpLiefertermin;
    TMemoEdit* mmoLieferadresse;
    TTextEdit* edtTelefonBaustelle;
    TCheckEdit* chkBestelldatum;
    TCheckEdit* chkLieferdatum;
    QLabel* lblBauvorhaben;
    QLabel* lblBauteil;
    QLabel* lblIngenieurbuero;
    QLabel* lblBauunternehmen;
    QLabel* lblListeNummer;
    QLabel* lblPlanNummer;
    QLabel* lblBestelldatum;
    QLabel* lblBestelltDurch;
    QLabel* lblLiefertermin;
    QLabel* lblLieferadresse;
    QLabel* lblTelefonBaustelle;

  private:
    TdmPZW& fDataModule;
    std::unique_ptr<TBestelldatenEditoren> FEditoren;
};

}  // namespace pzw
