/*
 * Runs the dialog that edits a slab's orientation, concrete surface, load, lever arm and two
 * girders against a girder catalogue. Controls write straight into the slab of the current
 * position, so the constructor first copies slab, results and changed flag; reject puts them back,
 * while accept keeps the edits and saves the catalogue. A control's edit is stored, then Announce
 * marks the project changed and NotifyChange refreshes editors, row visibility and sketch as the
 * item's reaction asks. fBinding is raised while the program fills controls, so that a fill is not
 * taken for an edit.
 */
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "parameter/core/item_ids.h"
#include "platform/file_faults.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/dm_pzw.h"
#include "data/gittertraeger_db.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_gittertraeger.h"
#include "pages/gittertraeger_rules.h"
#include "pages/page_rows.h"
#include "pages/plain_editors.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

QString Res(int aId) {
    return QString::fromStdString(GetRes(aId));
}

}  // namespace

namespace {

// The static inside the function is built on the first call, so the factory can be set from
// another file's start-up code without depending on the order of static initialisation. It is
// empty until one is set.
TGirderSketchFactory& GirderSketchFactory() {
    static TGirderSketchFactory factory;
    return factory;
}

}  // namespace

// Takes effect for dialogs built afterwards: the constructor asks the factory once, and a dialog
// already open keeps the sketch it has.
void TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(TGirderSketchFactory aFactory) {
    GirderSketchFactory() = std::move(aFactory);
}

