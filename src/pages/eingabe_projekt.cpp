/*
 * Manages the positions of a project in a table: adding, duplicating, renaming, reordering and
 * deleting them, plus a dialog for the project's title data. Table rows hold plain pointers to the
 * positions, so the project's list remains the source of truth and the table is refilled from it
 * after additions and moves. Commands arrive as tagged actions and are dispatched in
 * ActButtonExecute; edits in cells and focus changes arrive as table signals, which fFilling
 * suppresses while code itself writes to the table. The add-position dialog only collects name,
 * direction and reference position, and the page creates the position from them. Changes are
 * announced through the data module, which also holds the current position.
 */
#include "pages/eingabe_projekt.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>

#include "app/res_text.h"
#include "data/dm_pzw.h"
#include "data/pzw_registry.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace projektpage;

// The height of the positions list at 96 dpi (header and whole rows within it).
constexpr int kPositionListHeight = 200;

// The picture of a code family: a coloured tag with its short name.
QIcon CodeIcon(TCodeIcon aIcon) {
    struct TLook {
        const char* Name;
        QColor Color;
    };
    TLook look;
    switch (aIcon) {
        case TCodeIcon::ETA:
            look = {"EC", QColor(0, 51, 153)};
            break;
        case TCodeIcon::ACI:
            look = {"ACI", QColor(178, 34, 52)};
            break;
        case TCodeIcon::CSA:
            look = {"CSA", QColor(200, 16, 46)};
            break;
        case TCodeIcon::SIA:
            look = {"SIA", QColor(218, 41, 28)};
            break;
        // A null icon leaves the cell without a picture. Returning here also keeps the painting
        // below from running with a look that no case has set.
        case TCodeIcon::None:
            return {};
    }
    // 32 by 16 pixels matches the icon size set on the table in the page's constructor; change
    // both together. The rectangle drawn below starts at 0.5 and ends at 31.5 and 15.5, so its
    // smoothed edge stays within the pixmap.
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.Color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(look.Name));
    return QIcon(pixmap);
}

// The quantity column: the number with the unit text behind it ("3 pcs."), edited as a number.
class TQuantityDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Affects the painted text alone. The cell's edit value stays an integer, so the editor opens
    // on the bare number and CellChanged can read it back without stripping the unit.
    QString displayText(const QVariant& aValue, const QLocale&) const override {
        return QString::number(aValue.toInt()) + ' ' + ResText(projekttext::kSpalteAnzahl);
    }
};

}  // namespace

// ---- add-position dialog --------------------------------------------------------------------------

TAddPositionEditoren::TAddPositionEditoren(TdmPZW& aDataModule) : fDataModule(aDataModule) {
    // The last position is the reference offered at first. An empty list has no last entry, which
    // happens when the page asks for a new position after all were deleted.
    const TPZWPositions& positions = *aDataModule.Project().FPositions;
    if (positions.Count() > 0) FPosition = positions[positions.Count() - 1];
}

// The choice goes by the tag read back from the edit after the base call, not by aTag. The name
// shown comes from FPositionName, so that member has to be set before this runs.
void TAddPositionEditoren::InitCxTextEdit(TTextEdit* aEdit, int aTag) {
    TCustomEditors::InitCxTextEdit(aEdit, aTag);
    if (aEdit && Tag(aEdit) == kName) aEdit->setText(QString::fromStdString(FPositionName));
}

// Rebuilds the list on each call and selects the entry that matches the stored choice. The blocker
// is held throughout, because Qt makes the first entry added to an empty combo box current;
// handled as a user's choice, that would overwrite FDirection or FPosition.
void TAddPositionEditoren::InitCxComboBox(TComboEdit* aBox, int aTag) {
    TCustomEditors::InitCxComboBox(aBox, aTag);
    if (!aBox) return;
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    if (Tag(aBox) == kEinfuegen) {
        aBox->AddEntry(ResText(projekttext::kVor), static_cast<int>(TDirectionType::Before));
        aBox->AddEntry(ResText(projekttext::kNach), static_cast<int>(TDirectionType::After));
        aBox->setCurrentIndex(aBox->IndexOfValue(static_cast<int>(FDirection)));
    } else if (Tag(aBox) == kBezugsposition) {
        const TPZWPositions& positions = *fDataModule.Project().FPositions;
        // Each entry carries the position's index in the project's list, and ComboBoxChange turns
        // it back into a position. The list therefore must not be reordered between filling and
        // choosing. A position with an empty name is shown under the general text, but its own
        // name stays empty.
        for (std::size_t i = 0; i < positions.Count(); ++i) {
            const std::string& name = positions[i]->FNumber;
            aBox->AddEntry(name.empty() ? ResText(projekttext::kPositionsname) : QString::fromStdString(name),
                           static_cast<qulonglong>(i));
            if (positions[i] == FPosition) aBox->setCurrentIndex(static_cast<int>(i));
        }
    }
}

