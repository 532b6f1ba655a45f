/*
 * Fills the order-data dialog from the project and stores each control back when it is left.
 * InitEditoren gives every control an item id, and TextField, DateField and FlagField turn that id
 * into a pointer into the project, so reading and writing share one lookup. Two of the texts
 * belong to the project itself and the others to its FBestelldaten; without that object the dialog
 * neither fills nor stores anything. The two check boxes additionally decide whether their date
 * pickers are enabled, which UpdateVisibilities applies from the stored flags.
 */
#include "pages/eingabe_bestelldaten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "app/res_text.h"
#include "pages/custom_editors.h"
#include "pages/page_rows.h"
#include "pages/stahlpilz_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/project.h"

namespace pzw {

namespace {

using namespace bestelldialog;

// Dates are stored as a count of days from this day, the origin Delphi's TDateTime also uses.
const QDate kDayZero(1899, 12, 30);

// The fraction of the value is the time of day and is cut off by the floor: 2.75 becomes day 2,
// which is 1 January 1900.
QDate ToQDate(const TDate& aDate) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(aDate.Value)));
}

// Gives a whole number of days without a time of day: 1 January 1900 becomes 2.0. An invalid QDate
// gives 0, because daysTo returns 0 for it.
TDate FromQDate(const QDate& aDate) {
    return TDate{static_cast<double>(kDayZero.daysTo(aDate))};
}

// The text field of an item id; null for the dates, the memo and the check boxes.
std::string* TextField(TProject& aProject, int aTag) {
    // Dereferenced before the id is looked at, so the caller must have checked FBestelldaten even
    // for the two texts that lie in the project itself.
    TBestelldaten& b = *aProject.FBestelldaten;
    switch (aTag) {
        case kBauvorhaben:
            return &aProject.FBauvorhaben;
        case kBauteil:
            return &aProject.FBauteil;
        case kIngenieurbuero:
            return &b.FIngenieurbuero;
        case kBauunternehmen:
            return &b.FBauunternehmen;
        case kListeNummer:
            return &b.FListeNummer;
        case kPlanNummer:
            return &b.FPlanNummer;
        case kBestelltDurch:
            return &b.FBestelltDurch;
        case kTelefonBaustelle:
            return &b.FTelefonBaustelle;
        default:
            return nullptr;
    }
}

// Null means that the id is not a date, and the callers test for it before using the pointer. The
// same goes for FlagField.
TDate* DateField(TBestelldaten& b, int aTag) {
    if (aTag == kBestelldatum) return &b.FBestelldatum;
    if (aTag == kLiefertermin) return &b.FLiefertermin;
    return nullptr;
}

bool* FlagField(TBestelldaten& b, int aTag) {
    if (aTag == kBestelldatumEnabled) return &b.FBestelldatumEnabled;
    if (aTag == kLieferdatumEnabled) return &b.FLieferdatumEnabled;
    return nullptr;
}

}  // namespace

// ---- binder -----------------------------------------------------------------------------------

void TBestelldatenEditoren::InitControl(QObject* aControl, int aTag) {
    if (!aControl) return;
    TProject& project = DataModule().Project();
    if (!project.FBestelldaten) return;
    TBestelldaten& b = *project.FBestelldaten;
    // Text edits are wired completely in this branch and return before the Init call at the end,
    // which serves the other kinds of control.
    if (auto* edit = qobject_cast<TTextEdit*>(aControl)) {
        if (std::string* field = TextField(project, aTag)) edit->setText(QString::fromStdString(*field));
        SetTag(edit, aTag);
        // InitEditoren can run repeatedly, at each kInitEditoren notification. Without dropping
        // the old connections first, each run would add another one, and leaving the field once
        // would call ControlExit several times.
        disconnect(edit->Events(), nullptr, this, nullptr);
        connect(edit->Events(), &TEditorEvents::exited, this, [this, edit] { ControlExit(edit); });
        connect(edit->Events(), &TEditorEvents::keyPressed, this,
                [this, edit](int* aKey) { EditKeyPress(edit, *aKey); });
        return;
    }
    // There is a single memo, so the address needs no lookup by id.
    if (auto* memo = qobject_cast<TMemoEdit*>(aControl))
        memo->setPlainText(QString::fromStdString(b.FLieferadresse));
    if (auto* date = qobject_cast<TDateEdit*>(aControl))
        if (TDate* field = DateField(b, aTag)) SetDate(date, ToQDate(*field));
    if (auto* check = qobject_cast<TCheckEdit*>(aControl)) {
        // Keeps setChecked from being taken for a click, which would lead through CheckBoxChange
        // into ControlExit while the dialog is still being filled. The block ends with this scope,
        // before Init runs.
        TEditorSignalBlocker blocker(check);
        if (bool* field = FlagField(b, aTag)) check->setChecked(*field);
    }
    Init(aControl, aTag);
}

