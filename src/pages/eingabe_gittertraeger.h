// The lattice girder editor: one girder of the element slab with its type from the girder
// catalogue, its bar diameters, its geometry, spacing, yield strength and inclination, and a
// small toolbar that adds, renames and deletes the user's own types in the catalogue list. The
// joint-shear dialog shows one for the assembly and one for the shear girder. Every change goes
// straight into the girder and is announced through the data module.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "pages/gittertraeger_rules.h"

class QLabel;
class QToolButton;

namespace pzw {

class TCheckEdit;
class TComboEdit;
class TdmPZW;
class TElementdecke;
class TGittertraeger;
class TGittertraegerDBItem;
class TGittertraegerDBList;
class TNumberEdit;

class TfrmEingabeGittertraeger : public QWidget {
    Q_OBJECT
  public:
    // Asks for a name (caption, prompt, default); nothing on cancel.
    using TInputBox = std::function<std::optional<std::string>(const QString& aCaption,
                                                               const QString& aPrompt, const QString&)>;

    // aGirder is one of aElementdecke's girders; aList the catalogue list of its kind.
    TfrmEingabeGittertraeger(TdmPZW& aDataModule, TElementdecke& aElementdecke, TGittertraeger& aGirder,
                             TGittertraegerDBList& aList, QWidget* aParent = nullptr);

    // Binds every control to the girder (the type list selects the girder's type by GUID); with
    // aTakeType the girder also takes the type its GUID names (as when the editor is set up; told
    // of an item, the dialog's rules have done that, gittertraegerpage::TypeListReaction).
    void InitEditoren(bool aTakeType = true);
    void LoadResourceStrings();
    void UpdateVisibilities();
    // A change announced while the editor stands alone: shows its rules' answer to it.
    void NotifyChange(int aId);
    // Shows what the rules answered for an item (the dialog passes each editor its part).
    void ShowChange(const gittertraegerpage::TEditorShow& aShow);

    void AddGittertraeger();
    void RenameGittertraeger();
    void DeleteGittertraeger();

    TInputBox InputBox;
    // Where an announced change goes: the dialog passes it on to both editors; without one the
    // editor handles it itself.
    std::function<void(int aId)> OnAnnounce;
    TGittertraeger& Girder() const { return fGirder; }

    TCheckEdit* chkSchubgittertraeger;
    TComboEdit* cbbTraegertyp;
    TComboEdit* cbDurchmesserUntergurt;
    TComboEdit* cbDurchmesserObergurt;
    TComboEdit* cbDurchmesserDiagonalstab;
    TNumberEdit* edtTraegerbreite;
    TNumberEdit* edtTraegerhoehe;
    TNumberEdit* edtAbstandDiagonalen;
    TNumberEdit* edtAbstandGittertraeger;
    TNumberEdit* edtDiagonalstabStreckgrenze;
    TNumberEdit* edtDiagonalstabNeigung;
    QToolButton* btnAdd;
    QToolButton* btnRename;
    QToolButton* btnDelete;
    QWidget* pnlTop;
    QWidget* pnlMain;
    QWidget* pnlToolbar;

  private:
    TNumberEdit* Edit(int aId) const;
    TComboEdit* DurchmesserCombo(int aId) const;
    double* Field(int aId) const;
    void BindValues();
    // Fills the type list; with aSelect that type is selected and copied into the girder, else
    // the girder's own type (by GUID) is selected when the list holds it, and copied with
    // aTakeType.
    void FillTypeList(TGittertraegerDBItem* aSelect, bool aTakeType = true);
    TGittertraegerDBItem* SelectedType() const;
    void TypeChanged();
    void ValueChanged(int aId, double aValue);
    void Announce(int aId);

    TdmPZW& fDataModule;
    TElementdecke& fElementdecke;
    TGittertraeger& fGirder;
    TGittertraegerDBList& fList;
    std::vector<QLabel*> fLabels;
    bool fBinding = false;
};

}  // namespace pzw