// The typed name reaches FPositionName here, not with each keystroke. Code that needs the latest
// text while the edit still has the focus must call this first, as the OK handler does.
void TAddPositionEditoren::TextEditExit(QObject* aSender) {
    TCustomEditors::TextEditExit(aSender);
    auto* edit = qobject_cast<TTextEdit*>(aSender);
    if (edit && Tag(edit) == kName && edit->text().toStdString() != FPositionName)
        FPositionName = edit->text().toStdString();
}

void TAddPositionEditoren::ComboBoxChange(QObject* aSender) {
    TCustomEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    // A combo box without a selection reports index -1, for instance after being cleared, and then
    // there is no value to take over.
    if (!box || box->currentIndex() < 0) return;
    if (Tag(box) == kEinfuegen) FDirection = static_cast<TDirectionType>(box->Value().toInt());
    if (Tag(box) == kBezugsposition) {
        const TPZWPositions& positions = *fDataModule.Project().FPositions;
        const auto index = box->Value().toULongLong();
        // An index beyond the list leaves the previous reference position in place.
        if (index < positions.Count()) FPosition = positions[index];
    }
}

// Builds the controls and sets their captions; the edits get their tags and contents later. A
// caller sets the name, calls Init, shows the dialog modally, and reads name, direction and
// reference position while the dialog object still exists.
TfrmAddPosition::TfrmAddPosition(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TAddPositionEditoren>(aDataModule)) {
    setObjectName(QStringLiteral("frmAddPosition"));
    MakeWhite(this);
    SetReturnConfirms(true);
    QVBoxLayout* lgMain = MakePageLayout(ClientArea());
    lblName = MakePageLabel("lblName");
    edtName = new TTextEdit;
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setFixedWidth(200);
    AddPageRow(lgMain, "lgName", lblName, nullptr, edtName);
    cbInsert = new TComboEdit;
    cbInsert->setObjectName(QStringLiteral("cbInsert"));
    cbPosition = new TComboEdit;
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    cbPosition->setFixedWidth(200);
    // The second combo box joins the row just created for the first, so direction and reference
    // position read as one line, such as "after" followed by a position's name.
    AddPageRow(lgMain, "lgPosition", nullptr, nullptr, cbInsert)->layout()->addWidget(cbPosition);
    lgMain->addStretch(1);
    resize(380, 130);
    LoadResourceStrings();
}

TfrmAddPosition::~TfrmAddPosition() = default;

// Works before Init as well: the name is stored in the editors object and the edit is then filled
// from it. An empty name is replaced by a proposal built from the number of positions in the
// project.
void TfrmAddPosition::SetPositionName(const std::string& aName) {
    FEditoren->FPositionName = aName.empty() ? ProposedName(ResString(projekttext::kSpalteName),
                                                            fDataModule.Project().FPositions->Count())
                                             : aName;
    FEditoren->InitCxTextEdit(edtName, kName);
}

void TfrmAddPosition::Init() {
    TfrmPZWCustomEingabeFenster::Init();
    InitEditoren();
}

void TfrmAddPosition::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    // The order within these calls is free, but they have to follow SetPositionName, since the
    // edit takes its text from the stored name.
    FEditoren->InitCxTextEdit(edtName, kName);
    FEditoren->InitCxComboBox(cbInsert, kEinfuegen);
    FEditoren->InitCxComboBox(cbPosition, kBezugsposition);
}

void TfrmAddPosition::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(ResText(projekttext::kDialogNeu));
    lblName->setText(ResText(projekttext::kDialogName));
    btnOK()->setText(ResText(projekttext::kDialogOK));
    btnCancel()->setText(ResText(projekttext::kDialogAbbrechen));
}

void TfrmAddPosition::FormShow() {
    TfrmPZWCustomEingabeFenster::FormShow();
    edtName->setFocus(Qt::OtherFocusReason);
    edtName->selectAll();
}

void TfrmAddPosition::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

void TfrmAddPosition::ButtonOKClick(QObject* aSender) {
    // the name being typed counts
    FEditoren->TextEditExit(edtName);
    // The check comes before the base handler, so a name already in use never gets as far as
    // confirming the dialog. Resetting the modal result to mrNone keeps it open, and the user can
    // correct the name.
    if (IsNameTaken(*fDataModule.Project().FPositions, FEditoren->FPositionName)) {
        SetModalResult(mrNone);
        PagePrompts().Warn(this, projekttext::kNameVergeben);
        return;
    }
    TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
}

// ---- project data dialog ----------------------------------------------------------------------------

