// The settings dialog: the user's defaults of new positions (laying type, anchor diameter, rail
// position, spacer, intermediate elements and the two control-perimeter coefficients of
// Eurocode 2) and the letterhead of the reports, per project kind in the user's settings store.
// The defaults are edited in a working copy; OK writes them, and the anchor diameter, the
// intermediate elements and the perimeter values that changed go into the current position as
// well. Cancel discards the working copy.
#pragma once

#include <QPixmap>

#include <memory>
#include <string>

#include "data/pzw_registry.h"
#include "pages/page_base.h"
#include "pages/plain_editors.h"
#include "pages/stahlpilz_rules.h"

class QLabel;
class QTabWidget;
class QToolButton;

namespace pzw {

class TFormelEditor;
class TQMTLinkLabel;
class TScreenTipController;

namespace einstellungentext {
inline constexpr int kCaption = 400177;
inline constexpr int kTabPosition = 400122;
inline constexpr int kTabReport = 400214;
inline constexpr int kZwischenelemente = 400198;
inline constexpr int kAeussererRundschnitt = 20000009;
inline constexpr int kKritischerRundschnitt = 20000092;
inline constexpr int kAnker = 400196;
inline constexpr int kSchienen = 400178;
inline constexpr int kPositionSchienen = 400207;
inline constexpr int kSonstiges = 400197;
inline constexpr int kVerlegeart = 400183;
inline constexpr int kDurchmesser = 400056;
inline constexpr int kAbstandhalter = 20000323;
inline constexpr int kVoreinstellung = 400042;
inline constexpr int kKopfzeile = 400233;
inline constexpr int kFusszeile = 400234;
inline constexpr int kInhalt = 400301;
inline constexpr int kFirma = 400236;
inline constexpr int kAdresse = 400237;
inline constexpr int kGrafikAnsicht = 400302;
inline constexpr int kLogo = 400235;
inline constexpr int kLogoOeffnen = 400238;
inline constexpr int kLogoLoeschen = 400239;
inline constexpr int kAutomatisch = 400189;
inline constexpr int kOben = 400120;
inline constexpr int kUnten = 400121;
inline constexpr int kFT = 20000048;
inline constexpr int kFTKL = 20000049;
inline constexpr int kKeinAbstandhalter = 20000322;
inline constexpr int kGrafik0 = 400303;
inline constexpr int kGrafik1 = 400141;
inline constexpr int kAeussererTip = 20000111;
inline constexpr int kKritischerTip = 20000112;
}  // namespace einstellungentext

class TfrmEingabeEinstellungen;

// The binder: fills the lists and check boxes from the working copy and keeps it up to date.
class TEinstellungenEditoren : public TPZWCustomEditoren {
    Q_OBJECT
  public:
    TEinstellungenEditoren(TdmPZW& aDataModule, TfrmEingabeEinstellungen& aDialog);

    TPZWRegistry& Registry() { return *FRegistry; }
    void SetRegistry(const TPZWRegistry& aRegistry) { *FRegistry = aRegistry; }
    einstellungendialog::TEinstellungInfo& Settings() { return FSettings; }

    void Init_cbAnordnungDoppelkopfanker(TComboEdit* aBox, int aTag);
    void Init_cbAnkerdurchmesser(TComboEdit* aBox, int aTag);
    void Init_cbPositionSchienen(TComboEdit* aBox, int aTag);
    void Init_cbAbstandhalter(TComboEdit* aBox, int aTag);
    void Init_cbGrafik(TComboEdit* aBox, int aTag);
    void Init_cbRundschnittCrkc(TComboEdit* aBox, int aTag);
    void Init_cbInnererRundschnittCrkc(TComboEdit* aBox, int aTag);
    void Init_chkZwischenelemente(TCheckEdit* aBox, int aTag);
    void Init_chkAeussererRundschnittCRkc(TCheckEdit* aBox, int aTag);
    void Init_chkInnererRundschnittCRkc(TCheckEdit* aBox, int aTag);
    // A letterhead line: the stored text, or the kind's default text when it is empty.
    void InitTextEdit(TTextEdit* aEdit, int aTag, const std::string& aStored, int aDefaultText);

