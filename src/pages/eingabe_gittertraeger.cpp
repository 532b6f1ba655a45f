/*
 * Runs the page on which a lattice girder is picked from a list of types or described by its own
 * diameters and dimensions. An edit goes from its widget through ValueChanged or TypeChanged into
 * the girder, and Announce then marks the data module and passes the item on. The answer comes
 * back through ShowChange, which refreshes the widgets from the girder. While code fills the
 * widgets, fBinding is true and the signal handlers do nothing, so a refresh is not mistaken for
 * input. The box of types holds positions of the type list and has to be refilled after the list
 * changes.
 */
#include "pages/eingabe_gittertraeger.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/dm_pzw.h"
#include "data/gittertraeger_db.h"
#include "pages/editor_widgets.h"
#include "pages/gittertraeger_rules.h"
#include "pages/page_rows.h"
#include "pages/plain_editors.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {

using namespace gittertraegerpage;

namespace {

QString Res(int aId) {
    return QString::fromStdString(GetRes(aId));
}

}  // namespace

// Builds the widgets, connects them and then fills them for the first time. The page edits the
// girder it is given in place, so that object must outlive the page.
TfrmEingabeGittertraeger::TfrmEingabeGittertraeger(TdmPZW& aDataModule, TElementdecke& aElementdecke,
                                                   TGittertraeger& aGirder, TGittertraegerDBList& aList,
                                                   QWidget* aParent)
    : QWidget(aParent),
      fDataModule(aDataModule),
      fElementdecke(aElementdecke),
      fGirder(aGirder),
      fList(aList) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Cancel gives nullopt, while OK on an empty field gives an empty string; the callers have to
    // tell the two apart.
    InputBox = [this](const QString& aCaption, const QString& aPrompt,
                      const QString& aDefault) -> std::optional<std::string> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, aCaption, aPrompt, QLineEdit::Normal, aDefault, &ok);
        if (!ok) return std::nullopt;
        return text.toStdString();
    };

    auto* layout = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    auto* top = new QHBoxLayout(pnlTop);
    chkSchubgittertraeger = new TCheckEdit(pnlTop);
    chkSchubgittertraeger->setObjectName("chkSchubgittertraeger");
    top->addWidget(chkSchubgittertraeger);
    layout->addWidget(pnlTop);

    pnlToolbar = new QWidget(this);
    auto* tools = new QHBoxLayout(pnlToolbar);
    btnAdd = new QToolButton(pnlToolbar);
    btnAdd->setText("+");
    btnRename = new QToolButton(pnlToolbar);
    btnRename->setText("\xE2\x9C\x8E");
    btnDelete = new QToolButton(pnlToolbar);
    btnDelete->setText("\xE2\x88\x92");
    tools->addWidget(btnAdd);
    tools->addWidget(btnRename);
    tools->addSpacing(8);
    tools->addWidget(btnDelete);
    tools->addStretch();
    layout->addWidget(pnlToolbar);

    pnlMain = new QWidget(this);
    auto* form = new QFormLayout(pnlMain);
    // A row of the label and the editor, with the formula between them where there is one.
    const auto row = [&](QWidget* aEditor, int aTag, const char* aFormelName = nullptr,
                         const char* aMarkup = nullptr) {
        SetTag(aEditor, aTag);
        auto* label = new QLabel(pnlMain);
        // The order of the row calls fixes the order of fLabels, which LoadResourceStrings pairs
        // by index with its text ids. A new row therefore needs its id at the same place there.
        fLabels.push_back(label);
        if (aMarkup == nullptr) {
            form->addRow(label, aEditor);
            return;
        }
        auto* field = new QWidget(pnlMain);
        auto* line = new QHBoxLayout(field);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(MakeDialogFormel(aFormelName, aMarkup, field));
        line->addWidget(aEditor, 1);
        form->addRow(label, field);
    };
    cbbTraegertyp = new TComboEdit(pnlMain);
    row(cbbTraegertyp, kTraegertyp);
    cbDurchmesserUntergurt = new TComboEdit(pnlMain);
    row(cbDurchmesserUntergurt, kDurchmesserUntergurt);
    cbDurchmesserObergurt = new TComboEdit(pnlMain);
    row(cbDurchmesserObergurt, kDurchmesserObergurt);
    cbDurchmesserDiagonalstab = new TComboEdit(pnlMain);
    row(cbDurchmesserDiagonalstab, kDurchmesserDiagonalstab);
    edtTraegerbreite = new TNumberEdit(pnlMain);
    row(edtTraegerbreite, kTraegerbreite, "feTraegerbreite", "{e}_{ }");
    edtTraegerhoehe = new TNumberEdit(pnlMain);
    row(edtTraegerhoehe, kTraegerhoehe, "feTraegerhoehe", "{h}_{ }");
    edtAbstandDiagonalen = new TNumberEdit(pnlMain);
    row(edtAbstandDiagonalen, kAbstandDiagonalen, "feAbstandDiagonalen", "{b}_{ }");
    edtAbstandGittertraeger = new TNumberEdit(pnlMain);
    row(edtAbstandGittertraeger, kAbstandGittertraeger, "feAbstandGittertraeger", "{s}_{ }");
    edtDiagonalstabNeigung = new TNumberEdit(pnlMain);
    row(edtDiagonalstabNeigung, kDiagonalstabNeigung, "feDiagonalstabNeigung", "{α}_{ }");
    edtDiagonalstabStreckgrenze = new TNumberEdit(pnlMain);
    row(edtDiagonalstabStreckgrenze, kDiagonalstabStreckgrenze, "feDiagonalstabStreckgrenze", "{f}_{yk}");
    layout->addWidget(pnlMain);
    layout->addStretch();

    // The diameters are entered once here, and later bindings just select among them. An entry of
    // 8 would read "8 mm" and carry the value 8.
    for (int id : {kDurchmesserUntergurt, kDurchmesserObergurt, kDurchmesserDiagonalstab})
        for (int d : Durchmesser(id)) DurchmesserCombo(id)->AddEntry(QString("%1 mm").arg(d), d);

    connect(chkSchubgittertraeger->Events(), &TEditorEvents::changed, this, [this] {
        if (fBinding) return;
        // This switch belongs to the element slab and not to the girder, so it is written here
        // directly instead of through Field and ValueChanged.
        fElementdecke.FSchubgittertraeger->FEnable = chkSchubgittertraeger->isChecked();
        fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
        Announce(kSchubgittertraeger);
    });
    connect(cbbTraegertyp->Events(), &TEditorEvents::changed, this, [this] {
        if (!fBinding) TypeChanged();
    });
    for (int id : {kDurchmesserUntergurt, kDurchmesserObergurt, kDurchmesserDiagonalstab}) {
        TComboEdit* box = DurchmesserCombo(id);
        connect(box->Events(), &TEditorEvents::changed, this, [this, id, box] {
            if (!fBinding && box->Value().isValid()) ValueChanged(id, box->Value().toDouble());
        });
    }
    for (int id : {kTraegerbreite, kTraegerhoehe, kAbstandDiagonalen, kAbstandGittertraeger,
                   kDiagonalstabStreckgrenze, kDiagonalstabNeigung}) {
        TNumberEdit* edit = Edit(id);
        // Numbers are taken over when the field is left, so a half-typed value does not reach the
        // girder.
        connect(edit->Events(), &TEditorEvents::exited, this, [this, id, edit] {
            if (!fBinding) ValueChanged(id, edit->Value());
        });
    }
    connect(btnAdd, &QToolButton::clicked, this, &TfrmEingabeGittertraeger::AddGittertraeger);
    connect(btnRename, &QToolButton::clicked, this, &TfrmEingabeGittertraeger::RenameGittertraeger);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmEingabeGittertraeger::DeleteGittertraeger);

    // The texts need the labels made above. GeometryStep works on the girder after InitEditoren
    // has already shown it, so BindValues runs once more to display whatever the step changed.
    LoadResourceStrings();
    InitEditoren();
    GeometryStep(1, fGirder);
    BindValues();
    UpdateVisibilities();
}

