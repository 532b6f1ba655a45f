/*
 * Asks the user how to go on when the calculation needs a decision: what to do when there is no
 * solution, how to deal with the bearing pressure, and whether the element is divided. The Ask
 * functions at the end build a dialog, run it modally and turn its outcome into an answer, with
 * Cancel or None when it is left without a choice. The first dialog offers radio buttons according
 * to FOptions, which must be set before Init, and passes the choice on as a modal result. The
 * other two share a base with command links; a click stores the answer and closes the dialog at
 * once.
 */
#include "pages/ergebnis_dialogs.h"

#include <QButtonGroup>
#include <QCommandLinkButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/res_text.h"
#include "data/dm_pzw.h"
#include "pages/ergebnis_rules.h"
#include "pages/page_rows.h"
#include "pages/text_format.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// The id 0 stands for "no text" and gives an empty string without a lookup, so the rules can leave
// a caption out.
QString Text(int aId) {
    return aId == 0 ? QString() : ResText(aId);
}

// Creates a widget with an object name. The parent owns it, so callers keep plain pointers and
// delete nothing.
template <class TWidget>
TWidget* Named(const char* aName, QWidget* aParent) {
    auto* widget = new TWidget(aParent);
    widget->setObjectName(QString::fromLatin1(aName));
    return widget;
}

// Gives null without a position as well as for reinforcement of another type, so callers need a
// single test for both.
const TBewehrungEU* Reinforcement(const TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<const TBewehrungEU*>(aPosition->FBewehrung.get()) : nullptr;
}

}  // namespace

// ---- no solution ----------------------------------------------------------------------------------