// Finds the kind of control by casting and writes its content to the field of its id. Each branch
// compares first, so walking through the dialog without editing does not mark the project as
// changed.
void TBestelldatenEditoren::ControlExit(QObject* aSender) {
    TPZWCustomEditoren::ControlExit(aSender);
    TProject& project = DataModule().Project();
    if (!project.FBestelldaten) return;
    TBestelldaten& b = *project.FBestelldaten;
    const int tag = Tag(aSender);
    // A typed text, date or address is stored without a notification (nothing else shows it while
    // the dialog is open); the project is marked changed all the same, so that it is saved.
    if (auto* memo = qobject_cast<TMemoEdit*>(aSender)) {
        const std::string text = memo->toPlainText().toStdString();
        if (text != b.FLieferadresse) {
            b.FLieferadresse = text;
            DataModule().MarkChanged();
        }
    } else if (auto* date = qobject_cast<TDateEdit*>(aSender)) {
        // The comparison is made by whole days. A stored 45000.5 equals a picker showing day 45000
        // and keeps its fraction; once another day is picked, the value is replaced by a whole
        // number.
        if (TDate* field = DateField(b, tag); field && ToQDate(*field) != date->date()) {
            *field = FromQDate(date->date());
            DataModule().MarkChanged();
        }
    } else if (auto* edit = qobject_cast<TTextEdit*>(aSender)) {
        const std::string text = edit->text().toStdString();
        if (std::string* field = TextField(project, tag); field && *field != text) {
            *field = text;
            DataModule().MarkChanged();
        }
    } else if (auto* check = qobject_cast<TCheckEdit*>(aSender)) {
        // A flag affects more than its own box, since UpdateVisibilities enables a date picker
        // from it. This branch therefore calls SetChanged(true) where the others call
        // MarkChanged().
        if (bool* field = FlagField(b, tag); field && *field != check->isChecked()) {
            *field = check->isChecked();
            DataModule().SetChanged(true);
        }
    }
}

// A box is stored as soon as it changes, without waiting for the focus to leave. When it is left
// later, ControlExit finds the flag already equal and does nothing more.
void TBestelldatenEditoren::CheckBoxChange(QObject* aSender) {
    ControlExit(aSender);
}

// ---- dialog -----------------------------------------------------------------------------------

TfrmEingabeBestelldaten::TfrmEingabeBestelldaten(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TBestelldatenEditoren>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeBestelldaten"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(ClientArea());
    lgMain->setObjectName(QStringLiteral("lgMain"));
    // The references let the call create label and edit and store them in the dialog's members.
    // The null argument is the place of the formula label, which these rows do not have.
    const auto text = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TTextEdit*& aEdit,
                          const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = new TTextEdit;
        aEdit->setObjectName(QString::fromLatin1(aEditName));
        aEdit->setFixedWidth(260);
        AddPageRow(lgMain, aGroup, aLabel, nullptr, aEdit);
    };
    const auto date = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TCheckEdit*& aCheck,
                          const char* aCheckName, TDateEdit*& aEdit, const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aCheck = new TCheckEdit;
        aCheck->setObjectName(QString::fromLatin1(aCheckName));
        aEdit = new TDateEdit;
        aEdit->setObjectName(QString::fromLatin1(aEditName));
        aEdit->setCalendarPopup(true);
        // Narrower than the 260 pixels of the text edits, which leaves 24 for the check box in
        // front of the picker.
        aEdit->setFixedWidth(236);
        // A page row takes one widget as its editor, so box and picker are wrapped in a container.
        // Its zero margins keep the box flush with the text edits of the other rows.
        auto* pair = new QWidget;
        auto* l = new QHBoxLayout(pair);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(aCheck);
        l->addWidget(aEdit);
        AddPageRow(lgMain, aGroup, aLabel, nullptr, pair);
    };
    // The rows appear from top to bottom in the order of these calls.
    text("lgBauvorhaben", lblBauvorhaben, "lblBauvorhaben", edtBauvorhaben, "edtBauvorhaben");
    text("lgBauteil", lblBauteil, "lblBauteil", edtBauteil, "edtBauteil");
    text("lgIngenieurbuero", lblIngenieurbuero, "lblIngenieurbuero", edtIngenieurbuero, "edtIngenieurbuero");
    text("lgBauunternehmen", lblBauunternehmen, "lblBauunternehmen", edtBauunternehmen, "edtBauunternehmen");
    text("lgListeNummer", lblListeNummer, "lblListeNummer", edtListeNummer, "edtListeNummer");
    text("lgPlanNummer", lblPlanNummer, "lblPlanNummer", edtPlanNummer, "edtPlanNummer");
    date("lgBestelldatum", lblBestelldatum, "lblBestelldatum", chkBestelldatum, "chkBestelldatum",
         dtpBestelldatum, "dtpBestelldatum");
    text("lgBestelltDurch", lblBestelltDurch, "lblBestelltDurch", edtBestelltDurch, "edtBestelltDurch");
    date("lgLiefertermin", lblLiefertermin, "lblLiefertermin", chkLieferdatum, "chkLieferdatum",
         dtpLiefertermin, "dtpLiefertermin");
    // The address does not use a page row: its label stands above the memo, which can then take
    // the full width.
    lblLieferadresse = MakePageLabel("lblLieferadresse");
    lgMain->addWidget(lblLieferadresse);
    mmoLieferadresse = new TMemoEdit;
    mmoLieferadresse->setObjectName(QStringLiteral("mmoLieferadresse"));
    mmoLieferadresse->setFixedHeight(70);
    lgMain->addWidget(mmoLieferadresse);
    text("lgTelefonBaustelle", lblTelefonBaustelle, "lblTelefonBaustelle", edtTelefonBaustelle,
         "edtTelefonBaustelle");
    // A starting size; FormShow keeps the width and replaces the height.
    resize(560, 420);
}

