/*
 * Runs the settings dialog, which edits position defaults and the report's letterhead on working
 * data and stores both on OK. BeginSetup reads the registry values for the project's identifier
 * and derives a TEinstellungInfo from them; InitEditoren then fills the controls from these two,
 * so it has to come second. List and check changes go into the binder's TEinstellungInfo, while
 * the letterhead lines and the graphic choice stay in their controls until OK. Announced items
 * come back through NotifyChange, which adjusts the working data first and refreshes the controls
 * afterwards. ButtonOKClick applies the settings to the position, saves the registry and announces
 * the confirmation last.
 */
#include "pages/eingabe_einstellungen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <optional>

#include "app/icons.h"
#include "app/res_text.h"
#include "data/pzw_db.h"
#include "pages/formel_editor.h"
#include "pages/link_label.h"
#include "pages/page_rows.h"
#include "pages/screen_tip.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "platform/folders.h"
#include "units/format_settings.h"
#include "units/quantities.h"

namespace pzw {

namespace {

using namespace einstellungendialog;
namespace t = einstellungentext;

// Width in pixels of the dialog's screen tips.
constexpr int kTipWidth = 250;

// vaStandard has no case of its own: it shares the default branch with any unlisted value, so a
// newly added arrangement shows the split standard picture until it gets a case here.
TScreenTipPicture VerlegeartPicture(TVerlegeart aVerlegeart) {
    switch (aVerlegeart) {
        case vaGeteiltOptimiert:
            return TScreenTipPicture::VerlegungOptimiertGeteilt;
        case vaUnGeteiltOptimiert:
            return TScreenTipPicture::VerlegungOptimiertDurchgehend;
        case vaUnGeteilt:
            return TScreenTipPicture::VerlegungStandardDurchgehend;
        default:
            return TScreenTipPicture::VerlegungStandardGeteilt;
    }
}

// Width in pixels shared by the drop-down lists, so that they line up from row to row.
constexpr int kListWidth = 200;
constexpr int kTextWidth = 260;
// The logo box is this high; its width follows the picture's shape within the bounds below.
constexpr int kLogoSize = 96;
// Half the height, 48 pixels: a very tall, narrow logo still gets a visible box.
constexpr int kLogoMinWidth = kLogoSize / 2;
// Three times the height, 288 pixels: a wide banner cannot push the caption and the buttons out of
// the row.
constexpr int kLogoMaxWidth = 3 * kLogoSize;

// A number with the user's decimal separator.
QString Decimal(double aValue, int aDecimals) {
    // QString::number always writes a point, whatever the locale, so replacing '.' is enough. An
    // empty separator setting leaves the point in place, because replacing with nothing would turn
    // 0.18 into 018.
    QString s = QString::number(aValue, 'f', aDecimals);
    const std::string& separator = FormatSettings().DecimalSeparator;
    return separator.empty() ? s : s.replace('.', QString::fromStdString(separator));
}

// Builds the list text for one divisor: with a decimal comma, 1.5 gives "0,18 / 1,5". Only the
// text is made here; the enum value stored with the entry is what the settings keep.
QString CrkcText(double aDivisor) {
    return Decimal(0.18, 2) + QStringLiteral(" / ") + Decimal(aDivisor, 1);
}

// Refills a list from text and value pairs and selects aValue. A value that is not among the
// entries, such as crknone in the C_Rk,c lists, selects the first entry; the stored setting itself
// is not altered by that.
void Fill(TComboEdit* aBox, const std::vector<std::pair<QString, int>>& aEntries, int aValue) {
    // Clearing and refilling moves the current index. Without the blocker those moves would reach
    // the change handler as if the user had chosen something, and would overwrite the setting that
    // is about to be shown.
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    for (const auto& [text, value] : aEntries) aBox->AddEntry(text, value);
    aBox->setCurrentIndex(std::max(0, aBox->IndexOfValue(aValue)));
}

// The widget is created without a parent; the layout it is later added to gives it one and with it
// an owner. The same holds for MakeCheck and MakeText.
TComboEdit* MakeList(const char* aName) {
    auto* box = new TComboEdit;
    box->setObjectName(QString::fromLatin1(aName));
    box->setFixedWidth(kListWidth);
    return box;
}

TCheckEdit* MakeCheck(const char* aName) {
    auto* box = new TCheckEdit;
    box->setObjectName(QString::fromLatin1(aName));
    return box;
}

TTextEdit* MakeText(const char* aName) {
    auto* edit = new TTextEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setFixedWidth(kTextWidth);
    return edit;
}

}  // namespace

// ---- binder -----------------------------------------------------------------------------------

TEinstellungenEditoren::TEinstellungenEditoren(TdmPZW& aDataModule, TfrmEingabeEinstellungen& aDialog)
    : TPZWCustomEditoren(aDataModule),
      fDialog(aDialog),
      FRegistry(std::make_unique<TPZWRegistry>(aDataModule.UserSettings())) {}

// Each entry carries its enum value, so JvComboBoxChange can cast the current data straight back
// to TVerlegeart. The order of the entries is free except for the first, which is also what Fill
// shows for an unknown value.
void TEinstellungenEditoren::Init_cbAnordnungDoppelkopfanker(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    Fill(aBox,
         {{ResText(400179), vaStandard},
          {ResText(400180), vaGeteiltOptimiert},
          {ResText(400181), vaUnGeteiltOptimiert},
          {ResText(400182), vaUnGeteilt}},
         FSettings.Verlegeart);
}

// Filled by hand instead of through Fill, because the values are lengths that need a tolerant
// comparison and the first entry has no value at all. Without the database the list holds just the
// automatic entry.
void TEinstellungenEditoren::Init_cbAnkerdurchmesser(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    // The invalid QVariant marks the automatic choice. JvComboBoxChange turns it into a diameter
    // of 0, and a stored 0 selects this entry again when the list is rebuilt.
    aBox->AddEntry(ResText(t::kAutomatisch), QVariant());
    int selected = 0;
    if (TdmPZWDB* db = dmPZWDB()) {
        const auto& anchors = db->PZWDB().AnchorListEU();
        for (std::size_t i = 0; i < anchors.Count(); ++i) {
            // Both the entry's value and the comparison use the global length unit, so
            // FSettings.Ankerdurchmesser has to be kept in that unit too.
            const double da = anchors[i].da.GetValueIn(TLengthValue::GlobalUnit);
            aBox->AddEntry(QString::fromStdString(anchors[i].Name), da);
            // Index 0 is the automatic entry, so selected == 0 means that nothing has matched yet
            // and the first match wins. The test for > 0 keeps a stored 0 on the automatic entry.
            // A stored diameter that is missing from the list shows as automatic too.
            if (selected == 0 && TLengthValue::Equal(da, FSettings.Ankerdurchmesser) &&
                FSettings.Ankerdurchmesser > 0)
                selected = aBox->count() - 1;
        }
    }
    aBox->setCurrentIndex(selected);
}

// The values are TPositionSchienenType members, which JvComboBoxChange casts back.
void TEinstellungenEditoren::Init_cbPositionSchienen(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    Fill(aBox,
         {{ResText(t::kOben), pstOben},
          {ResText(t::kUnten), pstUnten},
          {ResText(t::kFT), pstFT},
          {ResText(t::kFTKL), pstFT_KL}},
         FSettings.Schienenposition);
}

void TEinstellungenEditoren::Init_cbAbstandhalter(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    Fill(aBox,
         {{ResText(t::kKeinAbstandhalter), ahtNone},
          {QStringLiteral("DS-KV"), ahtDSKV},
          {QStringLiteral("RQT"), ahtRQT},
          {QStringLiteral("DS-MX"), ahtDSMX}},
         FSettings.Abstandhalter);
}

void TEinstellungenEditoren::Init_cbGrafik(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    // Any stored value other than 1 counts as 0, so an unexpected registry entry still selects a
    // valid view. The value comes from the binder's own registry object, which is why InitEditoren
    // calls SetRegistry before this.
    const int grafik = FRegistry->Grafik == 1 ? 1 : 0;
    Fill(aBox, {{ResText(t::kGrafik0), 0}, {ResText(t::kGrafik1), 1}}, grafik);
}

// Only the two divisors are offered. With crknone stored, the list stands on the first entry, 1.5,
// but UpdateVisibilities decides whether the list is shown at all.
void TEinstellungenEditoren::Init_cbRundschnittCrkc(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    Fill(aBox, {{CrkcText(1.5), crk18div1_5}, {CrkcText(1.4), crk18div1_4}},
         FSettings.AeussererRundschnittCRkc);
}

// Same entries as the outer perimeter's list but bound to its own setting; a new divisor has to be
// added to both lists.
void TEinstellungenEditoren::Init_cbInnererRundschnittCrkc(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    Fill(aBox, {{CrkcText(1.5), crk18div1_5}, {CrkcText(1.4), crk18div1_4}},
         FSettings.InnererRundschnittCRkc);
}

void TEinstellungenEditoren::Init_chkZwischenelemente(TCheckEdit* aBox, int aTag) {
    InitCheckBox(aBox, aTag);
    // Setting the stored state must not look like a click: CheckBoxChange would write it back and,
    // for the two perimeter boxes, also mark the data as changed. The blocker prevents this in all
    // three check box initialisers.
    TEditorSignalBlocker blocker(aBox);
    aBox->setChecked(FSettings.Zwischenelemente);
}

void TEinstellungenEditoren::Init_chkAeussererRundschnittCRkc(TCheckEdit* aBox, int aTag) {
    InitCheckBox(aBox, aTag);
    TEditorSignalBlocker blocker(aBox);
    aBox->setChecked(FSettings.IsAeussererRundschnittCRkc);
}

void TEinstellungenEditoren::Init_chkInnererRundschnittCRkc(TCheckEdit* aBox, int aTag) {
    InitCheckBox(aBox, aTag);
    TEditorSignalBlocker blocker(aBox);
    aBox->setChecked(FSettings.IsInnererRundschnittCRkc);
}

// Shows the stored line, or the default text when nothing is stored. A default id of 0 means that
// there is no default, and the edit stays empty. Since OK reads the edits back, a default left
// standing is then stored like typed text.
void TEinstellungenEditoren::InitTextEdit(TTextEdit* aEdit, int aTag, const std::string& aStored,
                                          int aDefaultText) {
    // A missing edit is skipped, so the binder can be used without the letterhead controls.
    if (!aEdit) return;
    SetTag(aEdit, aTag);
    aEdit->setText(aStored.empty() && aDefaultText != 0 ? ResText(aDefaultText)
                                                        : QString::fromStdString(aStored));
}

// Copies the chosen entry into the working settings, with the control's tag deciding which field
// is meant. The position's settings are not written here; ButtonOKClick does that through
// ApplySettings.
void TEinstellungenEditoren::JvComboBoxChange(QObject* aSender) {
    TPZWCustomEditoren::JvComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    // A list without a selection has index -1 and no data; converting that would write a 0 into
    // the setting.
    if (!box || box->currentIndex() < 0) return;
    const QVariant value = box->currentData();
    switch (Tag(box)) {
        case kVerlegeart:
            FSettings.Verlegeart = static_cast<TVerlegeart>(value.toInt());
            break;
        case kAnkerdurchmesser:
            // The automatic entry holds an invalid QVariant and is stored as 0, the value
            // Init_cbAnkerdurchmesser reads as automatic.
            FSettings.Ankerdurchmesser = value.isValid() ? value.toDouble() : 0.0;
            break;
        case kVoreinstellungSchienenposition:
            FSettings.Schienenposition = static_cast<TPositionSchienenType>(value.toInt());
            break;
        case kVoreinstellungAbstandhalter:
            FSettings.Abstandhalter = static_cast<TAbstandhalterType>(value.toInt());
            break;
        case kAeussererRundschnittCrkc:
            FSettings.AeussererRundschnittCRkc = static_cast<TRundschnittCrkcType>(value.toInt());
            break;
        case kInnererRundschnittCrkc:
            FSettings.InnererRundschnittCRkc = static_cast<TRundschnittCrkcType>(value.toInt());
            break;
        // The graphic view's list ends here: it belongs to the registry, not to the settings, and
        // ButtonOKClick reads it directly from the control.
        default:
            break;
    }
}

// Takes over the check state by tag, as JvComboBoxChange does for the lists. The perimeter boxes
// also report the change at once, because their C_Rk,c lists depend on them.
void TEinstellungenEditoren::CheckBoxChange(QObject* aSender) {
    TPZWCustomEditoren::CheckBoxChange(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    if (!box) return;
    switch (Tag(box)) {
        case kZwischenelemente:
            FSettings.Zwischenelemente = box->isChecked();
            break;
        case kAeussererRundschnitt:
            // Stored before SetChanged, so that whatever reacts to the change already sees the new
            // state; NotifyChange derives the C_Rk,c choice from this flag.
            FSettings.IsAeussererRundschnittCRkc = box->isChecked();
            DataModule().SetChanged(true);
            break;
        case kKritischerRundschnitt:
            FSettings.IsInnererRundschnittCRkc = box->isChecked();
            DataModule().SetChanged(true);
            break;
        default:
            break;
    }
}

// ---- dialog -----------------------------------------------------------------------------------

TfrmEingabeEinstellungen::TfrmEingabeEinstellungen(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FRegistry(std::make_unique<TPZWRegistry>(aDataModule.UserSettings())),
      FEditoren(std::make_unique<TEinstellungenEditoren>(aDataModule, *this)) {
    // The constructor only builds and names the controls. Their texts come from
    // LoadResourceStrings and their values from InitEditoren, which is why the tabs are added with
    // empty titles.
    setObjectName(QStringLiteral("frmEingabeEinstellungen"));
    MakeWhite(this);
    hscMain = new TScreenTipController(this);
    QVBoxLayout* root = MakePageLayout(ClientArea());
    pcMain = new QTabWidget;
    pcMain->setObjectName(QStringLiteral("pcMain"));
    root->addWidget(pcMain);

    // the position defaults
    tsPosition = new QWidget;
    tsPosition->setObjectName(QStringLiteral("tsPosition"));
    QVBoxLayout* pos = MakePageLayout(tsPosition);
    lblAnker = MakePageLabel("lblAnker");
    pos->addWidget(lblAnker);
    lblVerlegeart = MakePageLabel("lblVerlegeart");
    cbVerlegeart = MakeList("cbVerlegeart");
    AddPageRow(pos, "lgVerlegeart", lblVerlegeart, nullptr, cbVerlegeart);
    lblAnkerdurchmesser = MakePageLabel("lblAnkerdurchmesser");
    cbAnkerdurchmesser = MakeList("cbAnkerdurchmesser");
    AddPageRow(pos, "lgAnkerdurchmesser", lblAnkerdurchmesser, nullptr, cbAnkerdurchmesser);
    lblSchienen = MakePageLabel("lblSchienen");
    pos->addWidget(lblSchienen);
    lblPositionSchienen = MakePageLabel("lblPositionSchienen");
    cbPositionSchienen = MakeList("cbPositionSchienen");
    AddPageRow(pos, "lgPositionSchienen", lblPositionSchienen, nullptr, cbPositionSchienen);
    lblAbstandhalter = MakePageLabel("lblAbstandhalter");
    cbAbstandhalter = MakeList("cbAbstandhalter");
    AddPageRow(pos, "lgAbstandhalter", lblAbstandhalter, nullptr, cbAbstandhalter);
    lblSonstiges = MakePageLabel("lblSonstiges");
    pos->addWidget(lblSonstiges);
    chkZwischenelemente = MakeCheck("chkZwischenelemente");
    AddPageCheckRow(pos, "lgZwischenelemente", chkZwischenelemente);
    // Builds one perimeter block, a check box above a formula and its list, and appends it to the
    // position tab. The controls are handed back through the reference parameters. The container
    // of its own lets UpdateVisibilities hide the whole block or just the formula and the list.
    // Both blocks use the row names lgCheck and lgCrkc, so a search by name has to start at the
    // block.
    const auto perimeter = [&](const char* aGroup, TCheckEdit*& aCheck, const char* aCheckName,
                               TFormelEditor*& aFormel, const char* aFormelName, TComboEdit*& aBox,
                               const char* aBoxName) {
        auto* group = new QWidget;
        group->setObjectName(QString::fromLatin1(aGroup));
        QVBoxLayout* l = MakePageLayout(group);
        aCheck = MakeCheck(aCheckName);
        AddPageCheckRow(l, "lgCheck", aCheck);
        // The two escapes are the UTF-8 bytes of the Greek gamma. A hex escape swallows every hex
        // digit that follows it, so a letter from a to f or a digit directly behind them would
        // change the character.
        aFormel = MakePageFormel(aFormelName, "{{C}_{Rk,c}}add{{/\xCE\xB3}_{S}}");
        aBox = MakeList(aBoxName);
        AddPageRow(l, "lgCrkc", nullptr, aFormel, aBox);
        pos->addWidget(group);
        return group;
    };
    lgPositionAeussererRundschnitt =
        perimeter("lgPositionAeussererRundschnitt", chkAeussererRundschnitt, "chkAeussererRundschnitt",
                  feAeussererRundschnitt, "feAeussererRundschnitt", cbAeussererRundschnittCrkc,
                  "cbAeussererRundschnittCrkc");
    lgPositionKritischerRundschnitt =
        perimeter("lgPositionKritischerRundschnitt", chkKritischerRundschnitt, "chkKritischerRundschnitt",
                  feInnererRundschnitt, "feInnererRundschnitt", cbInnererRundschnitt, "cbInnererRundschnitt");
    lblVoreinstellungPosition = new TQMTLinkLabel;
    lblVoreinstellungPosition->setObjectName(QStringLiteral("lblVoreinstellungPosition"));
    pos->addWidget(lblVoreinstellungPosition);
    pos->addStretch(1);
    pcMain->addTab(tsPosition, QString());

    // the letterhead
    tsReport = new QWidget;
    tsReport->setObjectName(QStringLiteral("tsReport"));
    QVBoxLayout* rep = MakePageLayout(tsReport);
    lblKopfzeile = MakePageLabel("lblKopfzeile");
    rep->addWidget(lblKopfzeile);
    auto* logoRow = new QWidget;
    auto* logoLayout = new QHBoxLayout(logoRow);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(kLogoSize, kLogoSize);
    // The label stretches the picture to its own size without regard to the proportions, so
    // LogoCaption has to fit the width of the box to each new picture.
    imgLogo->setScaledContents(true);
    lblLogo = MakePageLabel("lblLogo");
    imgButtonOpenPicture = new QToolButton;
    imgButtonOpenPicture->setObjectName(QStringLiteral("imgButtonOpenPicture"));
    imgButtonOpenPicture->setText(QString(QChar(0x2026)));  // the ellipsis
    imgButtonDeletePicture = new QToolButton;
    imgButtonDeletePicture->setObjectName(QStringLiteral("imgButtonDeletePicture"));
    imgButtonDeletePicture->setText(QString(QChar(0x00D7)));  // the multiplication cross
    logoLayout->addWidget(imgLogo);
    logoLayout->addWidget(lblLogo, 1);
    logoLayout->addWidget(imgButtonOpenPicture);
    logoLayout->addWidget(imgButtonDeletePicture);
    rep->addWidget(logoRow);
    lblFirma = MakePageLabel("lblFirma");
    rep->addWidget(lblFirma);
    edtFirma1 = MakeText("edtFirma1");
    edtFirma2 = MakeText("edtFirma2");
    rep->addWidget(edtFirma1);
    rep->addWidget(edtFirma2);
    lblFusszeile = MakePageLabel("lblFusszeile");
    rep->addWidget(lblFusszeile);
    lblAdresse = MakePageLabel("lblAdresse");
    rep->addWidget(lblAdresse);
    edtAdresse1 = MakeText("edtAdresse1");
    edtAdresse2 = MakeText("edtAdresse2");
    rep->addWidget(edtAdresse1);
    rep->addWidget(edtAdresse2);
    lblInhalt = MakePageLabel("lblInhalt");
    rep->addWidget(lblInhalt);
    lblGrafikAnsicht = MakePageLabel("lblGrafikAnsicht");
    cbGrafikAnsicht = MakeList("cbGrafikAnsicht");
    AddPageRow(rep, "lgGrafikAnsicht", lblGrafikAnsicht, nullptr, cbGrafikAnsicht);
    lblVoreinstellungReport = new TQMTLinkLabel;
    lblVoreinstellungReport->setObjectName(QStringLiteral("lblVoreinstellungReport"));
    rep->addWidget(lblVoreinstellungReport);
    rep->addStretch(1);
    pcMain->addTab(tsReport, QString());

    // The link labels and the delete button only announce an item; the registry values are changed
    // in NotifyChange, according to the rules' answer. The connections copy this lambda, since the
    // local one ends with the constructor.
    const auto announce = [this](int aItem) { fDataModule.ProjectChanged(aItem); };
    connect(lblVoreinstellungPosition, &TQMTLinkLabel::clicked, this,
            [announce] { announce(kVoreinstellungPosition); });
    connect(lblVoreinstellungReport, &TQMTLinkLabel::clicked, this,
            [announce] { announce(kVoreinstellungReport); });
    connect(imgButtonDeletePicture, &QToolButton::clicked, this, [announce] { announce(kLogoLoeschen); });
    // Opening a picture needs no rule and goes straight to TakeLogo instead of announcing an item.
    connect(imgButtonOpenPicture, &QToolButton::clicked, this, [this] { OpenPictureClick(); });
    resize(460, 520);
}

TfrmEingabeEinstellungen::~TfrmEingabeEinstellungen() = default;

// Starts each session from the registry, so working values left from an earlier one are dropped.
void TfrmEingabeEinstellungen::BeginSetup() {
    TfrmPZWCustomEingabeFenster::BeginSetup();
    // Has to come first: the settings, the binder's registry and the logo below are all taken from
    // what is loaded here.
    FRegistry->LoadFromRegistry(fDataModule.Project().ProjektKennung());
    FEditoren->Settings() = FromRegistry(*FRegistry);
    pcMain->setCurrentWidget(tsPosition);
    FEditoren->SetRegistry(*FRegistry);
    ShowLogo();
}

// Fills every control from the working settings and the registry values. NotifyChange calls it
// again after a reset, so it must be repeatable; the list fillers clear their boxes first for that
// reason.
void TfrmEingabeEinstellungen::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    // Init_cbGrafik reads the binder's registry object, not the dialog's, so the current values
    // are handed over before the lists are filled.
    FEditoren->SetRegistry(*FRegistry);
    TEinstellungenEditoren& e = *FEditoren;
    e.Init_cbPositionSchienen(cbPositionSchienen, kVoreinstellungSchienenposition);
    e.Init_cbAnordnungDoppelkopfanker(cbVerlegeart, kVerlegeart);
    e.Init_cbAnkerdurchmesser(cbAnkerdurchmesser, kAnkerdurchmesser);
    e.Init_cbGrafik(cbGrafikAnsicht, kGrafikAnsicht);
    e.Init_cbAbstandhalter(cbAbstandhalter, kVoreinstellungAbstandhalter);
    e.Init_cbInnererRundschnittCrkc(cbInnererRundschnitt, kInnererRundschnittCrkc);
    e.Init_cbRundschnittCrkc(cbAeussererRundschnittCrkc, kAeussererRundschnittCrkc);
    e.Init_chkZwischenelemente(chkZwischenelemente, kZwischenelemente);
    e.Init_chkInnererRundschnittCRkc(chkKritischerRundschnitt, kKritischerRundschnitt);
    e.Init_chkAeussererRundschnittCRkc(chkAeussererRundschnitt, kAeussererRundschnitt);
    // The texts shown for empty letterhead lines depend on the project's identifier, so they are
    // looked up on each call.
    const TBriefkopfTexte defaults = LeereZeilenTexte(FRegistry->ProjektKennung());
    e.InitTextEdit(edtFirma1, kFirma1, FRegistry->Firma1, defaults.Firma1);
    e.InitTextEdit(edtFirma2, kFirma2, FRegistry->Firma2, defaults.Firma2);
    e.InitTextEdit(edtAdresse1, kAdresse1, FRegistry->Adresse1, defaults.Adresse1);
    e.InitTextEdit(edtAdresse2, kAdresse2, FRegistry->Adresse2, defaults.Adresse2);
}

// Sizes the logo box and writes the picture's dimensions beside it. A picture of 200 x 100 gets a
// box 96 * 200 / 100 = 192 wide; one of 400 x 100 would need 384 and is held at 288. A height of
// 0, as for an empty pixmap, gives a square box and avoids the division by zero.
void TfrmEingabeEinstellungen::LogoCaption(const QSize& aSize) {
    // the box keeps the picture's shape
    const int width = aSize.height() > 0 ? kLogoSize * aSize.width() / aSize.height() : kLogoSize;
    imgLogo->setFixedSize(std::clamp(width, kLogoMinWidth, kLogoMaxWidth), kLogoSize);
    lblLogo->setText(
        QStringLiteral("%1 (%2 x %3)").arg(ResText(t::kLogo)).arg(aSize.width()).arg(aSize.height()));
}

void TfrmEingabeEinstellungen::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(ResText(t::kCaption));
    // The tabs are found through their pages instead of by fixed numbers, so reordering them does
    // not mix up the titles.
    pcMain->setTabText(pcMain->indexOf(tsPosition), ResText(t::kTabPosition));
    pcMain->setTabText(pcMain->indexOf(tsReport), ResText(t::kTabReport));
    chkZwischenelemente->setText(ResText(t::kZwischenelemente));
    chkAeussererRundschnitt->setText(ResText(t::kAeussererRundschnitt));
    chkKritischerRundschnitt->setText(ResText(t::kKritischerRundschnitt));
    hscMain->Link(chkAeussererRundschnitt, {ResText(t::kAeussererRundschnitt), TScreenTipPicture::Keines,
                                            kTipWidth, ResText(t::kAeussererTip)});
    hscMain->Link(chkKritischerRundschnitt, {ResText(t::kKritischerRundschnitt), TScreenTipPicture::Keines,
                                             kTipWidth, ResText(t::kKritischerTip)});
    lblAnker->setText(ResText(t::kAnker));
    lblSchienen->setText(ResText(t::kSchienen));
    lblPositionSchienen->setText(ResText(t::kPositionSchienen));
    lblSonstiges->setText(ResText(t::kSonstiges));
    lblVerlegeart->setText(ResText(t::kVerlegeart));
    lblAnkerdurchmesser->setText(ResText(t::kDurchmesser));
    lblAbstandhalter->setText(ResText(t::kAbstandhalter));
    lblVoreinstellungPosition->setText(ResText(t::kVoreinstellung));
    lblVoreinstellungReport->setText(ResText(t::kVoreinstellung));
    lblKopfzeile->setText(ResText(t::kKopfzeile));
    lblFusszeile->setText(ResText(t::kFusszeile));
    lblInhalt->setText(ResText(t::kInhalt));
    lblFirma->setText(ResText(t::kFirma));
    lblAdresse->setText(ResText(t::kAdresse));
    lblGrafikAnsicht->setText(ResText(t::kGrafikAnsicht));
    // The caption contains a translated word, so it is rebuilt from the picture now on display.
    // Before the first ShowLogo the pixmap is empty and its size is 0 x 0.
    LogoCaption(imgLogo->pixmap().size());
    imgButtonOpenPicture->setToolTip(ResText(t::kLogoOeffnen));
    imgButtonDeletePicture->setToolTip(ResText(t::kLogoLoeschen));
}

// Tries the chosen file, then the built-in logo, then a white square, so the caller always gets a
// picture it can show. A file that exists but cannot be read as an image falls through to the
// built-in logo as well.
QPixmap TfrmEingabeEinstellungen::LogoPicture(const QString& aLogoFile, const std::string& aShareFolder) {
    QPixmap picture;
    if (!aLogoFile.isEmpty() && QFileInfo(aLogoFile).isFile() && picture.load(aLogoFile)) return picture;
    // the built-in logo; a plain white box where the share folder lacks it
    if (const std::optional<QImage> logo = BuiltInLogo(aShareFolder)) return QPixmap::fromImage(*logo);
    picture = QPixmap(kLogoSize, kLogoSize);
    picture.fill(Qt::white);
    return picture;
}

// The tool tip keeps the stored path even when LogoPicture had to fall back, and is empty when no
// logo is chosen.
void TfrmEingabeEinstellungen::ShowLogo() {
    const QString file = QString::fromStdString(FRegistry->Logo);
    const QPixmap picture = LogoPicture(file, GetProgramShareFolder());
    imgLogo->setPixmap(picture);
    imgLogo->setToolTip(file);
    LogoCaption(picture.size());
}

// Loads the picture before anything is changed: on an empty name or an unreadable file it returns
// false and the previous logo stays. A success changes only the registry objects in memory; the
// path is saved on OK.
bool TfrmEingabeEinstellungen::TakeLogo(const QString& aFileName) {
    QPixmap picture;
    if (aFileName.isEmpty() || !picture.load(aFileName)) return false;
    FRegistry->Logo = aFileName.toStdString();
    // The binder holds a registry object of its own, so the new path is entered there too to keep
    // both in step.
    FEditoren->Registry().Logo = FRegistry->Logo;
    imgLogo->setPixmap(picture);
    imgLogo->setToolTip(aFileName);
    LogoCaption(picture.size());
    return true;
}

void TfrmEingabeEinstellungen::OpenPictureClick() {
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("*.png;*.jpg;*.bmp (*.png *.jpg *.bmp)"));
    // A cancelled file dialog returns an empty name, which TakeLogo rejects, so cancelling needs
    // no check here.
    TakeLogo(file);
}