TfrmEingabeProjektDaten::TfrmEingabeProjektDaten(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TPZWCustomEditoren>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeProjektDaten"));
    MakeWhite(this);
    SetReturnConfirms(true);
    QVBoxLayout* lgMain = MakePageLayout(ClientArea());
    // Takes label and edit as references to the member pointers, so each call creates one row and
    // fills the two members named in it.
    const auto text = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TTextEdit*& aEdit,
                          const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = new TTextEdit;
        aEdit->setObjectName(QString::fromLatin1(aEditName));
        aEdit->setFixedWidth(260);
        AddPageRow(lgMain, aGroup, aLabel, nullptr, aEdit);
    };
    text("lgBauvorhaben", lblBauvorhaben, "lblBauvorhaben", edtBauvorhaben, "edtBauvorhaben");
    text("lgBauteil", lblBauteil, "lblBauteil", edtBauteil, "edtBauteil");
    text("lgBearbeiter", lblBearbeiter, "lblBearbeiter", edtBearbeiter, "edtBearbeiter");
    lblAnschrift = MakePageLabel("lblAnschrift");
    lgMain->addWidget(lblAnschrift);
    mmoAnschrift = new TMemoEdit;
    mmoAnschrift->setObjectName(QStringLiteral("mmoAnschrift"));
    lgMain->addWidget(mmoAnschrift, 1);
    resize(420, 300);
}

TfrmEingabeProjektDaten::~TfrmEingabeProjektDaten() = default;

void TfrmEingabeProjektDaten::Init() {
    TfrmPZWCustomEingabeFenster::Init();
}

// Copies the project's texts into the controls, discarding whatever was typed there. The project
// is not written until OK, so Cancel has nothing to restore.
void TfrmEingabeProjektDaten::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    const TProject& project = fDataModule.Project();
    FEditoren->Init(edtBauvorhaben, kBauvorhaben);
    FEditoren->Init(edtBauteil, kBauteil);
    FEditoren->Init(edtBearbeiter, kBearbeiter);
    edtBauvorhaben->setText(QString::fromStdString(project.FBauvorhaben));
    edtBauteil->setText(QString::fromStdString(project.FBauteil));
    edtBearbeiter->setText(QString::fromStdString(project.FBearbeiter));
    mmoAnschrift->setPlainText(QString::fromStdString(project.FAnschrift));
}

void TfrmEingabeProjektDaten::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(ResText(projekttext::kDatenCaption));
    lblBauvorhaben->setText(ResText(projekttext::kDatenBauvorhaben));
    lblBauteil->setText(ResText(projekttext::kDatenBauteil));
    lblAnschrift->setText(ResText(projekttext::kDatenAnschrift));
    lblBearbeiter->setText(ResText(projekttext::kDatenBearbeiter));
}

void TfrmEingabeProjektDaten::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

// Writes all four texts back to the project in one go. The data module is told last, when project
// and stored defaults already hold the new values.
void TfrmEingabeProjektDaten::ButtonOKClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
    TProject& project = fDataModule.Project();
    const std::string bauvorhaben = edtBauvorhaben->text().toStdString();
    const std::string bauteil = edtBauteil->text().toStdString();
    const std::string anschrift = mmoAnschrift->toPlainText().toStdString();
    const std::string bearbeiter = edtBearbeiter->text().toStdString();
    // Compared before the assignments below; afterwards both sides would be equal and no change
    // could be detected.
    const bool changed = bauvorhaben != project.FBauvorhaben || bauteil != project.FBauteil ||
                         anschrift != project.FAnschrift || bearbeiter != project.FBearbeiter;
    project.FBauvorhaben = bauvorhaben;
    project.FBauteil = bauteil;
    project.FAnschrift = anschrift;
    project.FBearbeiter = bearbeiter;
    // engineer and address become the defaults of new projects of this kind
    TPZWRegistry registry(fDataModule.UserSettings());
    // Loaded for this kind of project before two fields are replaced, so that anything else the
    // object holds is saved as it was loaded. The defaults are saved even when the texts are the
    // same as before.
    registry.LoadFromRegistry(project.ProjektKennung());
    registry.Bearbeiter = project.FBearbeiter;
    registry.Anschrift = project.FAnschrift;
    registry.SaveToRegistryProject();
    // OK without a change changes nothing; a change marks the project changed and keeps the
    // results (the title data do not enter the design).
    if (changed) fDataModule.ProjectChanged(item::kProjektdatenUebernommen);
}

// ---- page -------------------------------------------------------------------------------------------

void TPositionGrid::dropEvent(QDropEvent* aEvent) {
    // Reports the drop as a pair of rows and moves nothing in the table itself. A drop below the
    // last row gives -1 from rowAt and is ignored, as is a drop on the row being dragged.
    const int to = rowAt(aEvent->position().toPoint().y());
    const int from = currentRow();
    // Qt's item view removes the dragged rows itself when a drag ends as a move. Ending it as
    // ignored prevents that, which matters because the callback refills the table from the
    // reordered list.
    aEvent->setDropAction(Qt::IgnoreAction);
    aEvent->accept();
    if (to >= 0 && from >= 0 && to != from && OnRowDropped) OnRowDropped(from, to);
}

// Plain Return or Enter steps to the next cell instead of reaching the table's own handling. With
// a modifier held, the key goes to the base class unchanged.
void TPositionGrid::keyPressEvent(QKeyEvent* aEvent) {
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) &&
        aEvent->modifiers() == Qt::NoModifier) {
        MoveToNextCell();
        aEvent->accept();
        return;
    }
    QTableWidget::keyPressEvent(aEvent);
}