TfrmEingabeBestelldaten::~TfrmEingabeBestelldaten() = default;

void TfrmEingabeBestelldaten::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    if (!FEditoren) return;
    // Held as QObject pointers so that one loop can serve all kinds of control; InitControl finds
    // out the kind. The id must suit it: a date id on a text edit would find no field, so nothing
    // would be loaded or stored.
    const std::pair<QObject*, int> controls[] = {
        {edtBauvorhaben, kBauvorhaben},           {edtBauteil, kBauteil},
        {edtIngenieurbuero, kIngenieurbuero},     {edtBauunternehmen, kBauunternehmen},
        {edtListeNummer, kListeNummer},           {edtPlanNummer, kPlanNummer},
        {dtpBestelldatum, kBestelldatum},         {edtBestelltDurch, kBestelltDurch},
        {dtpLiefertermin, kLiefertermin},         {mmoLieferadresse, kLieferadresse},
        {edtTelefonBaustelle, kTelefonBaustelle}, {chkBestelldatum, kBestelldatumEnabled},
        {chkLieferdatum, kLieferdatumEnabled}};
    for (const auto& [control, tag] : controls) FEditoren->InitControl(control, tag);
}

void TfrmEingabeBestelldaten::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(ResText(20000123));
    btnOK()->setText(ResText(20000124));
    lblBauvorhaben->setText(ResText(400128));
    lblBauteil->setText(ResText(400129));
    lblIngenieurbuero->setText(ResText(20000125));
    lblBauunternehmen->setText(ResText(20000126));
    lblListeNummer->setText(ResText(20000127));
    lblPlanNummer->setText(ResText(20000128));
    lblBestelldatum->setText(ResText(20000129));
    lblBestelltDurch->setText(ResText(20000130));
    lblLiefertermin->setText(ResText(20000131));
    lblLieferadresse->setText(ResText(20000132));
    lblTelefonBaustelle->setText(ResText(20000133));
}

void TfrmEingabeBestelldaten::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

void TfrmEingabeBestelldaten::UpdateVisibilities() {
    TfrmPZWCustomEingabeFenster::UpdateVisibilities();
    const TProject& project = fDataModule.Project();
    if (!project.FBestelldaten) return;
    // Read from the stored flags and not from the boxes. Switching a date off only disables its
    // picker; the date itself stays in the project and is there again when the box is ticked.
    dtpBestelldatum->setEnabled(project.FBestelldaten->FBestelldatumEnabled);
    dtpLiefertermin->setEnabled(project.FBestelldaten->FLieferdatumEnabled);
}

void TfrmEingabeBestelldaten::FormShow() {
    TfrmPZWCustomEingabeFenster::FormShow();
    // Fits the height to the rows plus the button panel at the bottom: hints of 400 and 40 pixels
    // give 440. This is done on showing, after the base call, and not in the constructor, where
    // the labels have no texts yet.
    resize(width(), ClientArea()->sizeHint().height() + pnlBottom()->sizeHint().height());
}

}  // namespace pzw