// The order of the steps matters: open the catalogue, copy the state for Cancel, build the
// controls and set their tags, connect them, and fill them last. The data module must already have
// a current position, because the slab and its results are dereferenced here.
TfrmEingabeSchubtragfaehigkeit::TfrmEingabeSchubtragfaehigkeit(TdmPZW& aDataModule, QWidget* aParent,
                                                               std::filesystem::path aFactoryFile,
                                                               std::filesystem::path aUserFile)
    : QDialog(aParent), fDataModule(aDataModule) {
    setMinimumSize(900, 715);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Set before the catalogue is opened, since the catalogue's OnMessage calls through this
    // member. Because the member is looked up at each call, a handler put in its place later also
    // receives the catalogue's messages.
    ShowError = [this](const std::string& aText) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(aText));
    };
    // An empty path means the user cancelled; both callers test for it and then do nothing.
    AskFile = [this](bool aSave) {
        const QString name = aSave ? QFileDialog::getSaveFileName(this, Res(20000288), {}, "*.db", nullptr,
                                                                  QFileDialog::DontConfirmOverwrite)
                                   : QFileDialog::getOpenFileName(this, Res(20000289), {}, "*.db");
        if (name.isEmpty()) return std::filesystem::path();
        std::filesystem::path file = name.toStdString();
        // A name typed without an extension gets one: "girders" becomes "girders.db", while
        // "girders.txt" stays as it is.
        if (!file.has_extension()) file += ".db";
        return file;
    };

    // The catalogue: factory types, then the user's own merged in.
    FGittertraegerDB = std::make_unique<TGittertraegerDB>();
    FGittertraegerDB->OnMessage = [this](const std::string& aText) { ShowError(aText); };
    // An empty path argument stands for the default file, separately for each of the two, so a
    // caller can replace one and keep the other.
    FGittertraegerDB->Open(aFactoryFile.empty() ? GittertraegerFactoryFile() : aFactoryFile,
                           aUserFile.empty() ? GittertraegerUserFile() : aUserFile);
    // The slab as it is now, for Cancel, with the results calculated for it and whether the
    // project had changes: Cancel puts the position back as it was, so its results are valid
    // again, whatever the edits in the dialog had dropped meanwhile.
    FElementdecke = std::make_unique<TElementdecke>();
    // Must run before any control can write to the slab: from then on the live slab holds the
    // edits and this copy is the one record of the state at opening.
    FElementdecke->Assign(Elementdecke());
    fResultsAtOpening = std::make_unique<TResultListEU>(true);
    fResultsAtOpening->Assign(*Position().FResultList);
    fResultsUSAtOpening = std::make_unique<TResultListUS>(true);
    fResultsUSAtOpening->Assign(*Position().FResultListUS);
    fChangedAtOpening = fDataModule.Changed();

    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout();
    btnSaveAs = new QToolButton(this);
    btnImport = new QToolButton(this);
    toolbar->addWidget(btnSaveAs);
    toolbar->addWidget(btnImport);
    toolbar->addStretch();
    outer->addLayout(toolbar);
    auto* columns = new QHBoxLayout();
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout();
    columns->addLayout(left, 1);
    pnlGrafik = new QWidget(this);
    pnlGrafik->setObjectName("pnlGrafik");
    pnlGrafik->setMinimumWidth(300);
    columns->addWidget(pnlGrafik, 1);
    auto* sketch = new QVBoxLayout(pnlGrafik);
    sketch->setContentsMargins(0, 0, 0, 0);
    // With no factory set, or one that returns null, the pane stays empty and the dialog works
    // without a sketch. That is why later uses of FSketch test it first.
    if (GirderSketchFactory()) FSketch = GirderSketchFactory()(fDataModule);
    if (FSketch) sketch->addWidget(FSketch->Widget());

    pgcGittertraeger = new QTabWidget(this);
    left->addWidget(pgcGittertraeger, 1);
    // Each editor works on a girder of the live slab, not of the copy, and offers the catalogue
    // list that belongs to it: MGTList for the first tab, SGTList for the second.
    FEingabeMontagegittertraeger = std::make_unique<TfrmEingabeGittertraeger>(
        fDataModule, Elementdecke(), *Elementdecke().FMontagegittertraeger, FGittertraegerDB->MGTList);
    FEingabeSchubgittertraeger = std::make_unique<TfrmEingabeGittertraeger>(
        fDataModule, Elementdecke(), *Elementdecke().FSchubgittertraeger, FGittertraegerDB->SGTList);
    pgcGittertraeger->addTab(FEingabeMontagegittertraeger.get(), QString());
    pgcGittertraeger->addTab(FEingabeSchubgittertraeger.get(), QString());
    // An editor's announcement goes to NotifyChange, not to Announce: the dialog refreshes itself
    // but does not set the last changed item or the changed flag on the editor's behalf.
    for (TfrmEingabeGittertraeger* editor :
         {FEingabeMontagegittertraeger.get(), FEingabeSchubgittertraeger.get()})
        editor->OnAnnounce = [this](int aId) { NotifyChange(aId); };

    auto* form = new QFormLayout();
    left->addLayout(form);
    // The label is created without text and remembered with its text number; LoadResourceStrings
    // sets the text from fLabels. A label made without this helper would have to be given its text
    // there separately.
    const auto label = [&](int aText) {
        auto* l = new QLabel(this);
        fLabels.emplace_back(l, aText);
        return l;
    };
    // The editor with its formula before it, where it has one.
    const auto field = [this](QWidget* aEditor, const char* aFormelName, const char* aMarkup) -> QWidget* {
        // Without markup the editor itself is returned and goes into the row directly; otherwise a
        // holder with formula and editor takes its place.
        if (aMarkup == nullptr) return aEditor;
        auto* holder = new QWidget(this);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(MakeDialogFormel(aFormelName, aMarkup, holder));
        h->addWidget(aEditor, 1);
        return holder;
    };
    // Returns the whole row, so that UpdateGroupVisibility can hide label, formula and editor
    // together. Text number 0 means a row without a label. The tag set here is what the number
    // editors' handlers later read as their item id.
    const auto rowWidget = [&](int aText, QWidget* aEditor, int aTag, const char* aFormelName = nullptr,
                               const char* aMarkup = nullptr) {
        SetTag(aEditor, aTag);
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        if (aText != 0) h->addWidget(label(aText));
        h->addWidget(field(aEditor, aFormelName, aMarkup), 1);
        form->addRow(row);
        return row;
    };
    cbAusrichtung = new TComboEdit(this);
    rowWidget(20000140, cbAusrichtung, item::kAusrichtung);
    for (int heading : {20000139, 400088}) {
        QLabel* l = label(heading);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        form->addRow(l);
    }
    cbBetonOberflaeche = new TComboEdit(this);
    rowWidget(400158, cbBetonOberflaeche, item::kBetonOberflaeche);
    // The three coefficients share one container because they are shown and hidden together,
    // depending on the chosen surface.
    rowKoeffizienten = new QWidget(this);
    auto* koeff = new QFormLayout(rowKoeffizienten);
    koeff->setContentsMargins(0, 0, 0, 0);
    edtBetonReibbeiwert = new TNumberEdit(this);
    edtBetonBeiwert_c = new TNumberEdit(this);
    edtBetonBeiwert_v = new TNumberEdit(this);
    SetTag(edtBetonReibbeiwert, item::kBetonReibbeiwert);
    SetTag(edtBetonBeiwert_c, item::kBetonBeiwert_c);
    SetTag(edtBetonBeiwert_v, item::kBetonBeiwert_v);
    koeff->addRow(label(400159), field(edtBetonReibbeiwert, "feBetonReibbeiwert", "{μ}_{ }"));
    koeff->addRow(label(400160), field(edtBetonBeiwert_c, "feBetonBeiwert_c", "{c(j)}_{ }"));
    koeff->addRow(label(400160), field(edtBetonBeiwert_v, "feBetonBeiwert_v", "{v}_{ }"));
    form->addRow(rowKoeffizienten);
    chkAbzugsfaehigeLast = new TCheckEdit(this);
    SetTag(chkAbzugsfaehigeLast, item::kAbzugsfaehigeLastManuell);
    form->addRow(chkAbzugsfaehigeLast);
    // The row has no label of its own, as the check box above carries the text. It is visible
    // while that box is checked.
    edtAbzugsfaehigeLast = new TNumberEdit(this);
    rowAbzugsfaehigeLast = rowWidget(0, edtAbzugsfaehigeLast, item::kAbzugsfaehigeLast, "feAbzugsfaehigeLast",
                                     "{{g}_{d}}+{{q}_{d}}");
    edtInnererHebelarmZ = new TNumberEdit(this);
    rowWidget(400325, edtInnererHebelarmZ, item::kInnererHebelarmZ, "feInnererHebelarmZ", "{z}_{ }");
    cbECMode = new TComboEdit(this);
    rowECMode = rowWidget(400203, cbECMode, item::kECMode);
    edtBezeichnung = new QLineEdit(this);
    rowWidget(0, edtBezeichnung, item::kBezeichnung);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Common wiring of the combo boxes. aStore writes the value and returns whether it differed
    // from the stored one, and just a real difference is announced. A box without a selected entry
    // has no valid value and is ignored, as is a change made while fBinding is set.
    const auto combo = [this](TComboEdit* aBox, int aId, auto aStore) {
        connect(aBox->Events(), &TEditorEvents::changed, this, [this, aBox, aId, aStore] {
            if (fBinding || !aBox->Value().isValid()) return;
            if (aStore(aBox->Value().toInt())) Announce(aId);
        });
    };
    // Choosing the entry that is already stored returns false, so it does not mark the project
    // changed.
    combo(cbAusrichtung, item::kAusrichtung, [this](int v) {
        if (Elementdecke().FAusrichtung == static_cast<TAusrichtung>(v)) return false;
        Elementdecke().FAusrichtung = static_cast<TAusrichtung>(v);
        return true;
    });
    combo(cbBetonOberflaeche, item::kBetonOberflaeche, [this](int v) {
        if (Elementdecke().FBetonOberflaeche == static_cast<TBetonOberflaecheType>(v)) return false;
        Elementdecke().FBetonOberflaeche = static_cast<TBetonOberflaecheType>(v);
        return true;
    });
    combo(cbECMode, item::kECMode, [this](int v) {
        if (Elementdecke().FECMode == static_cast<TECMode>(v)) return false;
        Elementdecke().FECMode = static_cast<TECMode>(v);
        return true;
    });
    connect(chkAbzugsfaehigeLast->Events(), &TEditorEvents::changed, this, [this] {
        if (fBinding || Elementdecke().FAbzugsfaehigeLastManuell == chkAbzugsfaehigeLast->isChecked()) return;
        Elementdecke().FAbzugsfaehigeLastManuell = chkAbzugsfaehigeLast->isChecked();
        Announce(item::kAbzugsfaehigeLastManuell);
    });
    // Numbers are taken over when the editor is left, not at each keystroke, so half-typed values
    // never reach the slab. The id comes from the tag, so this loop has to stay below the lines
    // that set the tags.
    for (TNumberEdit* edit : {edtAbzugsfaehigeLast, edtBetonReibbeiwert, edtBetonBeiwert_c, edtBetonBeiwert_v,
                              edtInnererHebelarmZ}) {
        const int id = Tag(edit);
        connect(edit->Events(), &TEditorEvents::exited, this, [this, edit, id] {
            if (!fBinding) NumberChanged(id, edit->Value());
        });
    }
    connect(edtBezeichnung, &QLineEdit::editingFinished, this, [this] {
        Elementdecke().FBezeichnung = edtBezeichnung->text().toStdString();
        Announce(item::kBezeichnung);
    });
    // Connected after both tabs are in place: adding the first page to an empty QTabWidget already
    // emits currentChanged, which would run ShowTab on a half-built dialog. Index 0 is the
    // FMontagegittertraeger tab.
    connect(pgcGittertraeger, &QTabWidget::currentChanged, this, [this](int aIndex) {
        ShowTab(aIndex == 0 ? item::kMontageAktiv : gittertraegerpage::kSchubgittertraeger);
    });
    connect(btnImport, &QToolButton::clicked, this, [this] {
        const std::filesystem::path file = AskFile(false);
        if (!file.empty()) ImportFile(file);
    });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] {
        const std::filesystem::path file = AskFile(true);
        if (!file.empty()) SaveAsFile(file);
    });

    // The texts come first because they also fill the combo boxes, and InitEditoren can select an
    // entry by its value just when the entries exist. The sketch then starts with the girder of
    // the first tab, which is the current one.
    LoadResourceStrings();
    InitEditoren();
    UpdateGroupVisibility();
    ShowGittertraeger(false);
}