void TPositionGrid::closeEditor(QWidget* aEditor, QAbstractItemDelegate::EndEditHint aHint) {
    // The delegates end an edit by Return with this hint, queued after the key: when the key has
    // already moved on to the next cell (which closed the editor), the late close moves no
    // further, or the selection would leave the position being edited.
    const bool editing = state() == QAbstractItemView::EditingState;
    // The base call ends the editing state, so the state has to be read before it. Read
    // afterwards, it would no longer tell an edit that is just ending from one already closed.
    QTableWidget::closeEditor(aEditor, aHint);
    if (editing && aHint == QAbstractItemDelegate::SubmitModelCache) MoveToNextCell();
}

// Steps right through the visible columns and then to the start of the next row: from the name to
// the quantity, then to the icon cell of the row below. The Rows flag keeps the whole row
// selected. Entering another row also makes its position current, because the table's signal leads
// to FocusedRowChanged.
void TPositionGrid::MoveToNextCell() {
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    if (next.isValid())
        selectionModel()->setCurrentIndex(next,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TfrmEingabeProjekt::TfrmEingabeProjekt(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FFormProjectData(std::make_unique<TfrmEingabeProjektDaten>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeProjekt"));
    MakeWhite(this);
    QVBoxLayout* lcMain = MakePageLayout(this);
    // Creates an action that runs through ActButtonExecute. The action passes itself as sender,
    // and its tag, set in InitTags, decides what happens. Adding it to the page is what makes a
    // shortcut effective there.
    const auto action = [this](const char* aName, const QKeySequence& aKey = {}) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(aName));
        if (!aKey.isEmpty()) a->setShortcut(aKey);
        connect(a, &QAction::triggered, this, [this, a] { ActButtonExecute(a); });
        addAction(a);
        return a;
    };
    actShowProjectData = action("actShowProjectData", QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+P is the project data's while the keyboard is in this page (see event), the print
    // menu's elsewhere in the window.
    actShowProjectData->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actAddPosition = action("actAddPosition");
    actDuplicatePosition = action("actDuplicatePosition");
    actDeletePosition = action("actDeletePosition");
    actRenamePosition = action("actRenamePosition");
    actChangeQuantity = action("actChangeQuantity");
    const auto projectButton = [&](const char* aName) {
        auto* b = new TCompactToolButton;
        b->setObjectName(QString::fromLatin1(aName));
        // The button takes its text from the action, and Qt copies it again when the action
        // changes. The project's own titles therefore have to be set after the action's text, an
        // order LoadResourceStrings keeps.
        b->setDefaultAction(actShowProjectData);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        lcMain->addWidget(b);
        return b;
    };
    btnShowProjectDataProject = projectButton("btnShowProjectDataProject");
    QFont bold = btnShowProjectDataProject->font();
    bold.setBold(true);
    btnShowProjectDataProject->setFont(bold);
    btnShowProjectDataMember = projectButton("btnShowProjectDataMember");
    auto* barMain = new QToolBar;
    barMain->setObjectName(QStringLiteral("barMain"));
    barMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barMain->addAction(actAddPosition);
    barMain->addAction(actDuplicatePosition);
    barMain->addSeparator();
    barMain->addAction(actDeletePosition);
    lcMain->addWidget(barMain);
    grdPositions = new TPositionGrid(0, 4);
    grdPositions->setObjectName(QStringLiteral("grdPositions"));
    // The hidden column carries the pointer to the row's position, which PositionOfRow reads. It
    // is data for the code, with no caption in the header.
    grdPositions->setColumnHidden(gcPositionObject, true);
    grdPositions->setShowGrid(false);
    // selected rows silver, whether the page has the focus or not
    QPalette selection = grdPositions->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(group, QPalette::Highlight, QColor(192, 192, 192));
        selection.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    grdPositions->setPalette(selection);
    grdPositions->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPositions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts with the platform's edit key or through the rename and quantity commands. A
    // click or double click just selects.
    grdPositions->setEditTriggers(QAbstractItemView::EditKeyPressed);
    grdPositions->setDragDropMode(QAbstractItemView::InternalMove);
    grdPositions->setDragEnabled(true);
    // Tab goes on to the next control; the arrows move from cell to cell.
    grdPositions->setTabKeyNavigation(false);
    grdPositions->verticalHeader()->setDefaultSectionSize(20);
    grdPositions->verticalHeader()->setFixedWidth(20);
    grdPositions->horizontalHeader()->setSectionResizeMode(gcPositionIcon, QHeaderView::Fixed);
    grdPositions->horizontalHeader()->setSectionResizeMode(gcPositionName, QHeaderView::Stretch);
    grdPositions->horizontalHeader()->setSectionResizeMode(gcPositionQuantity, QHeaderView::ResizeToContents);
    grdPositions->setColumnWidth(gcPositionIcon, 40);
    // A view does not take ownership of its delegates, so the table is given as parent and deletes
    // this one.
    grdPositions->setItemDelegateForColumn(gcPositionQuantity, new TQuantityDelegate(grdPositions));
    grdPositions->setIconSize(QSize(32, 16));
    // The context menu consists of the actions added to the table itself, in the order of the loop
    // below.
    grdPositions->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a :
         {actAddPosition, actDuplicatePosition, actRenamePosition, actChangeQuantity, actDeletePosition})
        grdPositions->addAction(a);
    grdPositions->OnRowDropped = [this](int aFrom, int aTo) { MoveRow(aFrom, aTo); };
    // Both signals also fire when code fills or empties the table. The handlers return at once
    // while fFilling is set, so code that changes cells or removes rows has to set it.
    connect(grdPositions, &QTableWidget::currentCellChanged, this,
            [this](int aRow, int, int, int) { FocusedRowChanged(aRow); });
    connect(grdPositions, &QTableWidget::cellChanged, this,
            [this](int aRow, int aColumn) { CellChanged(aRow, aColumn); });
    lcMain->addWidget(grdPositions, 1);
    FFormProjectData->Init();
}

TfrmEingabeProjekt::~TfrmEingabeProjekt() = default;

bool TfrmEingabeProjekt::event(QEvent* aEvent) {
    // The window's Ctrl+P (the print menu) would make the key ambiguous here: the page takes it
    // before any shortcut is looked for, and its key press opens the project data.
    if (aEvent->type() == QEvent::ShortcutOverride || aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        // Compared with the action's shortcut rather than a fixed key, so a different shortcut set
        // in the constructor is picked up here. Accepting the override makes Qt deliver the key as
        // an ordinary press, and that second event triggers the action.
        if (QKeySequence(key->keyCombination()) == actShowProjectData->shortcut()) {
            key->accept();
            if (aEvent->type() == QEvent::KeyPress) actShowProjectData->trigger();
            return true;
        }
    }
    return TfrmPZWCustomEingabe::event(aEvent);
}

// The tags are the case values of ActButtonExecute. A new action needs an entry here and a case
// there, or triggering it has no effect.
void TfrmEingabeProjekt::InitTags() {
    SetTag(actShowProjectData, kProjektdaten);
    SetTag(actAddPosition, kPositionAdded);
    SetTag(actDuplicatePosition, kPositionDuplicated);
    SetTag(actDeletePosition, kPositionDeleted);
    SetTag(actRenamePosition, kPositionUmbenennen);
    SetTag(actChangeQuantity, kAnzahlAendern);
}

void TfrmEingabeProjekt::Init() {
    TfrmPZWCustomEingabe::Init();
    FillGrid();
}

void TfrmEingabeProjekt::InitEditoren() {
    HookControlHandlers(this);
}

void TfrmEingabeProjekt::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = projekttext;
    grdPositions->setHorizontalHeaderLabels(
        {QString(), ResText(t::kSpalteName), ResText(t::kSpalteAnzahl), QString()});
    const std::pair<QAction*, int> captions[] = {
        {actShowProjectData, t::kProjektdaten},          {actAddPosition, t::kPositionNeu},
        {actDuplicatePosition, t::kPositionDuplizieren}, {actDeletePosition, t::kPositionLoeschen},
        {actRenamePosition, t::kPositionUmbenennen},     {actChangeQuantity, t::kAnzahlAendern}};
    for (const auto& [a, id] : captions) {
        a->setText(ResText(id));
        if (a != actRenamePosition && a != actChangeQuantity) a->setToolTip(ResText(id));
    }
    FillGrid();
    // Has to follow the loop above: setting the text of the project data action also resets both
    // title buttons to that text.
    UpdateProjectButtons();
    FFormProjectData->LoadResourceStrings();
}