// Works out the rules' answer for the item once and splits it: the model part goes back to the
// caller, the part about the display is kept under the item's number for NotifyChange.
TModelReaction TfrmEingabeEinstellungen::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    einstellungendialog::TReaction reaction = einstellungendialog::Reaction(aItem, &aPosition);
    fKept.Keep(aItem, reaction.Show);
    return std::move(reaction.Model);
}

// Uses the answer kept by ModelReaction for this item; the function passed to Take can work it out
// from the current position instead. The working data is changed first and the controls are
// refreshed after it, as the refresh reads that data.
void TfrmEingabeEinstellungen::NotifyChange(int aLastChangedItem) {
    // the position's settings were set back with the item's reactions; the dialog's working copy
    // follows what its rules' answer shows
    const einstellungendialog::TShow show = fKept.Take(
        aLastChangedItem, [&] { return einstellungendialog::Reaction(aLastChangedItem, Position()).Show; });
    if (show.ReportDefaults) {
        FRegistry->Logo.clear();
        // The reset texts depend on the project's identifier and are stored as text, not as ids,
        // so a later change of language does not translate them.
        const TBriefkopfTexte texts = VoreinstellungTexte(FRegistry->ProjektKennung());
        FRegistry->Firma1 = ResString(texts.Firma1);
        FRegistry->Firma2 = ResString(texts.Firma2);
        FRegistry->Adresse1 = ResString(texts.Adresse1);
        FRegistry->Adresse2 = ResString(texts.Adresse2);
    }
    if (show.LogoCleared) FRegistry->Logo.clear();
    if (show.OuterCrkc) {
        TEinstellungInfo& s = FEditoren->Settings();
        // Ticking the box starts with the divisor 1.5, clearing it stores crknone. A 1.4 chosen
        // earlier is therefore not remembered when the box is cleared and ticked again. The inner
        // perimeter below follows the same rule.
        s.AeussererRundschnittCRkc = s.IsAeussererRundschnittCRkc ? crk18div1_5 : crknone;
        FEditoren->Init_cbRundschnittCrkc(cbAeussererRundschnittCrkc, kAeussererRundschnittCrkc);
    }
    if (show.InnerCrkc) {
        TEinstellungInfo& s = FEditoren->Settings();
        s.InnererRundschnittCRkc = s.IsInnererRundschnittCRkc ? crk18div1_5 : crknone;
        FEditoren->Init_cbInnererRundschnittCrkc(cbInnererRundschnitt, kInnererRundschnittCrkc);
    }
    // Comes after the resets above, because it copies the registry values and settings into the
    // controls; run earlier, it would show the old ones.
    if (show.InitEditoren) InitEditoren();
    if (show.Logo) ShowLogo();
    // Last, since the rows depend on the perimeter flags and C_Rk,c values that may just have
    // changed.
    UpdateVisibilities();
}