TfrmEingabeSchubtragfaehigkeit::~TfrmEingabeSchubtragfaehigkeit() {
    // The sketch goes before its window, the editors before the catalogue whose lists they show.
    FSketch.reset();
    // The tab widget became the Qt parent of these editors through addTab, while the unique_ptrs
    // own them. Deleting them here takes them out of their parent; otherwise both sides would be
    // responsible for deleting them.
    FEingabeMontagegittertraeger.reset();
    FEingabeSchubgittertraeger.reset();
}

// Looked up anew at each call, not stored. The dialog therefore relies on the current position
// staying the same while it is open, or reject would write the copied state into another position.
TPZWPosition& TfrmEingabeSchubtragfaehigkeit::Position() const {
    return *fDataModule.GetCurrentPosition();
}

TElementdecke& TfrmEingabeSchubtragfaehigkeit::Elementdecke() const {
    return *Position().FElementdecke;
}

// Refilling the combo boxes clears their selection, so InitEditoren has to follow whenever this is
// called.
void TfrmEingabeSchubtragfaehigkeit::LoadResourceStrings() {
    setWindowTitle(Res(400152));
    pgcGittertraeger->setTabText(0, Res(400153));
    pgcGittertraeger->setTabText(1, Res(400154));
    for (auto& [label, text] : fLabels) label->setText(Res(text));
    chkAbzugsfaehigeLast->setText(Res(400157));
    edtBezeichnung->setPlaceholderText(Res(400176));
    btnSaveAs->setToolTip(Res(20000288));
    btnImport->setToolTip(Res(20000289));
    btnSaveAs->setText(Res(20000288));
    btnImport->setText(Res(20000289));
    fBinding = true;
    // Each pair is a text number and the enum value stored with the entry. Handlers and
    // IndexOfValue work with that value, so entries can be reordered without changing what is
    // written to the slab.
    const auto fill = [](TComboEdit* aBox, std::initializer_list<std::pair<int, int>> aItems) {
        aBox->clear();
        for (const auto& [text, value] : aItems) aBox->AddEntry(Res(text), value);
    };
    fill(cbAusrichtung, {{400115, stax}, {400116, stay}});
    fill(cbBetonOberflaeche, {{400161, botVerzahnt},
                              {400163, botRau},
                              {400162, botGlatt},
                              {400164, botSehrGlatt},
                              {400165, botWeahlbar}});
    fill(cbECMode, {{400326, ecPure}, {400327, ecNAD}});
    fBinding = false;
}