// Maps an item id to its number field. Other ids give nullptr, which the loops over the six number
// ids do not test for, so an id added to those loops needs a case here too.
TNumberEdit* TfrmEingabeGittertraeger::Edit(int aId) const {
    switch (aId) {
        case kTraegerbreite:
            return edtTraegerbreite;
        case kTraegerhoehe:
            return edtTraegerhoehe;
        case kAbstandDiagonalen:
            return edtAbstandDiagonalen;
        case kAbstandGittertraeger:
            return edtAbstandGittertraeger;
        case kDiagonalstabStreckgrenze:
            return edtDiagonalstabStreckgrenze;
        case kDiagonalstabNeigung:
            return edtDiagonalstabNeigung;
        default:
            return nullptr;
    }
}

// The counterpart of Edit for the three diameter boxes; the loops that use it rely on a non-null
// result in the same way.
TComboEdit* TfrmEingabeGittertraeger::DurchmesserCombo(int aId) const {
    switch (aId) {
        case kDurchmesserUntergurt:
            return cbDurchmesserUntergurt;
        case kDurchmesserObergurt:
            return cbDurchmesserObergurt;
        case kDurchmesserDiagonalstab:
            return cbDurchmesserDiagonalstab;
        default:
            return nullptr;
    }
}

// Gives the place in the girder where an item's value lives, so BindValues can read and
// ValueChanged can write through one mapping. The type and the check box have no single value here
// and give nullptr.
double* TfrmEingabeGittertraeger::Field(int aId) const {
    switch (aId) {
        case kDurchmesserUntergurt:
            return &fGirder.FDurchmesserUntergurt;
        case kDurchmesserObergurt:
            return &fGirder.FDurchmesserObergurt;
        case kDurchmesserDiagonalstab:
            return &fGirder.FDurchmesserDiagonalstab;
        case kTraegerbreite:
            return &fGirder.FTraegerbreite;
        case kTraegerhoehe:
            return &fGirder.FTraegerhoehe;
        case kAbstandDiagonalen:
            return &fGirder.FAbstandDiagonalen;
        case kAbstandGittertraeger:
            return &fGirder.FAbstandGittertraeger;
        case kDiagonalstabStreckgrenze:
            return &fGirder.FDiagonalstabStreckgrenze;
        case kDiagonalstabNeigung:
            return &fGirder.FNeigungswinkel;
        default:
            return nullptr;
    }
}