void TfrmEingabeEinstellungen::UpdateVisibilities() {
    TfrmPZWCustomEingabeFenster::UpdateVisibilities();
    const TPZWPosition* position = Position();
    // The design code comes from the position, so without one the rows stay as they are.
    if (!position) return;
    // The rows follow the dialog's working settings, not the position's, so a ticked box can show
    // its list before OK.
    const TRows rows = Rows(position->Bemessungsvorschrift(), FEditoren->Settings());
    pcMain->setTabVisible(pcMain->indexOf(tsPosition), rows.Position);
    lgPositionAeussererRundschnitt->setVisible(rows.Rundschnitte);
    lgPositionKritischerRundschnitt->setVisible(rows.Rundschnitte);
    feAeussererRundschnitt->setVisible(rows.AeussererCrkcListe);
    cbAeussererRundschnittCrkc->setVisible(rows.AeussererCrkcListe);
    feInnererRundschnitt->setVisible(rows.InnererCrkcListe);
    cbInnererRundschnitt->setVisible(rows.InnererCrkcListe);
    // Unlike the rows above, the tip's text and picture describe the arrangement held by the
    // position, not the one in the working settings.
    const TVerlegeart verlegeart = position->FEinstellung->FVerlegeart;
    hscMain->Link(cbVerlegeart,
                  {ResText(VerlegeartTipText(verlegeart)), VerlegeartPicture(verlegeart), kTipWidth});
}