// Shows the slab's values in the controls. The guard is a plain flag, not a counter: calling this
// from within another guarded stretch would lift the guard there too early.
void TfrmEingabeSchubtragfaehigkeit::InitEditoren() {
    fBinding = true;
    const TElementdecke& e = Elementdecke();
    cbBetonOberflaeche->setCurrentIndex(
        cbBetonOberflaeche->IndexOfValue(static_cast<int>(e.FBetonOberflaeche)));
    cbECMode->setCurrentIndex(cbECMode->IndexOfValue(static_cast<int>(e.FECMode)));
    cbAusrichtung->setCurrentIndex(cbAusrichtung->IndexOfValue(static_cast<int>(e.FAusrichtung)));
    chkAbzugsfaehigeLast->setChecked(e.FAbzugsfaehigeLastManuell);
    edtBezeichnung->setText(QString::fromStdString(e.FBezeichnung));
    const auto number = [](TNumberEdit* aEdit, int aDecimals, double aMax, std::string_view aSuffix,
                           double aValue) {
        TPZWCustomEditoren::SetFloatFormat(aEdit, aDecimals, 0, aMax, aSuffix, true, true);
        aEdit->SetValue(aValue);
    };
    // The two escaped bytes are the UTF-8 form of the superscript two, so the suffix reads kN per
    // square metre whatever the encoding of the source.
    number(edtAbzugsfaehigeLast, 1, 1000, " kN/m\xC2\xB2", e.FAbzugsfaehigeLast);
    number(edtInnererHebelarmZ, 0, 1000, " mm", e.Fz);
    number(edtBetonReibbeiwert, 1, 10, "", e.FBetonReibbeiwert);
    number(edtBetonBeiwert_c, 1, 10, "", e.FBetonBeiwert_c);
    number(edtBetonBeiwert_v, 1, 10, "", e.FBetonBeiwert_v);
    fBinding = false;
}