void TfrmEingabeGittertraeger::LoadResourceStrings() {
    chkSchubgittertraeger->setText(Res(400154));
    // Shown while the girder's values are those of no type of the list.
    cbbTraegertyp->setPlaceholderText(Res(20038011));
    // The ids follow the order of the rows, not their own numeric order: row 8, the inclination,
    // takes 400174 and row 9, the yield strength, takes 400173. Sorting them would swap these two
    // labels.
    const int texts[] = {400248, 400166, 400167, 400168, 400169, 400170, 400171, 400172, 400174, 400173};
    for (std::size_t i = 0; i < fLabels.size(); ++i) fLabels[i]->setText(Res(texts[i]));
    btnAdd->setToolTip(Res(20000290));
    btnRename->setToolTip(Res(20000291));
    btnDelete->setToolTip(Res(20000292));
}

// Reloads the check box, the type list and the values. With aTakeType a type that matches the
// girder is also copied into it and announced; without it the girder is merely shown.
void TfrmEingabeGittertraeger::InitEditoren(bool aTakeType) {
    fBinding = true;
    chkSchubgittertraeger->setChecked(fElementdecke.FSchubgittertraeger->FEnable);
    // Released before FillTypeList, which sets and clears the same plain flag itself; it does not
    // count nested uses.
    fBinding = false;
    FillTypeList(nullptr, aTakeType);
    BindValues();
}

// Carries the girder's values into the widgets, never the other way round.
void TfrmEingabeGittertraeger::BindValues() {
    fBinding = true;
    for (int id : {kDurchmesserUntergurt, kDurchmesserObergurt, kDurchmesserDiagonalstab})
        DurchmesserCombo(id)->setCurrentIndex(DurchmesserIndex(id, *Field(id)));
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    // Without a current position the slab thickness counts as 0 for the limits.
    const double dicke = position ? position->FBeton->FPlattendicke.GetValueIn(lu_mm) : 0.0;
    for (int id : {kTraegerbreite, kTraegerhoehe, kAbstandDiagonalen, kAbstandGittertraeger,
                   kDiagonalstabStreckgrenze, kDiagonalstabNeigung}) {
        // The limits depend on the girder type and the slab thickness, both of which can change
        // while the page exists, so they are worked out anew at each binding.
        const TLimits limits = Limits(id, fGirder.FTyp == gttSchub, dicke);
        const char* suffix = id == kDiagonalstabStreckgrenze ? " N/mm\xC2\xB2"
                             : id == kDiagonalstabNeigung    ? " \xC2\xB0"
                                                             : " mm";
        TPZWCustomEditoren::SetFloatFormat(Edit(id), limits.Decimals, limits.Min, limits.Max, suffix, true,
                                           true);
        Edit(id)->SetValue(*Field(id));
    }
    fBinding = false;
}

// Refills the box and selects either aSelect or the entry that SelectedIndex finds for the girder.
// A given aSelect is taken over into the girder regardless of aTakeType; a found match is taken
// over only when aTakeType is set.
void TfrmEingabeGittertraeger::FillTypeList(TGittertraegerDBItem* aSelect, bool aTakeType) {
    fBinding = true;
    cbbTraegertyp->clear();
    for (std::size_t i = 0; i < fList.Count(); ++i)
        cbbTraegertyp->AddEntry(QString::fromStdString(fList.Items(i)->Name), static_cast<int>(i));
    bool matched = false;
    int index = aSelect ? fList.IndexOf(aSelect) : SelectedIndex(fList, fGirder, matched);
    cbbTraegertyp->setCurrentIndex(index);
    fBinding = false;
    // The handler was muted while the index was set, so the takeover has to be called explicitly,
    // and after fBinding is cleared.
    if (aSelect || (matched && aTakeType)) TypeChanged();
}