void TfrmEingabeProjekt::UpdateProjectButtons() {
    const TProject& project = fDataModule.Project();
    btnShowProjectDataProject->setText(project.FBauvorhaben.empty()
                                           ? ResText(projekttext::kKeinBauvorhaben)
                                           : QString::fromStdString(project.FBauvorhaben));
    btnShowProjectDataMember->setText(project.FBauteil.empty() ? ResText(projekttext::kKeinBauteil)
                                                               : QString::fromStdString(project.FBauteil));
}

// Yields null for a row that does not exist or has not been filled. The pointer is stored as
// void*, so it must go in as exactly TPZWPosition* to come out correctly. The row does not own the
// position; rows have to go before their position is deleted.
TPZWPosition* TfrmEingabeProjekt::PositionOfRow(int aRow) const {
    const QTableWidgetItem* item = grdPositions->item(aRow, gcPositionObject);
    return item ? static_cast<TPZWPosition*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TfrmEingabeProjekt::FillRow(int aRow, TPZWPosition* aPosition) {
    // Restores the earlier value instead of clearing the flag, because FillGrid calls this inside
    // its own fill. Clearing it after the first row would make the cells of the second look like
    // user edits.
    const bool filling = fFilling;
    fFilling = true;
    auto* icon = new QTableWidgetItem(CodeIcon(IconOf(aPosition->Bemessungsvorschrift())), QString());
    icon->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    grdPositions->setItem(aRow, gcPositionIcon, icon);
    auto* name = new QTableWidgetItem(QString::fromStdString(aPosition->FNumber));
    name->setFlags(name->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    grdPositions->setItem(aRow, gcPositionName, name);
    auto* quantity = new QTableWidgetItem;
    // Stored as a number in the edit role, so the delegate can add the unit for display and the
    // editor works on an integer.
    quantity->setData(Qt::EditRole, aPosition->FAnzahl);
    quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdPositions->setItem(aRow, gcPositionQuantity, quantity);
    auto* object = new QTableWidgetItem;
    object->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(aPosition)));
    grdPositions->setItem(aRow, gcPositionObject, object);
    fFilling = filling;
}

