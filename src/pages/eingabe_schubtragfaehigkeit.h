// The joint-shear dialog of a precast element slab: designation, girder direction, the joint
// surface with its coefficients, the deductible load, the inner lever arm and, for Eurocode
// loads, the design method that sets it; on two tabs the assembly and the shear girder, each
// with the girder editor. Every value goes into the position's element slab at once; Cancel
// restores the slab as it was at opening, OK writes the user's girder types back to his file.
// The dialog owns the girder catalogue while it is open. Beside the inputs a 3D sketch shows the
// girder of the active tab (nothing, only lit, for a shear girder that is switched off).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "app/girder_sketch.h"
#include "data/model_reaction.h"
#include "data/window_reaction.h"
#include "pages/gittertraeger_rules.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace pzw {

class TCheckEdit;
class TComboEdit;
class TdmPZW;
class TElementdecke;
class TfrmEingabeGittertraeger;
class TGittertraegerDB;
class TNumberEdit;
class TPZWPosition;
class TResultListEU;
class TResultListUS;

class TfrmEingabeSchubtragfaehigkeit : public QDialog {
    Q_OBJECT
  public:
    // The catalogue files default to the factory file and the user file of the installation.
    TfrmEingabeSchubtragfaehigkeit(TdmPZW& aDataModule, QWidget* aParent = nullptr,
                                   std::filesystem::path aFactoryFile = {},
                                   std::filesystem::path aUserFile = {});
    ~TfrmEingabeSchubtragfaehigkeit() override;

    void InitEditoren();
    void LoadResourceStrings();
    // Shows the rows that apply: the design method for Eurocode loads, the deductible load while
    // it is entered by hand, the coefficients for a user-defined surface.
    void UpdateGroupVisibility();
    // A change announced in the dialog: shows the rules' answer to it, kept from ModelReaction
    // (asked anew for an item it was not asked about), its editors' part on both girder editors.
    void NotifyChange(int aId);
    // What the dialog's and its girder editors' rules make of an item in the model while the
    // dialog is open (gittertraegerpage::Reaction); the shown part is kept for NotifyChange.
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const;

    // Import and save-as with a chosen file (the buttons ask for it through these hooks).
    void ImportFile(const std::filesystem::path& aFile);
    void SaveAsFile(const std::filesystem::path& aFile);

    std::function<std::filesystem::path(bool aSave)> AskFile;
    // Shows an error text (a message box unless a test replaces it).
    std::function<void(const std::string&)> ShowError;

    void accept() override;
    void reject() override;

    TGittertraegerDB& Catalogue() const { return *FGittertraegerDB; }
    TfrmEingabeGittertraeger* EingabeMontagegittertraeger() const {
        return FEingabeMontagegittertraeger.get();
    }
    TfrmEingabeGittertraeger* EingabeSchubgittertraeger() const { return FEingabeSchubgittertraeger.get(); }
    // The girder sketch; null when the program handed in no factory.
    IGirderSketch* Sketch() const { return FSketch.get(); }
    // The sketch of the dialogs made from now on (the program sets the graphics layer's).
    static void SetGirderSketchFactory(TGirderSketchFactory aFactory);
    // Builds the sketch of the girder shown anew.
    void UpdateGrafik();

    QTabWidget* pgcGittertraeger;
    QLineEdit* edtBezeichnung;
    TNumberEdit* edtAbzugsfaehigeLast;
    TCheckEdit* chkAbzugsfaehigeLast;
    TComboEdit* cbBetonOberflaeche;
    TNumberEdit* edtBetonReibbeiwert;
    TNumberEdit* edtBetonBeiwert_c;
    TNumberEdit* edtBetonBeiwert_v;
    TNumberEdit* edtInnererHebelarmZ;
    TComboEdit* cbECMode;
    TComboEdit* cbAusrichtung;
    QToolButton* btnSaveAs;
    QToolButton* btnImport;
    QWidget* pnlGrafik;
    QWidget* rowECMode;
    QWidget* rowAbzugsfaehigeLast;
    QWidget* rowKoeffizienten;

  protected:
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    TPZWPosition& Position() const;
    // The sketch shows the assembly girder (false) or the shear girder when it is switched on.
    void ShowGittertraeger(bool aSchub);
    TElementdecke& Elementdecke() const;
    void Announce(int aId);
    // The active tab's girder shown (aId 2001 the assembly girder, 2002 the shear girder).
    void ShowTab(int aId);
    void NumberChanged(int aId, double aValue);
    gittertraegerpage::TDialogState DialogState() const;

    TdmPZW& fDataModule;
    std::unique_ptr<TGittertraegerDB> FGittertraegerDB;
    std::unique_ptr<TElementdecke> FElementdecke;  // the slab at opening, for Cancel
    std::unique_ptr<TResultListEU> fResultsAtOpening;
    std::unique_ptr<TResultListUS> fResultsUSAtOpening;
    bool fChangedAtOpening = false;
    std::unique_ptr<TfrmEingabeGittertraeger> FEingabeMontagegittertraeger;
    std::unique_ptr<TfrmEingabeGittertraeger> FEingabeSchubgittertraeger;
    std::unique_ptr<IGirderSketch> FSketch;  // its window belongs to pnlGrafik
    std::vector<std::pair<QLabel*, int>> fLabels;
    bool fBinding = false;
    mutable TKeptShow<gittertraegerpage::TShow> fKept;
};

}  // namespace pzw