TfrmEingabeUmkonfektionierung::TfrmEingabeUmkonfektionierung(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent), fDataModule(aDataModule) {
    setObjectName(QStringLiteral("frmEingabeUmkonfektionierung"));
    QWidget* client = ClientArea();
    MakeWhite(client);
    auto* layout = new QVBoxLayout(client);
    auto* note = new QHBoxLayout;
    auto* icon = Named<QLabel>("imgIcon", client);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    lblHinweis = Named<QLabel>("lblHinweis", client);
    lblHinweis->setWordWrap(true);
    lblHinweis->setMinimumHeight(55);
    lblHinweis->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    note->addWidget(icon);
    note->addWidget(lblHinweis, 1);
    layout->addLayout(note);

    // Adds a row as a widget of its own, so it can be hidden as a whole. Each row has a separate
    // grid; the same minimum of 150 for columns 1 and 2 in each keeps the x and y values below
    // their headings, while column 0 takes the remaining width.
    const auto row = [&](const char* aName) {
        auto* group = Named<QWidget>(aName, client);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(0, 1);
        grid->setColumnMinimumWidth(1, 150);
        grid->setColumnMinimumWidth(2, 150);
        layout->addWidget(group);
        return grid;
    };
    QGridLayout* heading = row("lgMinQuerschnitt1");
    // The lambda returns the grid, and the row widget is recovered as the grid's parent.
    lgMinQuerschnitt1 = heading->parentWidget();
    lblXRichtung = Named<QLabel>("lblXRichtung", client);
    lblYRichtung = Named<QLabel>("lblYRichtung", client);
    QFont bold = lblXRichtung->font();
    bold.setBold(true);
    for (QLabel* label : {lblXRichtung, lblYRichtung}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    heading->addWidget(lblXRichtung, 0, 1);
    heading->addWidget(lblYRichtung, 0, 2);
    QGridLayout* minimum = row("lgMinQuerschnitt2");
    lgMinQuerschnitt2 = minimum->parentWidget();
    // The client area is only the first parent. Adding the widgets to the grid moves them into the
    // row widget, so they disappear together with the row.
    rbMinQuerschnitt = Named<QRadioButton>("rbMinQuerschnitt", client);
    lblAsx = Named<QLabel>("lblAsx", client);
    lblAsy = Named<QLabel>("lblAsy", client);
    lblAsx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAsy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    minimum->addWidget(rbMinQuerschnitt, 0, 0);
    minimum->addWidget(lblAsx, 0, 1);
    minimum->addWidget(lblAsy, 0, 2);
    QGridLayout* head = row("lgStahlpilz");
    lgStahlpilz = head->parentWidget();
    rbStahlpilz = Named<QRadioButton>("rbStahlpilz", client);
    // This choice has no values for x and y, so its text may run across the three columns.
    head->addWidget(rbStahlpilz, 0, 0, 1, 3);
    QGridLayout* web = row("lgStegeabstand");
    lgStegeabstand = web->parentWidget();
    rbStegabstand = Named<QRadioButton>("rbStegabstand", client);
    web->addWidget(rbStegabstand, 0, 0, 1, 3);
    layout->addStretch(1);
    // The choices sit in rows of their own: one group makes them exclusive.
    fChoices = new QButtonGroup(this);
    for (QRadioButton* choice : {rbMinQuerschnitt, rbStahlpilz, rbStegabstand}) {
        fChoices->addButton(choice);
        // The signal also comes when a button is set by code or goes off because another was
        // chosen, so the caption follows in those cases too.
        connect(choice, &QRadioButton::toggled, this, [this] { UpdateOkCaption(); });
    }
    resize(560, 260);
}

// Shows the required reinforcement for both directions. Each text is made from the effective depth
// and the required ratio of its direction.
void TfrmEingabeUmkonfektionierung::InitDisplayValues() {
    TfrmPZWCustomEingabeFenster::InitDisplayValues();
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    const TBewehrungEU* bew = Reinforcement(position);
    // A reinforcement found here implies a position, so the concrete can be tested without
    // checking the position again. If either is lacking, the two labels are not touched.
    if (!bew || !position->FBeton) return;
    const double d = position->FBeton->Nutzhoehe();
    lblAsx->setText(QString::fromStdString(ergebnisdialog::RequiredAreaText(d, bew->FRhoXErforderlich)));
    lblAsy->setText(QString::fromStdString(ergebnisdialog::RequiredAreaText(d, bew->FRhoYErforderlich)));
}

void TfrmEingabeUmkonfektionierung::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    // The second argument tells whether the position already has a steel head, which is not the
    // same as the option that offers one. The texts can therefore differ although the same choices
    // are shown.
    const ergebnisdialog::TUmkonfektionierungTexts texts = ergebnisdialog::UmkonfektionierungTexts(
        FOptions.Contains(opuReinforcement), position && position->IsStahlpilzVorhanden(),
        FOptions.Contains(opuStegabstand));
    setWindowTitle(Text(texts.Caption));
    rbMinQuerschnitt->setText(Text(texts.MinQuerschnitt));
    lblHinweis->setText(Text(texts.Hinweis));
    lblXRichtung->setText(Text(400115));
    lblYRichtung->setText(Text(400116));
    rbStahlpilz->setText(Text(20000170));
    rbStegabstand->setText(Text(20000817));
    btnCancel()->setText(Text(300003));
    // A general caption; UpdateOkCaption replaces it with one that suits the selected choice.
    btnOK()->setText(Text(20000188));
}

// Shows the rows offered in FOptions and makes the preselection. A choice that is not offered is
// both hidden and disabled.
void TfrmEingabeUmkonfektionierung::UpdateVisibilities() {
    TfrmPZWCustomEingabeFenster::UpdateVisibilities();
    const bool minimum = FOptions.Contains(opuReinforcement);
    const bool head = FOptions.Contains(opuStahlpilz);
    const bool web = FOptions.Contains(opuStegabstand);
    rbMinQuerschnitt->setEnabled(minimum);
    lgMinQuerschnitt1->setVisible(minimum);
    lgMinQuerschnitt2->setVisible(minimum);
    rbStahlpilz->setEnabled(head);
    lgStahlpilz->setVisible(head);
    rbStegabstand->setEnabled(web);
    lgStegeabstand->setVisible(web);
    // Preselection: the minimum cross-section, else the head; nothing when only the web spacing
    // is offered.
    fChoices->setExclusive(false);
    rbMinQuerschnitt->setChecked(minimum);
    rbStahlpilz->setChecked(!minimum && head);
    rbStegabstand->setChecked(false);
    fChoices->setExclusive(true);
    // Called directly because toggled is not sent when the buttons keep their state.
    UpdateOkCaption();
}