// Dropping all rows first discards every stored pointer before new ones are written. The selection
// follows after fFilling is cleared, so FocusedRowChanged runs and records the row; the position
// is already the current one, so no notices are queued.
void TfrmEingabeProjekt::FillGrid() {
    fFilling = true;
    const TPZWPositions& positions = *fDataModule.Project().FPositions;
    grdPositions->setRowCount(0);
    grdPositions->setRowCount(static_cast<int>(positions.Count()));
    for (std::size_t i = 0; i < positions.Count(); ++i) FillRow(static_cast<int>(i), positions[i]);
    fFilling = false;
    SelectPosition(fDataModule.GetCurrentPosition());
}

// Looks the position up by its pointer, not by name. If no row holds it, selection and focus stay
// as they are. Outside a fill, moving the current cell to another row also changes the current
// position through FocusedRowChanged, which the callers rely on.
void TfrmEingabeProjekt::SelectPosition(const TPZWPosition* aPosition) {
    for (int row = 0; row < grdPositions->rowCount(); ++row) {
        if (PositionOfRow(row) != aPosition) continue;
        grdPositions->clearSelection();
        grdPositions->setCurrentCell(row, gcPositionName);
        grdPositions->selectRow(row);
        return;
    }
}

// Empties the table without touching the project. The flag keeps the disappearing rows from being
// taken as a change of focus.
void TfrmEingabeProjekt::ClearData() {
    fFilling = true;
    grdPositions->setRowCount(0);
    fFilling = false;
}

void TfrmEingabeProjekt::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                          Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    // Read before the group is overwritten. The drawing is thus reset on the first click into this
    // page only, and further clicks leave the view the user has chosen.
    const bool otherGroup = fDataModule.ActiveNavBarGroup != TNavBarGroupType::Projektverwaltung;
    fDataModule.ActiveNavBarGroup = TNavBarGroupType::Projektverwaltung;
    if (otherGroup) ResetDrawingUnlessCalculated();
}

void TfrmEingabeProjekt::BarButtonClick(QObject* /*aSender*/) {
    ResetDrawingUnlessCalculated();
}

// Shows the plan view for a position without results. A calculated position keeps its present
// view, and without a current position nothing happens.
void TfrmEingabeProjekt::ResetDrawingUnlessCalculated() {
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    if (position && !position->IsBerechnet()) ShowPageView(fGraphic, gdStuetze, ga2D_Draufsicht);
}

void TfrmEingabeProjekt::SetDisabled(bool aDisable) {
    setEnabled(!aDisable);
    grdPositions->setEnabled(!aDisable);
    // An action does not follow the enabled state of the widgets it was added to, so these are
    // switched separately.
    for (QAction* a : {actAddPosition, actDuplicatePosition, actDeletePosition}) a->setEnabled(!aDisable);
}

// Makes the position of the focused row current. Moving between cells of one row ends up here too,
// but since the position is the same no notices are queued. A row of -1 means the table has no
// current cell.
void TfrmEingabeProjekt::FocusedRowChanged(int aRow) {
    if (fFilling || aRow < 0) return;
    FRow = aRow;
    TPZWPosition* position = PositionOfRow(aRow);
    if (position && position != fDataModule.GetCurrentPosition()) {
        fDataModule.SetCurrentPosition(position);
        // Queued after the current position has been switched, so the handlers of both notices
        // find the new one.
        fDataModule.QueueNotifyChange(item::kInitEditoren, true);
        fDataModule.QueueNotifyChange(item::kCurrentPositionChanged, true);
    }
}

// Takes an edited cell over into the position. Both columns are announced with the same item.
void TfrmEingabeProjekt::CellChanged(int aRow, int aColumn) {
    if (fFilling) return;
    TPZWPosition* position = PositionOfRow(aRow);
    if (!position) return;
    const QTableWidgetItem* item = grdPositions->item(aRow, aColumn);
    if (aColumn == gcPositionName) position->FNumber = item->text().toStdString();
    if (aColumn == gcPositionQuantity) {
        position->FAnzahl = item->data(Qt::EditRole).toInt();
        // Rewrites the row from the stored value. This replaces the cell's item, so the item
        // pointer above must not be used after this call.
        FillRow(aRow, position);
    }
    fDataModule.ProjectChanged(item::kPositionNameEdited);
}