// Reads the model, not the controls, so the slab must already hold the new value. The design mode
// row needs an EC2 load; the dynamic_cast gives null for another load type and also for no load,
// and the row is then hidden.
void TfrmEingabeSchubtragfaehigkeit::UpdateGroupVisibility() {
    const TElementdecke& e = Elementdecke();
    rowECMode->setVisible(dynamic_cast<const TLoadEC2*>(Position().FLoad.get()) != nullptr);
    rowAbzugsfaehigeLast->setVisible(e.FAbzugsfaehigeLastManuell);
    rowKoeffizienten->setVisible(e.FBetonOberflaeche == botWeahlbar);
}

// Finds the slab's field for the item id. An id not listed, or a value equal to the stored one,
// ends without an announcement: with Fz at 250, entering 250 does nothing, while 260 is stored and
// announced as kInnererHebelarmZ.
void TfrmEingabeSchubtragfaehigkeit::NumberChanged(int aId, double aValue) {
    TElementdecke& e = Elementdecke();
    double* field = aId == item::kAbzugsfaehigeLast  ? &e.FAbzugsfaehigeLast
                    : aId == item::kBetonReibbeiwert ? &e.FBetonReibbeiwert
                    : aId == item::kBetonBeiwert_c   ? &e.FBetonBeiwert_c
                    : aId == item::kBetonBeiwert_v   ? &e.FBetonBeiwert_v
                    : aId == item::kInnererHebelarmZ ? &e.Fz
                                                     : nullptr;
    if (field == nullptr || *field == aValue) return;
    *field = aValue;
    Announce(aId);
}

// To be called after the value is in the slab, because NotifyChange reads the slab back into the
// controls and would otherwise show the old value again.
void TfrmEingabeSchubtragfaehigkeit::Announce(int aId) {
    fDataModule.SetLastChangedItem(aId);
    fDataModule.SetChanged(true);
    NotifyChange(aId);
}

void TfrmEingabeSchubtragfaehigkeit::ShowTab(int aId) {
    // Another tab changes what is shown, not the position: the views are told as of a change
    // the program made, which neither marks the project changed nor drops the results.
    fDataModule.SetLastChangedItem(aId);
    fDataModule.QueueNotifyChange(aId, false);
    NotifyChange(aId);
}

void TfrmEingabeSchubtragfaehigkeit::ShowGittertraeger(bool aSchub) {
    // (The tabs change once more while the dialog is taken down, after the sketch has gone.)
    if (!FSketch) return;
    // The girder may be null. A disabled FSchubgittertraeger is passed on as null too, so the
    // sketch is not handed a girder the slab does not use; the other girder has no such test.
    const TGittertraeger* girder =
        aSchub ? Elementdecke().FSchubgittertraeger.get() : Elementdecke().FMontagegittertraeger.get();
    if (aSchub && girder && !girder->FEnable) girder = nullptr;
    FSketch->SetGittertraeger(&Position(), girder);
    UpdateGrafik();
}

void TfrmEingabeSchubtragfaehigkeit::UpdateGrafik() {
    if (FSketch) FSketch->UpdateGrafik();
}

void TfrmEingabeSchubtragfaehigkeit::resizeEvent(QResizeEvent* aEvent) {
    QDialog::resizeEvent(aEvent);
    if (FSketch) UpdateGrafik();
}