// The caption depends on whether the minimum cross-section is chosen and whether the position has
// bars or mesh. Without suitable reinforcement, the second condition counts as false.
void TfrmEingabeUmkonfektionierung::UpdateOkCaption() {
    const TBewehrungEU* bew = Reinforcement(fDataModule.GetCurrentPosition());
    const bool barsOrMesh = bew && (bew->FStabbewehrung || bew->FMattenbewehrung);
    btnOK()->setText(Text(ergebnisdialog::OkCaption(rbMinQuerschnitt->isChecked(), barsOrMesh)));
}

// Translates the checked button into a modal result, which Answer reads back. With no button
// checked, no result is set here; this can occur when only the web spacing is offered, as it is
// not preselected.
void TfrmEingabeUmkonfektionierung::ButtonOKClick(QObject* /*aSender*/) {
    if (rbMinQuerschnitt->isChecked())
        SetModalResult(mrYes);
    else if (rbStahlpilz->isChecked())
        SetModalResult(mrOk);
    else if (rbStegabstand->isChecked())
        SetModalResult(mrStegabstand);
}

// The counterpart of ButtonOKClick: both must use the same pairing of results and choices. Every
// other result counts as Cancel.
TUmkonfektionierungAnswer TfrmEingabeUmkonfektionierung::Answer() const {
    switch (ModalResult()) {
        case mrYes:
            return TUmkonfektionierungAnswer::Mindestquerschnitt;
        case mrOk:
            return TUmkonfektionierungAnswer::Stahlpilz;
        case mrStegabstand:
            return TUmkonfektionierungAnswer::Stegabstand;
        default:
            return TUmkonfektionierungAnswer::Cancel;
    }
}

// ---- command-link questions -----------------------------------------------------------------------