void TfrmEingabeProjekt::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
        case 2:
        case 3:
            FillGrid();
            break;
        case item::kInitEditoren:
            InitEditoren();
            break;
        case item::kDesignCodeChanged:
            // Only the current position's row is refilled, because its icon depends on the design
            // code; the other rows keep theirs.
            for (int row = 0; row < grdPositions->rowCount(); ++row)
                if (PositionOfRow(row) == fDataModule.GetCurrentPosition()) FillRow(row, PositionOfRow(row));
            break;
        default:
            break;
    }
    // The dialog gets each item, including those this page ignores, since it refreshes its own
    // texts on kInitEditoren.
    FFormProjectData->NotifyChange(aLastChangedItem);
}

void TfrmEingabeProjekt::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    // The delete command is off while a single position is left. Selecting several rows can still
    // remove them all, a case DeletePositions handles itself.
    actDeletePosition->setEnabled(fDataModule.Project().FPositions->Count() > 1);
    UpdateProjectButtons();
    // The table's height has to be settled before the parent is fitted to the content.
    FitGridToRows();
    FitParentToContent();
    FFormProjectData->UpdateVisibilities();
}

void TfrmEingabeProjekt::FitGridToRows() {
    // The room of the list (200 pixels at 96 dpi) taken in whole rows below the header; the
    // height is fixed, so that nothing the other pages show or hide moves the fields below.
    const int room = kPositionListHeight * logicalDpiY() / 96;
    const int row = grdPositions->verticalHeader()->defaultSectionSize();
    const int header = grdPositions->horizontalHeader()->sizeHint().height();
    const int frame = 2 * grdPositions->frameWidth();
    // With 200 pixels of room, a header of 24, a frame of 2 and rows of 20, 174 pixels remain,
    // which gives 8 whole rows and a height of 186. The inner maximum prevents a division by zero,
    // the outer one keeps at least one row visible.
    const int rows = std::max(1, (room - header - frame) / std::max(1, row));
    grdPositions->setFixedHeight(header + frame + rows * row);
}

void TfrmEingabeProjekt::ActButtonExecute(QObject* aSender) {
    switch (Tag(aSender)) {
        case kProjektdaten:
            ShowProjectData();
            break;
        case kPositionAdded:
            AddPosition();
            break;
        case kPositionDuplicated:
            DuplicatePosition();
            break;
        case kPositionDeleted:
            DeletePositions();
            break;
        case kPositionUmbenennen:
        case kAnzahlAendern:
            if (grdPositions->currentRow() >= 0) {
                const int column = Tag(aSender) == kPositionUmbenennen ? gcPositionName : gcPositionQuantity;
                // The cell is made current before its editor opens, so that Return afterwards
                // steps on from this cell. editItem opens the editor regardless of the edit
                // triggers set on the table.
                grdPositions->setCurrentCell(grdPositions->currentRow(), column);
                grdPositions->editItem(grdPositions->item(grdPositions->currentRow(), column));
            }
            break;
        default:
            break;
    }
}

// Lets the user name and place a new position. It also runs when the last position has been
// deleted; there is then no current position, and the design code falls back to bvEC2.
void TfrmEingabeProjekt::AddPosition() {
    TProject& project = fDataModule.Project();
    TPZWPositions& positions = *project.FPositions;
    TfrmAddPosition dialog(fDataModule);
    dialog.SetPositionName(ProposedName(ResString(projekttext::kPositionsname), positions.Count()));
    dialog.Init();
    // Points to the dialog on the stack, so it is valid only during the modal call and cleared
    // straight after it.
    fAddPosition = &dialog;
    const int result = dialog.ShowModal();
    fAddPosition = nullptr;
    if (result == mrOk) {
        const TPZWPosition* current = fDataModule.GetCurrentPosition();
        const TBemessungsvorschriftPZW code = current ? current->Bemessungsvorschrift() : bvEC2;
        const int reference = positions.IndexOf(dialog.Position());
        // A reference position that is not in the list gives -1, and the new position is then
        // appended at the end.
        const std::size_t index = reference < 0 ? positions.Count()
                                                : InsertIndex(static_cast<std::size_t>(reference),
                                                              dialog.Direction(), positions.Count());
        TPZWPosition* position = positions.NewPosition(code, index);
        position->FNumber = dialog.PositionName();
        // The new row has to exist before SelectPosition can find it. The stored settings are
        // loaded in between, because selecting the row makes the position current and queues the
        // notices for the other handlers.
        FillGrid();
        fDataModule.LoadFromRegistryEinstellungen(*position);
        SelectPosition(position);
    }
    fDataModule.ProjectChanged(kPositionAdded);
}