// Translates the selected row into the list entry of the same position. No selection (index -1) or
// a row beyond the end of the list gives nullptr.
TGittertraegerDBItem* TfrmEingabeGittertraeger::SelectedType() const {
    const int index = cbbTraegertyp->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= fList.Count()) return nullptr;
    return fList.Items(static_cast<std::size_t>(index));
}

// Copies the values first and announces afterwards, so whoever reacts to the item already finds
// the new girder.
void TfrmEingabeGittertraeger::TypeChanged() {
    TGittertraegerDBItem* type = SelectedType();
    if (type == nullptr) return;
    CopyTypeToGirder(*type, fGirder);
    Announce(kTraegertyp);
}

void TfrmEingabeGittertraeger::ValueChanged(int aId, double aValue) {
    double* field = Field(aId);
    // Leaving a field without altering it ends here, so the position is not marked as changed for
    // nothing.
    if (field == nullptr || *field == aValue) return;
    *field = aValue;
    // The yield strength is no dimension of the girder, so it is the one value that asks for no
    // new drawing.
    if (aId != kDiagonalstabStreckgrenze) fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    Announce(aId);
}

// Records the item and the changed state before anyone reacts. When OnAnnounce is set, it takes
// over the reaction and has to see to the refresh of the page; otherwise the page reacts by
// itself.
void TfrmEingabeGittertraeger::Announce(int aId) {
    fDataModule.SetLastChangedItem(aId);
    fDataModule.SetChanged(true);
    if (OnAnnounce)
        OnAnnounce(aId);
    else
        NotifyChange(aId);
}

// Works out the reaction to an item and uses just the part that concerns these editors.
void TfrmEingabeGittertraeger::NotifyChange(int aId) {
    ShowChange(Reaction(aId, fDataModule.GetCurrentPosition(), {}).Show.Editor);
}

// Carries out the requested refreshes in a fixed order: the list comes before WriteBack, which
// needs the current selection, and the values and visibilities come last so that they show the
// final state.
void TfrmEingabeGittertraeger::ShowChange(const TEditorShow& aShow) {
    // the girder took the type its GUID names, and the geometry that follows a value, with the
    // item's reactions (gittertraegerpage::Reaction)
    if (aShow.Texte) LoadResourceStrings();
    // False here and in the next call keeps TypeChanged from running. It would announce the type
    // again and, through NotifyChange, could lead back into this method.
    if (aShow.InitEditoren) InitEditoren(false);
    if (aShow.TypeList) FillTypeList(nullptr, false);
    if (aShow.WriteBack)
        if (TGittertraegerDBItem* type = SelectedType())
            WriteBack(fGirder, cbbTraegertyp->currentText().toStdString(), *type);
    if (aShow.Values) BindValues();
    if (aShow.Visibilities) UpdateVisibilities();
}

// Depends on the girder and on the selected type, so it has to run after the list has been
// refilled. With no type selected, CanRenameOrDelete is handed nullptr.
void TfrmEingabeGittertraeger::UpdateVisibilities() {
    pnlTop->setVisible(ShowsCheckBox(fGirder));
    const bool main = ShowsMainLayout(fGirder, fElementdecke);
    pnlMain->setVisible(main);
    pnlToolbar->setVisible(main);
    const bool own = CanRenameOrDelete(SelectedType());
    btnRename->setEnabled(own);
    btnDelete->setEnabled(own);
}

// Makes a new type from the entered name and the girder's present values, then selects it. Cancel
// and an empty name both leave the list as it is.
void TfrmEingabeGittertraeger::AddGittertraeger() {
    const std::optional<std::string> name = InputBox(Res(20000139), Res(20000215), QString());
    if (!name || name->empty()) return;
    TGittertraegerDBItem* added = AddType(fList, *name, fGirder);
    FillTypeList(added);
    UpdateVisibilities();
}

void TfrmEingabeGittertraeger::RenameGittertraeger() {
    TGittertraegerDBItem* type = SelectedType();
    if (type == nullptr) return;
    const std::optional<std::string> name =
        InputBox(Res(20000139), Res(20000215), QString::fromStdString(type->Name));
    // A cancelled box or a name that RenameType turns down leaves the list and the box untouched.
    if (!name || !RenameType(*type, *name)) return;
    // The type is found again by its pointer, so the selection holds even if its position in the
    // list is no longer the same.
    FillTypeList(type);
    UpdateVisibilities();
}

void TfrmEingabeGittertraeger::DeleteGittertraeger() {
    TGittertraegerDBItem* type = SelectedType();
    if (type == nullptr || !DeleteType(fList, type)) return;
    // The pointer is not used after the deletion. The box is rebuilt because its entries hold list
    // positions: with entry 2 gone, the former entry 3 stands at 2.
    InitEditoren();
    UpdateVisibilities();
}

}  // namespace pzw