// A null list stands for an editor that does not exist, as before it is built or once the
// destructor has reset it. The lists belong to the catalogue and are merely pointed to.
gittertraegerpage::TDialogState TfrmEingabeSchubtragfaehigkeit::DialogState() const {
    return {FEingabeMontagegittertraeger ? &FGittertraegerDB->MGTList : nullptr,
            FEingabeSchubgittertraeger ? &FGittertraegerDB->SGTList : nullptr};
}

// The reaction is worked out once and split: the model part goes back to the caller, the display
// part is kept under the item for the NotifyChange that follows. Keep needs r.Show before r goes
// away, hence the order.
TModelReaction TfrmEingabeSchubtragfaehigkeit::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    gittertraegerpage::TReaction r = gittertraegerpage::Reaction(aItem, &aPosition, DialogState());
    fKept.Keep(aItem, r.Show);
    return std::move(r.Model);
}

void TfrmEingabeSchubtragfaehigkeit::NotifyChange(int aId) {
    using namespace gittertraegerpage;
    // Uses the display part that ModelReaction kept for this item; the lambda is there to work it
    // out from the current position when it has to be determined here.
    const TShow show =
        fKept.Take(aId, [&] { return Reaction(aId, fDataModule.GetCurrentPosition(), DialogState()).Show; });
    if (show.InitEditoren) InitEditoren();
    if (show.GroupVisibility) UpdateGroupVisibility();
    if (show.Sketch != TSketchGirder::None) ShowGittertraeger(show.Sketch == TSketchGirder::Schub);
    // Refreshes this one editor instead of running InitEditoren, which would also reset the other
    // controls.
    if (show.HebelarmZ) {
        // the lever arm followed the design method with the item's reactions
        fBinding = true;
        edtInnererHebelarmZ->SetValue(Elementdecke().Fz);
        fBinding = false;
    }
    // Both editors are told, not just the one on the visible tab, so the hidden one is up to date
    // when its tab is opened. The null test covers calls that arrive while the dialog is being
    // built or taken down.
    for (TfrmEingabeGittertraeger* editor :
         {FEingabeMontagegittertraeger.get(), FEingabeSchubgittertraeger.get()})
        if (editor) {
            editor->ShowChange(show.Editor);
            if (FSketch) UpdateGrafik();
        }
}

// An import that returns false is not announced, so it neither marks the project changed nor
// refreshes the dialog.
void TfrmEingabeSchubtragfaehigkeit::ImportFile(const std::filesystem::path& aFile) {
    if (FGittertraegerDB->ImportDB(aFile)) Announce(gittertraegerpage::kImportiert);
}

// A failed export ends in a message and the dialog stays usable. Nothing is announced, since
// writing the catalogue to a file leaves the position as it was.
void TfrmEingabeSchubtragfaehigkeit::SaveAsFile(const std::filesystem::path& aFile) {
    try {
        FGittertraegerDB->ExportDB(aFile);
    } catch (const std::exception& e) {
        ShowError(FileFailureText(TFileTask::SaveGirderCatalogue, aFile.string(), FaultOfException(e)));
    }
}

// The edits are already in the slab, so nothing has to be copied. The catalogue is saved
// separately from them: if that fails, the error is shown, but the position keeps its edits and
// the project is still marked changed.
void TfrmEingabeSchubtragfaehigkeit::accept() {
    QDialog::accept();
    try {
        FGittertraegerDB->SaveUserCatalogue();
    } catch (const std::exception& e) {
        ShowError(FileFailureText(TFileTask::SaveGirderCatalogue, FGittertraegerDB->UserFile().string(),
                                  FaultOfException(e)));
    }
    fDataModule.SetLastChangedItem(item::kSchubtragfaehigkeitBestaetigt);
    fDataModule.SetChanged(true);
}

void TfrmEingabeSchubtragfaehigkeit::reject() {
    QDialog::reject();
    TPZWPosition& position = Position();
    // Copied back into the existing slab object rather than replacing it, so the position's
    // pointer to its slab stays valid. Unlike accept, this path does not call SaveUserCatalogue.
    Elementdecke().Assign(*FElementdecke);
    position.FResultList->Assign(*fResultsAtOpening);
    position.FResultListUS->Assign(*fResultsUSAtOpening);
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    // Clears the flag just when the project had no changes at opening. Opened unchanged and edited
    // three times, it is unchanged again after Cancel; opened with unsaved changes, it is left
    // alone so that those are not forgotten.
    if (!fChangedAtOpening) fDataModule.SetChanged(false);
}

}  // namespace pzw
