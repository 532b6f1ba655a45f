// The mesh and bar reinforcement dialog: a welded mesh of the catalogue, basic bars (layer 1)
// and additional bars (layer 2), each with a diameter and a spacing or a bar count per
// direction, or the totals or ratios typed directly. Every edit goes into the current position
// at once and is announced; OK keeps the edits and announces 1504, Cancel restores what the
// dialog found when it was opened and announces 1502.
#pragma once

#include <memory>

#include "pages/bewehrung_rules.h"
#include "pages/page_base.h"
#include "pages/plain_editors.h"

class QFrame;
class QLabel;

namespace pzw {

class TBewehrungEU;
class TFormelEditor;

class TMattenStabBewehrungEditoren : public TPZWCustomEditoren {
    Q_OBJECT
  public:
    using TPZWCustomEditoren::TPZWCustomEditoren;

    bool InitValidateEdit(TNumberEdit* aEdit, int aTag) override;
    void Init_chkMattenbewehrung(TCheckEdit* aBox, int aTag);
    void Init_chkStabbewehrung(TCheckEdit* aBox, int aTag);
    void Init_cbMattensorte(TComboEdit* aBox, int aTag);
    void Init_cbStabAbstandAnzahl(TComboEdit* aBox, int aTag);
    void Init_cbDurchmesser(TComboEdit* aBox, int aTag);
    // Fill and select the spacing or count lists; the id when the stored value had to be
    // replaced by its default, else -1.
    int Init_cbGrundbewehrung(TComboEdit* aBox, int aTag);
    int Init_cbZulagebewehrung(TComboEdit* aBox, int aTag);

    void CheckBoxChange(QObject* aSender) override;
    void JvComboBoxChange(QObject* aSender) override;
    void JvComboBoxExit(QObject* aSender) override;
    void ValidateEditExit(QObject* aSender) override;

  private:
    TBewehrungEU* Bewehrung() const;
    int InitSpacingList(TComboEdit* aBox, int aTag, bool aLayer1);
    void Announce();
};

class TfrmEingabeMattenStabBewehrung : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeMattenStabBewehrung(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeMattenStabBewehrung() override;

    TMattenStabBewehrungEditoren& Editoren() const { return *FEditoren; }
    const bewehrungpage::TTempParameter& TempParameter() const { return FTempParameter; }

    void BeginSetup() override;
    void InitDisplayValues() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    // Shows what the rules make of the item (MattenStabReaction) for a caller that was not given
    // their answer.
    void NotifyChange(int aLastChangedItem) override;
    // Shows what the rules answered to the item being delivered (the page hands it on).
    void Show(const bewehrungpage::TMattenStabShow& aShow);
    void UpdateVisibilities() override;
    void FormShow() override;
    void ButtonOKClick(QObject* aSender) override;
    void ButtonCancelClick(QObject* aSender) override;
    void InitSkins() override;

    // ---- controls ----
    TCheckEdit* chkMattenbewehrung;
    TCheckEdit* chkStabbewehrung;
    TComboEdit* cbMattensorte;
    TNumberEdit* edtMattenbewehrung_Asx;
    TNumberEdit* edtMattenbewehrung_Asy;
    TComboEdit* cbStab1AbstandAnzahl;
    TComboEdit* cbStab2AbstandAnzahl;
    TComboEdit* cbStab1XRichtungDurchmesser;
    TComboEdit* cbStab1YRichtungDurchmesser;
    TComboEdit* cbStab2XRichtungDurchmesser;
    TComboEdit* cbStab2YRichtungDurchmesser;
    TComboEdit* cbGrundbewehrungX;
    TComboEdit* cbGrundbewehrungY;
    TComboEdit* cbZulagebewehrungX;
    TComboEdit* cbZulagebewehrungY;
    TNumberEdit* edtStab1XRichtung;
    TNumberEdit* edtStab1YRichtung;
    TNumberEdit* edtStab2XRichtung;
    TNumberEdit* edtStab2YRichtung;
    TNumberEdit* edtBiegebewehrung_Asxges;
    TNumberEdit* edtBiegebewehrung_Asyges;
    TNumberEdit* edtRhoX;
    TNumberEdit* edtRhoY;
    TNumberEdit* edtRho;
    TNumberEdit* edtNutzhoehe_dx;
    TNumberEdit* edtNutzhoehe_dy;
    QLabel* lblLage1;
    QLabel* lblLage2;
    QLabel* lblXRichtung;
    QLabel* lblYRichtung;
    QLabel* lblXRichtung2;
    QLabel* lblYRichtung2;
    QLabel* lblDurchmesser;
    QLabel* lblDurchmesser2;
    QLabel* lblBiegebewehrung;
    QLabel* lblBewehrungsgrad;
    QLabel* lblNutzhoehe;
    QLabel* lblMittlererBewehrungsgrad;
    QLabel* lblEffektiveVerlegebreite;
    QLabel* lblEffektiveVerlegebreitex;
    QLabel* lblEffektiveVerlegebreitey;
    QLabel* lblRhoXYErforderlich;
    QLabel* lblRhoXErforderlich;
    QLabel* lblRhoYErforderlich;
    QLabel* lblRhoXYMax;
    QLabel* lblRhoXMax;
    QLabel* lblRhoYMax;
    QWidget* lgMatte;
    QWidget* lgMatteAs;
    QWidget* lgVerlegebreite;
    QWidget* lgStaebe;
    QWidget* lgRhoXYMax;
    QWidget* lgErforderlicherBewehrungsgrad;

  private:
    TPZWPosition* Position() const { return fDataModule.GetCurrentPosition(); }
    TBewehrungEU* Bewehrung() const;
    double Nutzhoehe() const;
    // The derivation step after a change of the reinforcement: the effective depths (aDepths)
    // and the areas and ratios.
    void UpdateFromReinforcement(bool aDepths);
    void BindNumberEdits();
    void ShowNutzhoehen();
    void UpdateVerlegebreite();
    void UpdateBewehrungsgradLabels();

    TdmPZW& fDataModule;
    std::unique_ptr<TMattenStabBewehrungEditoren> FEditoren;
    bewehrungpage::TTempParameter FTempParameter;
};

}  // namespace pzw