    void JvComboBoxChange(QObject* aSender) override;
    void CheckBoxChange(QObject* aSender) override;

  private:
    TfrmEingabeEinstellungen& fDialog;
    std::unique_ptr<TPZWRegistry> FRegistry;
    einstellungendialog::TEinstellungInfo FSettings;
};

class TfrmEingabeEinstellungen : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeEinstellungen(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeEinstellungen() override;

    TEinstellungenEditoren& Editoren() const { return *FEditoren; }
    const TPZWRegistry& Registry() const { return *FRegistry; }
    TdmPZW& DataModule() const { return fDataModule; }

    void BeginSetup() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    // What the dialog's rules make of an item in the model (einstellungendialog::Reaction); what
    // they answer it shows is kept for NotifyChange.
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ButtonOKClick(QObject* aSender) override;

    // The logo file of the working copy, or the built-in logo when the file cannot be read.
    void ShowLogo();
    // The picture shown for a logo file: the file's picture, else the built-in logo of the share
    // folder, else a white box.
    static QPixmap LogoPicture(const QString& aLogoFile, const std::string& aShareFolder);
    // Takes a picture file as the logo; false (nothing changes) when it is no readable picture.
    bool TakeLogo(const QString& aFileName);

    QTabWidget* pcMain;
    QWidget* tsPosition;
    QWidget* tsReport;
    TComboEdit* cbVerlegeart;
    TComboEdit* cbAnkerdurchmesser;
    TComboEdit* cbPositionSchienen;
    TComboEdit* cbAbstandhalter;
    TCheckEdit* chkZwischenelemente;
    TCheckEdit* chkAeussererRundschnitt;
    TComboEdit* cbAeussererRundschnittCrkc;
    TCheckEdit* chkKritischerRundschnitt;
    TComboEdit* cbInnererRundschnitt;
    TFormelEditor* feAeussererRundschnitt;
    TFormelEditor* feInnererRundschnitt;
    QWidget* lgPositionAeussererRundschnitt;
    QWidget* lgPositionKritischerRundschnitt;
    TTextEdit* edtFirma1;
    TTextEdit* edtFirma2;
    TTextEdit* edtAdresse1;
    TTextEdit* edtAdresse2;
    TComboEdit* cbGrafikAnsicht;
    QLabel* imgLogo;
    QLabel* lblLogo;
    QToolButton* imgButtonOpenPicture;
    QToolButton* imgButtonDeletePicture;
    TQMTLinkLabel* lblVoreinstellungPosition;
    TQMTLinkLabel* lblVoreinstellungReport;
    QLabel* lblAnker;
    QLabel* lblSchienen;
    QLabel* lblSonstiges;
    QLabel* lblVerlegeart;
    QLabel* lblAnkerdurchmesser;
    QLabel* lblPositionSchienen;
    QLabel* lblAbstandhalter;
    QLabel* lblKopfzeile;
    QLabel* lblFusszeile;
    QLabel* lblInhalt;
    QLabel* lblFirma;
    QLabel* lblAdresse;
    QLabel* lblGrafikAnsicht;
    // The tips of the laying type (with the picture of the current type) and of the two
    // perimeter options (header and text).
    TScreenTipController* hscMain;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    void LogoCaption(const QSize& aSize);
    void OpenPictureClick();

    TdmPZW& fDataModule;
    std::unique_ptr<TPZWRegistry> FRegistry;
    std::unique_ptr<TEinstellungenEditoren> FEditoren;
    // What the rules answered to the item being delivered, for the dialog's turn.
    mutable TKeptShow<einstellungendialog::TShow> fKept;
};

}  // namespace pzw