TfrmCommandLinkQuestion::TfrmCommandLinkQuestion(QWidget* aParent, int aHeight) : QDialog(aParent) {
    setModal(true);
    MakeWhite(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // The size is fixed. The width is common to the questions, while the height comes from the
    // derived dialog, which knows how many buttons it adds.
    setFixedSize(594, aHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(37, 21, 37, 21);
    layout->setSpacing(11);
    lblHeader = Named<QLabel>("lblHeader", this);
    QFont header = lblHeader->font();
    header.setPixelSize(17);
    lblHeader->setFont(header);
    lblHeader->setStyleSheet(QStringLiteral("color: navy;"));
    layout->addWidget(lblHeader);
    auto* top = Named<QWidget>("pnlTop", this);
    top->setFixedHeight(55);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = Named<QLabel>("imgIcon", top);
    icon->setFixedWidth(78);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    lblDescription = Named<QLabel>("lblDescription", top);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    topLayout->addWidget(icon);
    topLayout->addWidget(lblDescription, 1);
    layout->addWidget(top);
}

// Appends a link button below what is already there, so the order of the calls is the order on
// screen. It relies on the vertical layout installed by the constructor.
QCommandLinkButton* TfrmCommandLinkQuestion::AddButton(const char* aName) {
    auto* button = Named<QCommandLinkButton>(aName, this);
    button->setFixedHeight(70);
    static_cast<QVBoxLayout*>(layout())->addWidget(button);
    return button;
}

TfrmAbfrageTeilflaechenpressung::TfrmAbfrageTeilflaechenpressung(QWidget* aParent,
                                                                 TOptionsTeilflaechenpressung aOptions,
                                                                 double aRequiredWidth)
    : TfrmCommandLinkQuestion(aParent, 391) {
    setObjectName(QStringLiteral("frmAbfrageTeilflaechenpressung"));
    btnPlatte = AddButton("btnPlatte");
    btnFertigteil = AddButton("btnFertigteil");
    btnFlachblech = AddButton("btnFlachblech");
    // QLayout itself has no addStretch, hence the cast. The stretch follows the last button, so
    // spare height gathers below the links.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
    btnPlatte->setDefault(true);
    setWindowTitle(Text(20000273));
    lblHeader->setText(Text(20000273));
    lblDescription->setText(Text(20000279));
    btnPlatte->setText(Text(20000274));
    btnPlatte->setDescription(Text(20000275));
    btnFertigteil->setText(Text(20000276));
    btnFertigteil->setDescription(Text(20000277));
    btnFlachblech->setText(Text(20000144));
    // Only the offered remedies are shown. A hidden button takes no room in the layout, so the
    // others move up.
    btnPlatte->setVisible(aOptions.Contains(optPlatte));
    btnFertigteil->setVisible(aOptions.Contains(optStuetze));
    btnFlachblech->setVisible(aOptions.Contains(optFlachblech));
    // The required width is put into the text of this choice; the caller passes 0 when there is no
    // result for a steel head.
    btnFlachblech->setDescription(QString::fromStdString(FormatText(ResString(20000278), {aRequiredWidth})));
    const auto answer = [this](QCommandLinkButton* aButton, TTeilflaechenAnswer aAnswer) {
        // The answer is captured by value, since the connection outlives this constructor. It is
        // stored before done, because done ends exec and the caller then reads it.
        connect(aButton, &QCommandLinkButton::clicked, this, [this, aAnswer] {
            FAnswer = aAnswer;
            done(mrOk);
        });
    };
    answer(btnPlatte, TTeilflaechenAnswer::Platte);
    answer(btnFertigteil, TTeilflaechenAnswer::Fertigteil);
    answer(btnFlachblech, TTeilflaechenAnswer::Flachblech);
}

TfrmAnpassungElementart::TfrmAnpassungElementart(QWidget* aParent) : TfrmCommandLinkQuestion(aParent, 372) {
    setObjectName(QStringLiteral("frmAnpassungElementart"));
    btngeteilt = AddButton("btngeteilt");
    btnUngeteilt = AddButton("btnUngeteilt");
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
    btngeteilt->setDefault(true);
    setWindowTitle(Text(20000230));
    lblHeader->setText(Text(20000230));
    lblDescription->setText(Text(400317));
    btngeteilt->setText(Text(20000231));
    btnUngeteilt->setText(Text(20000232));
    // Here too the kind is stored first and the dialog closed afterwards.
    connect(btngeteilt, &QCommandLinkButton::clicked, this, [this] {
        FEAResultKind = TElementartAnswer::Geteilt;
        done(mrOk);
    });
    connect(btnUngeteilt, &QCommandLinkButton::clicked, this, [this] {
        FEAResultKind = TElementartAnswer::UnGeteilt;
        done(mrOk);
    });
}

// ---- as the main window asks ------------------------------------------------------------------------

TUmkonfektionierungAnswer AskUmkonfektionierung(TdmPZW& aDataModule, QWidget* aParent,
                                                TOptionsUmkonfektionierung aOptions) {
    auto dialog = CreateForm<TfrmEingabeUmkonfektionierung>(aDataModule, aParent);
    // The options have to be in place before Init, as the texts and the visible rows are derived
    // from them.
    dialog->FOptions = aOptions;
    dialog->Init();
    dialog->ShowModal();
    return dialog->Answer();
}

TTeilflaechenAnswer AskTeilflaechenpressung(TdmPZW& aDataModule, QWidget* aParent,
                                            TOptionsTeilflaechenpressung aOptions) {
    const TPZWPosition* position = aDataModule.GetCurrentPosition();
    const TCustomResultEU* current = position ? position->FResultList->CurrentResult() : nullptr;
    // The required width comes from the head of the current result. If the position, the result or
    // the head is lacking, the dialog is opened with 0.0.
    const TCustomStahlpilzResult* head = current ? current->GetStahlPilzResult() : nullptr;
    TfrmAbfrageTeilflaechenpressung dialog(aParent, aOptions, head ? head->Fbblerforderlich : 0.0);
    // FAnswer is read only after a click on a link. Closing the window gives another result and
    // counts as Cancel.
    return dialog.exec() == mrOk ? dialog.FAnswer : TTeilflaechenAnswer::Cancel;
}

TElementartAnswer AskAnpassungElementart(QWidget* aParent) {
    TfrmAnpassungElementart dialog(aParent);
    // The same rule as above, with None as the answer when the question is closed without a
    // choice.
    return dialog.exec() == mrOk ? dialog.FEAResultKind : TElementartAnswer::None;
}

}  // namespace pzw