void TfrmEingabeEinstellungen::ButtonOKClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
    TPZWPosition* position = Position();
    if (position && position->FEinstellung) {
        // ApplySettings returns the items to report. Each number is set before SetChanged, so that
        // every change is reported under its own item.
        for (const int item : ApplySettings(FEditoren->Settings(), *FRegistry, *position->FEinstellung)) {
            fDataModule.SetLastChangedItem(item);
            fDataModule.SetChanged(true);
        }
    }
    // The letterhead belongs to the registry and is taken over even when there is no current
    // position.
    FRegistry->Firma1 = edtFirma1->text().toStdString();
    FRegistry->Firma2 = edtFirma2->text().toStdString();
    FRegistry->Adresse1 = edtAdresse1->text().toStdString();
    FRegistry->Adresse2 = edtAdresse2->text().toStdString();
    // The index serves as the stored value, which works only because Init_cbGrafik lists 0 first
    // and 1 second; reordering the entries would swap the views. No selection, -1, is stored as 0.
    FRegistry->Grafik = std::max(0, cbGrafikAnsicht->currentIndex());
    FRegistry->SaveToRegistryOptions();
    // Announced after saving, so that a receiver reading the registry finds the new values.
    fDataModule.ProjectChanged(item::kSettingsConfirmed);
}

}  // namespace pzw