// Copies the position of the focused row under a new name. Nothing is created until the dialog is
// confirmed, so cancelling leaves project and table as they were.
void TfrmEingabeProjekt::DuplicatePosition() {
    TPZWPositions& positions = *fDataModule.Project().FPositions;
    TPZWPosition* source = PositionOfRow(grdPositions->currentRow());
    const TPZWPosition* current = fDataModule.GetCurrentPosition();
    if (!source || !current) return;
    TfrmAddPosition dialog(fDataModule);
    dialog.SetPositionName(ResString(projekttext::kKopieVon) + ' ' + current->FNumber);
    dialog.Init();
    fAddPosition = &dialog;
    const int result = dialog.ShowModal();
    fAddPosition = nullptr;
    if (result != mrOk) return;
    const int reference = positions.IndexOf(dialog.Position());
    const std::size_t index = reference < 0 ? positions.Count()
                                            : InsertIndex(static_cast<std::size_t>(reference),
                                                          dialog.Direction(), positions.Count());
    TPZWPosition* position = positions.NewPosition(current->Bemessungsvorschrift(), index);
    position->Assign(*source);
    // Set after Assign, so that a name copied from the source cannot replace the one entered in
    // the dialog.
    position->FNumber = dialog.PositionName();
    FillGrid();
    SelectPosition(position);
    fDataModule.ProjectChanged(kPositionDuplicated);
}

void TfrmEingabeProjekt::DeletePositions() {
    QList<int> rows;
    for (const QModelIndex& index : grdPositions->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.isEmpty()) return;
    // The selection does not come in row order; sorted, the names appear in the question as they
    // stand in the list.
    std::sort(rows.begin(), rows.end());
    TProject& project = fDataModule.Project();
    std::vector<TPZWPosition*> doomed;
    std::vector<std::string> names;
    for (int row : rows) {
        // The pointers are collected while the rows still exist, as the rows are the only link
        // from a selection to its positions.
        doomed.push_back(PositionOfRow(row));
        if (doomed.back()) names.push_back(doomed.back()->FNumber);
    }
    const std::string question = DeleteQuestion(ResString(projekttext::kLoeschenFrageEine),
                                                ResString(projekttext::kLoeschenFrageMehrere),
                                                ResString(projekttext::kPositionsname), names);
    if (!PagePrompts().AskYesNo(this, QString::fromStdString(question))) return;
    // Without the flag, each removed row could move the focus to another one and make a position
    // current that is about to be deleted.
    fFilling = true;
    // Removed from the bottom up, since a removal shifts the rows below it. With rows 1 and 3
    // selected, taking out row 1 first would turn row 3 into row 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) grdPositions->removeRow(row);
    // The positions go after their rows, so no row is left pointing to a deleted position.
    for (TPZWPosition* position : doomed) project.DeletePosition(position);
    fFilling = false;
    // the row that keeps the focus makes its position current
    const int focused = std::min(grdPositions->currentRow(), grdPositions->rowCount() - 1);
    if (focused >= 0) {
        fDataModule.SetCurrentPosition(PositionOfRow(focused));
        fDataModule.QueueNotifyChange(item::kInitEditoren, true);
        fDataModule.QueueNotifyChange(item::kCurrentPositionChanged, true);
    }
    if (project.FPositions->Count() == 0) {
        // Cleared before AddPosition, which reads the current position for its design code and
        // would otherwise find one that has been deleted.
        fDataModule.SetCurrentPosition(nullptr);
        AddPosition();
        // the project keeps one position even when the user cancels the new one
        if (project.FPositions->Count() == 0) {
            TPZWPosition* position = project.FPositions->NewPosition(bvEC2);
            position->FNumber = ProposedName(ResString(projekttext::kPositionsname), 0);
            fDataModule.LoadFromRegistryEinstellungen(*position);
            FillGrid();
        }
        // Reached with at least one position, whether the user confirmed the dialog or the default
        // was created. The first entry becomes current and the drawing is rebuilt for it.
        fDataModule.SetCurrentPosition(project.FPositions->operator[](0));
        fDataModule.QueueNotifyChange(item::kInitEditoren, true);
        fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    }
    SelectPosition(fDataModule.GetCurrentPosition());
    fDataModule.ProjectChanged(kPositionDeleted);
}

// Carries a drop over into the project's list and rebuilds the table from it. The pointer is
// fetched before the refill, which discards the old rows, and then serves to find the moved
// position at its new place and make it current.
void TfrmEingabeProjekt::MoveRow(int aFrom, int aTo) {
    TPZWPositions& positions = *fDataModule.Project().FPositions;
    TPZWPosition* moved = PositionOfRow(aFrom);
    if (!moved || aTo < 0 || static_cast<std::size_t>(aTo) >= positions.Count()) return;
    positions.Move(static_cast<std::size_t>(positions.IndexOf(moved)), static_cast<std::size_t>(aTo));
    FillGrid();
    SelectPosition(moved);
    fDataModule.ProjectChanged(item::kPositionsReordered);
}

void TfrmEingabeProjekt::ShowProjectData() {
    // A second request while the dialog is open is ignored; initialising it again could overwrite
    // what is being typed.
    if (FFormProjectData->isVisible()) return;
    FFormProjectData->Init();
    FFormProjectData->ShowModal();
    // The dialog writes to the project itself on OK, so its result is not evaluated here. The
    // title buttons are refreshed in either case.
    UpdateProjectButtons();
}

}  // namespace pzw
