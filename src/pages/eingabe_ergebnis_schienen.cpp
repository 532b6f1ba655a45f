/*
 * Shows the rail strings of the current result in a grid and lets the user add, delete, space out
 * and edit them by hand. The rows hold plain pointers into the result's string lists, so whatever
 * changes which strings exist has to fill the grid anew before a row is read again. Button and
 * menu commands meet in ActButtonExecute, which picks the operation by tag; a typed value passes
 * from the cell delegate through the model to CellValueChanged, which limits it, moves the string
 * and writes the accepted value back. While the code itself fills cells, fFilling is set so that
 * the grid's signals are not taken for user input. Redraws are queued at the data module, and
 * highlighting goes out through a callback.
 */
#include "pages/eingabe_ergebnis_schienen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "data/dm_pzw.h"
#include "design/position_verlegebereiche.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "design/verlegeabschnitt_wand.h"
#include "pages/editor_note.h"
#include "pages/editor_widgets.h"
#include "pages/ergebnis_rules.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "persist/persist_exceptions.h"
#include "platform/language_texts.h"
#include "units/checked_int.h"
#include "units/format_settings.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Takes F2 (no modifier) from the window's shortcuts while the grid has the focus, so that the
// grid's edit key reaches it.
class TGridEditKeyFilter final : public QObject {
  public:
    explicit TGridEditKeyFilter(QObject* aParent) : QObject(aParent) {}
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes Qt
    // deliver F2 as an ordinary key press to the grid, where it opens the editor. F2 with a
    // modifier and other events take the normal path.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(aEvent);
            if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(aWatched, aEvent);
    }
};

}  // namespace

namespace {

using namespace ergebnispage;

// The line and the arc section of the half-orthogonal layout that hold a string.
struct TSections {
    // Either member may be null, and both are set when a string lies where a line and an arc
    // section overlap; GridEditing then lets the arc decide.
    std::unique_ptr<TVerlegeabschnittHalfOrthogonalLine> Line;
    std::unique_ptr<TVerlegeabschnittHalfOrthogonalArc> Arc;
};

// Builds the layout sections around the column's design perimeter and keeps the first line and the
// first arc that contain the string, judged by its angle and its centre. Without a column or a
// section list for the design code both results stay null, which GridEditing reads as not editable
// and CellValueChanged as no limits.
TSections SectionsOf(const TPZWPosition& aPosition, const TSchienenstrang& aStrang) {
    TSections sections;
    if (!aPosition.FStuetze) return sections;
    auto list = TCustomVerlegeabschnittHalfOrthogonalList::Make(
        aPosition.Bemessungsvorschrift(), TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
    if (!list) return sections;
    list->InitializeRundschnitt(aPosition.FStuetze->Nachweisschnitt(), *aPosition.FStuetze,
                                aPosition.IsStahlpilzVorhanden(), aPosition.FStahlpilz.get(), true);
    for (const auto& section : list->FObjects) {
        if (!section->IsStrangInBereich(aStrang.FAngle, aStrang.FM)) continue;
        if (const auto* line = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(section.get());
            line && !sections.Line) {
            // The section is copied because the list that owns it ends with this function.
            sections.Line = std::make_unique<TVerlegeabschnittHalfOrthogonalLine>();
            sections.Line->Assign(line);
        } else if (const auto* arc = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(section.get());
                   arc && !sections.Arc) {
            sections.Arc = std::make_unique<TVerlegeabschnittHalfOrthogonalArc>();
            sections.Arc->Assign(arc);
        }
    }
    return sections;
}

// The catalogue entry of the first standard rail's first anchor. Relay and ChangeWallStrings lay
// their strings with this one product. Null without a standard rail, an anchor or a catalogue, and
// also when the stored anchor id is not a readable GUID; both callers then return before they
// change a string.
const catalogue::TAnchorEUDB* FirstProduct(const TCustomResultEU& aResult) {
    const TSchienenstrang* first = aResult.Stranglist()->FirstStandardschiene();
    const ICatalogueAccess* catalogue = GetCatalogueAccess();
    if (!first || !first->First() || !catalogue) return nullptr;
    try {
        return catalogue->GetAnchorEUByGUID(StringToGUID(first->First()->FAnkertyp));
    } catch (const EConvertError&) {
        return nullptr;
    }
}

// Whether a strip of the shear-zone layout of a long column (around the design perimeter, no
// steel head) holds the string: such strings keep their angle.
bool InColumnStrip(const TPZWPosition& aPosition, const TSchienenstrang& aStrang) {
    if (!aPosition.FStuetze) return false;
    auto list = TVerlegeabschnittlistEC2Stuetze::Make(aPosition.Bemessungsvorschrift());
    list->InitializeRundschnitt(aPosition.FStuetze->Nachweisschnitt(), *aPosition.FStuetze, nullptr, false);
    for (const auto& strip : list->FObjects)
        if (strip->IsStrangInBereich(aStrang.FAngle, aStrang.FM)) return true;
    return false;
}

// Walls along one side and strip footings keep their strings per wall side.
bool KeepsWallStrings(const TPZWPosition& aPosition) {
    return (aPosition.FBeton && aPosition.FBeton->FBauteilposition == btStreifenFundament) ||
           (aPosition.FStuetze && aPosition.FStuetze->FTyp == stWandEinseitig);
}

// The x value of the grid: the start of the string's first anchor added to the x of its reference
// point FM, or FM.x alone while the string has no anchors. CellValueChanged compares typed values
// with this same number.
double ShownX(const TSchienenstrang& aStrang) {
    return aStrang.First() ? aStrang.First()->GetXStart() + aStrang.FM.x : aStrang.FM.x;
}

double ShownY(const TSchienenstrang& aStrang) {
    return aStrang.First() ? aStrang.First()->GetYStart() + aStrang.FM.y : aStrang.FM.y;
}

// Equality with a tolerance that grows with the numbers but does not fall below 1e-12. At 360 the
// permitted difference is 3.6e-10; near 0 it stays 1e-12, so that a comparison with 0 still works.
bool SameNumber(double a, double b) {
    return std::abs(a - b) <= 1e-12 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

// The editor of the x, y and angle cells: number text in the program's format, the unit in the
// display; an empty text and "-" count as 0, the angle stays within 0 to 360.
class TSchienenDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A value that is not a number is shown as it stands. Angles have one decimal, lengths the
    // decimals and the unit currently set for lengths, so a changed unit setting shows at the next
    // repaint.
    QString displayText(const QVariant& aValue, const QLocale&) const override {
        bool ok = false;
        const double value = aValue.toDouble(&ok);
        if (!ok) return aValue.toString();
        return QString::fromStdString(Number(value, fAngle ? 1 : TLengthValue::GetDecimalPlaces())) +
               (fAngle ? QStringLiteral(" °")
                       : QStringLiteral(" ") + QString::fromStdString(TLengthValue::GetUnitSuffix()));
    }
    // A plain line edit replaces the spin box Qt would make for a double. setEditorData and
    // setModelData cast to QLineEdit without a check and rely on this.
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return new QLineEdit(aParent);
    }
    // The editor shows the number without digit groups: the text read back is the one shown.
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override {
        static_cast<QLineEdit*>(aEditor)->setText(QString::fromStdString(
            numtext::Fixed(aIndex.data(Qt::EditRole).toDouble(),
                           fAngle ? 1 : TLengthValue::GetDecimalPlaces(), FormatSettings())));
    }
    // The old cell value goes into the reading together with the typed text and the range 0 to
    // 360. Writing the result to the model raises cellChanged, and through it CellValueChanged
    // runs before this method goes on; the note below reports on the reading of the text, not on
    // the limits of a layout section.
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel,
                      const QModelIndex& aIndex) const override {
        const QString typed = static_cast<QLineEdit*>(aEditor)->text();
        const TTypedValue read =
            ReadCellText(typed.toStdString(), fAngle, 0, 360, aIndex.data(Qt::EditRole).toDouble());
        aModel->setData(aIndex, read.Value, Qt::EditRole);
        const TNumberFormat format = fAngle ? MakeNumberFormat(1, 0, 360, "\u00B0", true, true)
                                            : MakeNumberFormat(TLengthValue::GetDecimalPlaces(), 0, 0,
                                                               TLengthValue::GetUnitSuffix(), false, false);
        ShowEditorNote(aEditor, TypedValueNote(aModel->headerData(aIndex.column(), Qt::Horizontal).toString(),
                                               typed, read, format));
    }
    // Chooses between angle and length format. It is set once per delegate, which is why each of
    // the three columns has a delegate of its own.
    void SetAngle(bool aAngle) { fAngle = aAngle; }

  private:
    static std::string Number(double aValue, int aDecimals) {
        return numtext::Grouped(aValue, aDecimals, FormatSettings());
    }
    bool fAngle = false;
};

// The button takes its icon from the parent's style, so the parent must not be null. The text
// beside the icon is still empty here and comes with LoadResourceStrings.
QToolButton* ToolButton(const char* aName, QStyle::StandardPixmap aIcon, QWidget* aParent) {
    auto* button = new QToolButton(aParent);
    button->setObjectName(QString::fromLatin1(aName));
    button->setIcon(aParent->style()->standardIcon(aIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Builds the bar, the grid and the pop-up menu and connects them. Captions and tags are not set
// here: until InitTags has run, ActButtonExecute can't tell the commands apart.
TTfrmEingabeErgebnisSchienen::TTfrmEingabeErgebnisSchienen(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent), fDataModule(aDataModule) {
    setObjectName(QStringLiteral("TfrmEingabeErgebnisSchienen"));
    MakeWhite(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    btnAdd = ToolButton("btnAddSchiene", QStyle::SP_FileDialogNewFolder, this);
    btnDelete = ToolButton("btnDeleteSchiene", QStyle::SP_TrashIcon, this);
    btnAuto = ToolButton("btnAutoAnordnung", QStyle::SP_BrowserReload, this);
    btnAuto->setCheckable(true);
    btnEqual = ToolButton("btnGleicheAnordnung", QStyle::SP_ArrowRight, this);
    bar->addWidget(btnAdd);
    bar->addWidget(btnDelete);
    bar->addSpacing(8);
    bar->addWidget(btnAuto);
    bar->addWidget(btnEqual);
    bar->addStretch(1);
    layout->addLayout(bar);

    grdSchienen = new QTableWidget(0, 6, this);
    grdSchienen->setObjectName(QStringLiteral("grdSchienen"));
    grdSchienen->verticalHeader()->hide();
    grdSchienen->setShowGrid(false);
    grdSchienen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSchienen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSchienen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // F2 in the grid edits the cell, as in every grid of the program; it is the short report's key
    // only elsewhere.
    grdSchienen->installEventFilter(new TGridEditKeyFilter(grdSchienen));
    // The hidden column carries the pointer to the row's string. Because it is a cell of the row,
    // it moves along when the grid is sorted.
    grdSchienen->setColumnHidden(gcSchienenObject, true);
    grdSchienen->setColumnWidth(gcSchienenIcon, 25);
    grdSchienen->horizontalHeader()->setSectionsMovable(false);
    grdSchienen->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Row height of 20 pixels at 96 dpi, scaled to the screen: at 144 dpi it is 20 * 144 / 96 =
    // 30.
    grdSchienen->verticalHeader()->setDefaultSectionSize(20 * logicalDpiY() / 96);
    grdSchienen->setStyleSheet(
        QStringLiteral("QTableWidget { background: white; selection-background-color: silver;"
                       " selection-color: black; }"
                       "QHeaderView::section { font-weight: bold; }"));
    for (int column : {gcSchienenX, gcSchienenY, gcSchienenAngle}) {
        // The grid doesn't take ownership of a column delegate; the parent given here is what
        // deletes it.
        auto* delegate = new TSchienenDelegate(grdSchienen);
        delegate->SetAngle(column == gcSchienenAngle);
        grdSchienen->setItemDelegateForColumn(column, delegate);
    }
    layout->addWidget(grdSchienen, 1);

    bpmSchienen = new QMenu(this);
    bpmSchienen->setObjectName(QStringLiteral("bpmSchienen"));
    actAddSchiene = bpmSchienen->addAction(btnAdd->icon(), QString());
    bpmSchienen->addSeparator();
    actDeleteSchiene = bpmSchienen->addAction(btnDelete->icon(), QString());
    grdSchienen->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in coordinates of the viewport, not of the whole table with its header,
    // so the viewport has to convert it.
    connect(grdSchienen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { bpmSchienen->popup(grdSchienen->viewport()->mapToGlobal(aAt)); });

    // A bar button runs its command, then shows the result plan, drawn once with the change the
    // command announced.
    for (QToolButton* button : {btnAdd, btnDelete, btnAuto, btnEqual})
        connect(button, &QToolButton::clicked, this, [this, button] {
            ActButtonExecute(button);
            // the redraw the command's change posted fits the zoom too
            ShowPageView(fGraphic, gdResult, ga2D_Draufsicht, true, OnResetGrafik);
        });
    // The menu entries run the same commands as the buttons but leave the shown view as it is.
    for (QObject* sender : std::initializer_list<QObject*>{actAddSchiene, actDeleteSchiene})
        connect(static_cast<QAction*>(sender), &QAction::triggered, this,
                [this, sender] { ActButtonExecute(sender); });
    // Moving within a row only records the column. A new row changes what may be deleted, so the
    // buttons are updated before the string is highlighted. During filling the signal is ignored,
    // since the rows may be half built.
    connect(grdSchienen, &QTableWidget::currentCellChanged, this, [this](int aRow, int aColumn, int, int) {
        if (fFilling) return;
        FColumn = aColumn;
        if (aRow == FRow) return;
        FRow = aRow;
        UpdateVisibilities();
        Highlight(FocusedString());
    });
    // A string picked in the list is highlighted, also the focused one of a new list.
    connect(grdSchienen, &QTableWidget::cellPressed, this, [this](int aRow, int) {
        if (!fFilling) Highlight(StringOfRow(aRow));
    });
    // Takes up edits of the x, y and angle columns, whose numbers must follow one another for this
    // range test. Without the fFilling test each value written by SetRowValues would come back as
    // a user edit.
    connect(grdSchienen, &QTableWidget::cellChanged, this, [this](int aRow, int aColumn) {
        if (fFilling || aColumn < gcSchienenX || aColumn > gcSchienenAngle) return;
        CellValueChanged(aRow, aColumn, grdSchienen->item(aRow, aColumn)->data(Qt::EditRole).toDouble());
    });
}

TTfrmEingabeErgebnisSchienen::~TTfrmEingabeErgebnisSchienen() = default;

TPZWPosition* TTfrmEingabeErgebnisSchienen::Position() const {
    return fDataModule.GetCurrentPosition();
}

// Null without a position, a result list or a current result. Operations that lay strings anew
// call this again afterwards instead of relying on the earlier pointer.
TCustomResultEU* TTfrmEingabeErgebnisSchienen::Result() const {
    TPZWPosition* position = Position();
    return position && position->FResultList ? position->FResultList->CurrentResult() : nullptr;
}

void TTfrmEingabeErgebnisSchienen::Init() {
    TfrmPZWCustomEingabe::Init();
    InitTags();
}

// A button and its menu action carry the same tag, so ActButtonExecute treats them alike. Equal
// arrangement and the automatic switch exist only as buttons.
void TTfrmEingabeErgebnisSchienen::InitTags() {
    SetTag(btnAdd, kStrangHinzu);
    SetTag(actAddSchiene, kStrangHinzu);
    SetTag(btnDelete, kStrangEntfernt);
    SetTag(actDeleteSchiene, kStrangEntfernt);
    SetTag(btnAuto, kAutoAnordnung);
    SetTag(btnEqual, kGleicheAnordnung);
}

void TTfrmEingabeErgebnisSchienen::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    HookControlHandlers(this);
}

// The header labels follow the column order icon, number, x, y, angle, object. If a column
// constant changes, this list has to change with it.
void TTfrmEingabeErgebnisSchienen::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = schienentext;
    grdSchienen->setHorizontalHeaderLabels(
        {QString(), ResText(t::kNummer), ResText(t::kPosition) + QStringLiteral(" x"),
         ResText(t::kPosition) + QStringLiteral(" y"), ResText(t::kWinkel), QString()});
    btnAdd->setText(ResText(t::kHinzu));
    btnAdd->setToolTip(ResText(t::kHinzu));
    actAddSchiene->setText(ResText(t::kHinzu));
    btnDelete->setText(ResText(t::kEntfernen));
    btnDelete->setToolTip(ResText(t::kEntfernen));
    actDeleteSchiene->setText(ResText(t::kEntfernen));
    btnEqual->setText(ResText(t::kGleich));
    btnEqual->setToolTip(ResText(t::kGleich));
    btnAuto->setText(ResText(t::kAuto));
    btnAuto->setToolTip(ResText(t::kAuto));
}

// Reads the pointer from the hidden column; null for a row outside the grid, such as -1 when
// nothing is focused, or before the row's object cell exists. The grid does not own the string.
TSchienenstrang* TTfrmEingabeErgebnisSchienen::StringOfRow(int aRow) const {
    if (aRow < 0 || aRow >= grdSchienen->rowCount()) return nullptr;
    const QTableWidgetItem* item = grdSchienen->item(aRow, gcSchienenObject);
    return item ? static_cast<TSchienenstrang*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

TSchienenstrang* TTfrmEingabeErgebnisSchienen::FocusedString() const {
    return StringOfRow(grdSchienen->currentRow());
}

// Writes a string into its row and creates missing cells on the way. The row's object cell must be
// set beforehand, because GridEditing looks the string up through it. Callers set fFilling around
// the call.
void TTfrmEingabeErgebnisSchienen::SetRowValues(int aRow, const TSchienenstrang& aStrang) {
    const auto cell = [&](int aColumn) {
        QTableWidgetItem* item = grdSchienen->item(aRow, aColumn);
        if (!item) {
            item = new QTableWidgetItem;
            grdSchienen->setItem(aRow, aColumn, item);
        }
        return item;
    };
    // A string that failed its check gets a warning icon; a valid one gets an empty icon, which
    // also removes an earlier warning.
    cell(gcSchienenIcon)
        ->setIcon(aStrang.FValid ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxWarning));
    cell(gcSchienenIcon)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const TCustomResultEU* result = Result();
    // The number is the place in the main string list counted from 1. It stays 0 for a string of
    // another list, such as a column's shear strings.
    int number = 0;
    if (result)
        for (std::size_t i = 0; i < result->Stranglist()->Count(); ++i)
            if ((*result->Stranglist())[i] == &aStrang) number = static_cast<int>(i) + 1;
    QTableWidgetItem* id = cell(gcSchienenID);
    // Stored as an integer, not as text, so that sorting puts 2 before 10.
    id->setData(Qt::DisplayRole, number);
    id->setTextAlignment(Qt::AlignCenter);
    id->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell(gcSchienenX)->setData(Qt::EditRole, ShownX(aStrang));
    cell(gcSchienenY)->setData(Qt::EditRole, ShownY(aStrang));
    cell(gcSchienenAngle)->setData(Qt::EditRole, RowAngle(aStrang.FAngle));
    // Editability is worked out anew each time, because a moved string can come to lie in another
    // section with other free coordinates.
    for (int column : {gcSchienenX, gcSchienenY, gcSchienenAngle}) {
        cell(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (GridEditing(aRow, column)) flags |= Qt::ItemIsEditable;
        cell(column)->setFlags(flags);
    }
}

// Fills the grid from scratch out of the current result. It must follow each operation that adds,
// removes or re-lays strings, since the old rows would keep pointers to strings that may be gone.
// Without a result the grid ends up empty.
void TTfrmEingabeErgebnisSchienen::UpdateErgebnisSchienen() {
    fFilling = true;
    grdSchienen->setRowCount(0);
    std::vector<TSchienenstrang*> strings;
    if (TCustomResultEU* result = Result()) {
        for (std::size_t i = 0; i < result->Stranglist()->Count(); ++i)
            strings.push_back((*result->Stranglist())[i]);
        // For this column result the shear strings follow the main strings, so a row number can
        // exceed the count of the main list.
        if (auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(result);
            column && column->FStranglistQuerkraft)
            for (std::size_t i = 0; i < column->FStranglistQuerkraft->Count(); ++i)
                strings.push_back((*column->FStranglistQuerkraft)[i]);
    }
    grdSchienen->setRowCount(static_cast<int>(strings.size()));
    // The pointers of all rows go in first, because SetRowValues already asks for the row's string
    // when it sets the edit flags.
    for (std::size_t row = 0; row < strings.size(); ++row) {
        auto* object = new QTableWidgetItem;
        object->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(strings[row])));
        grdSchienen->setItem(static_cast<int>(row), gcSchienenObject, object);
    }
    for (std::size_t row = 0; row < strings.size(); ++row) {
        SetRowValues(static_cast<int>(row), *strings[row]);
        // the row number is its place in the grid
        grdSchienen->item(static_cast<int>(row), gcSchienenID)
            ->setData(Qt::DisplayRole, static_cast<int>(row) + 1);
    }
    FRow = -1;
    if (!strings.empty()) {
        // The first string is the focused one of a new list; the drawing highlights a string only
        // when it is picked (a project opened, a result shown: nobody chose one yet).
        grdSchienen->setCurrentCell(0, gcSchienenID);
        FRow = 0;
        FColumn = gcSchienenID;
    }
    fFilling = false;
    // Called after the new focus is in place, since whether deleting is possible depends on the
    // focused string.
    UpdateVisibilities();
    grdSchienen->resizeColumnsToContents();
    grdSchienen->setColumnWidth(gcSchienenIcon, 25);
}

// Drops the rows and with them their string pointers. FRow goes back to -1 so that the first row
// focused later counts as a change.
void TTfrmEingabeErgebnisSchienen::ClearGrid() {
    fFilling = true;
    grdSchienen->setRowCount(0);
    fFilling = false;
    FRow = -1;
}

// Rewrites the values but keeps the rows and their pointers, so it suits a changed order or
// changed values of the same strings, not a changed set of strings. Sorting by number then brings
// the rows into the order of the list.
void TTfrmEingabeErgebnisSchienen::RefreshGridValues() {
    fFilling = true;
    for (int row = 0; row < grdSchienen->rowCount(); ++row)
        if (const TSchienenstrang* strang = StringOfRow(row)) SetRowValues(row, *strang);
    grdSchienen->sortItems(gcSchienenID, Qt::AscendingOrder);
    fFilling = false;
}

// Only compares the pointer and never reads through it. Null or a string that is not in the grid
// leaves the selection as it is. Landing on another row raises currentCellChanged, which
// highlights the string in the drawing.
void TTfrmEingabeErgebnisSchienen::SelectString(const TSchienenstrang* aStrang) {
    if (!aStrang) return;
    for (int row = 0; row < grdSchienen->rowCount(); ++row)
        if (StringOfRow(row) == aStrang) {
            // The grid permits several selected rows, so the earlier selection is cleared to leave
            // just this one.
            grdSchienen->clearSelection();
            grdSchienen->setCurrentCell(row, gcSchienenID);
            grdSchienen->selectRow(row);
            return;
        }
}

// The callback may be unset. A null string is passed on too, as DeleteString does when no string
// is left.
void TTfrmEingabeErgebnisSchienen::Highlight(TSchienenstrang* aStrang) {
    if (OnHighlightSchienenstrang) OnHighlightSchienenstrang(aStrang);
}

// Decides which cell of a row the user may edit, by the rail arrangement. With the angular one it
// is the angle alone, and not for strings in a column's shear strip. With the half-orthogonal one
// an arc section frees the angle, while a line section frees only the coordinates along which the
// line extends.
bool TTfrmEingabeErgebnisSchienen::GridEditing(int aRow, int aColumn) const {
    const TPZWPosition* position = Position();
    const TSchienenstrang* strang = StringOfRow(aRow);
    if (!position || !strang || !position->FEinstellung) return false;
    switch (position->FEinstellung->FLeistenanordnung) {
        case leaAngular:
            return aColumn == gcSchienenAngle && !InColumnStrip(*position, *strang);
        case leaHalfOrthogonal: {
            const TSections sections = SectionsOf(*position, *strang);
            if (aColumn == gcSchienenAngle) return sections.Arc != nullptr;
            if (!sections.Line || sections.Arc) return false;
            // A line from (100, -200) to (100, 200) has equal x values: x stays locked and y can
            // be edited.
            if (aColumn == gcSchienenX) return !SameNumber(sections.Line->FP1.x, sections.Line->FP2.x);
            if (aColumn == gcSchienenY) return !SameNumber(sections.Line->FP1.y, sections.Line->FP2.y);
            return false;
        }
        default:
            return false;
    }
}

// Applies a typed value to the string. The value is first limited to the section that holds the
// string, then the string is moved only if it really differs, and at last the row is written
// again. A string without anchors is left alone.
void TTfrmEingabeErgebnisSchienen::CellValueChanged(int aRow, int aColumn, double aValue) {
    TPZWPosition* position = Position();
    TSchienenstrang* strang = StringOfRow(aRow);
    if (!position || !strang || !strang->First()) return;
    double value = aValue;
    const TSections sections = SectionsOf(*position, *strang);
    if (aColumn == gcSchienenX || aColumn == gcSchienenY) {
        const bool x = aColumn == gcSchienenX;
        if (sections.Line) {
            const double a = x ? sections.Line->FP1.x : sections.Line->FP1.y;
            const double b = x ? sections.Line->FP2.x : sections.Line->FP2.y;
            // Limits the value to the line's extent, whichever end is the larger: with ends at
            // -200 and 200 a typed 250 becomes 200.
            value = std::min(std::max(value, std::min(a, b)), std::max(a, b));
        }
        if (!SameNumber(value, x ? ShownX(*strang) : ShownY(*strang))) {
            TPoint3D centre = strang->FM;
            (x ? centre.x : centre.y) = value;
            SetSchienenstrang(*position, *strang, strang->FAngle, centre);
        }
    } else if (aColumn == gcSchienenAngle) {
        // Inside an arc section the angle is limited by the start and end angle of that arc;
        // elsewhere no section limits are handed over.
        value = sections.Arc
                    ? ClampStringAngle(value, true, sections.Arc->FStartAngle, sections.Arc->FEndangle)
                    : ClampStringAngle(value, false, 0, 0);
        // Compares with the angle rounded to the one decimal the editor shows. A string at 33.333
        // appears as 33.3; confirming it unchanged gives floor(333.33 + 0.5) / 10 = 33.3, so the
        // string keeps its exact angle.
        if (!SameNumber(value, std::floor(strang->FAngle * 10 + 0.5) / 10))
            SetSchienenstrang(*position, *strang, value);
    } else {
        return;
    }
    // The whole row is rewritten because the accepted value can differ from the typed one and
    // moving the string can change the other cells. The guard keeps these writes from calling this
    // method again.
    fFilling = true;
    SetRowValues(aRow, *strang);
    fFilling = false;
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    fDataModule.ProjectChanged(kZelleGeaendert);
    grdSchienen->resizeColumnsToContents();
}

// Common entry of the bar buttons and the menu actions. An unknown tag runs no command, but widths
// and button states are brought up to date in any case.
void TTfrmEingabeErgebnisSchienen::ActButtonExecute(QObject* aSender) {
    TfrmPZWCustomEingabe::ActButtonExecute(aSender);
    switch (Tag(aSender)) {
        case kStrangHinzu:
            AddString();
            break;
        case kStrangEntfernt:
            DeleteString();
            break;
        case kAutoAnordnung:
            // Only flips the mode and moves no string. It takes effect with the next add or
            // delete, which then lays all strings anew instead of changing a single one.
            FAutoAnordnung = !FAutoAnordnung;
            break;
        case kGleicheAnordnung:
            ArrangeEqually();
            break;
        default:
            break;
    }
    grdSchienen->resizeColumnsToContents();
    grdSchienen->setColumnWidth(gcSchienenIcon, 25);
    UpdateVisibilities();
}

// The first click into the page while another group is active makes the result group active and
// shows the result plan. Further clicks return at once, so they don't reset the view.
void TTfrmEingabeErgebnisSchienen::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                                    Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    if (fDataModule.ActiveNavBarGroup == TNavBarGroupType::Ergebnis) return;
    fDataModule.ActiveNavBarGroup = TNavBarGroupType::Ergebnis;
    ShowPageView(fGraphic, gdResult, ga2D_Draufsicht, true);
}

// Needs a focused string even where all strings are laid anew. Wall strings grow per side; the
// angular arrangement either re-lays one string more or copies the focused one; the
// half-orthogonal one copies. Other arrangements end here without a change.
void TTfrmEingabeErgebnisSchienen::AddString() {
    TPZWPosition* position = Position();
    TCustomResultEU* result = Result();
    TSchienenstrang* strang = FocusedString();
    if (!position || !result || !strang) return;
    if (KeepsWallStrings(*position)) {
        // the side's strings are laid anew: the focused one is gone
        ChangeWallStrings(+1);
        strang = nullptr;
    } else {
        switch (position->FEinstellung->FLeistenanordnung) {
            case leaAngular:
                if (FAutoAnordnung)
                    Relay(static_cast<int>(result->Stranglist()->Count()) + 1);
                else
                    DuplicateString(*strang);
                break;
            case leaHalfOrthogonal:
                DuplicateString(*strang);
                break;
            default:
                return;
        }
    }
    result = Result();
    // Sorting has to come before the grid is filled, because the row numbers are the places in the
    // list.
    result->Stranglist()->Sort();
    UpdateErgebnisSchienen();
    // A string that was laid anew is not found in the grid; the focus then stays on the first row,
    // which is highlighted below.
    SelectString(strang);
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    Highlight(FocusedString());
}

// Copies a string and shifts the copy so that the two don't lie on top of each other. Position,
// result and settings must exist; AddString has checked the first two.
void TTfrmEingabeErgebnisSchienen::DuplicateString(TSchienenstrang& aStrang) {
    TPZWPosition& position = *Position();
    TCustomResultEU& result = *Result();
    ReindexStraenge(position, true);
    TSchienenstrang* copy = result.Stranglist()->Duplicate(aStrang);
    if (position.FEinstellung->FLeistenanordnung == leaAngular) {
        // The copy is turned by 10 degrees, so a string at 30 is followed by one at 40.
        SetSchienenstrang(position, *copy, copy->FAngle + 10);
    } else {
        double a = RowAngle(copy->FAngle);
        // A full turn counts as 0, so that such a string takes the first branch below and not the
        // slanted one.
        if (SameNumber(a, 360)) a = 0;
        const TPoint3D m = copy->FM;
        const auto place = [&](double dx, double dy) {
            SetSchienenstrang(position, *copy, copy->FAngle, TPoint3D{m.x + dx, m.y + dy, m.z});
        };
        // A string along an axis keeps its angle, and the copy is moved by 50 at right angles,
        // turned 90 degrees counterclockwise from the string's direction: at 0 by +50 in y, at 90
        // by -50 in x, at 180 by -50 in y, at 270 by +50 in x. Any other angle is turned by 25
        // instead, for example 45 to 70.
        if (std::abs(a) < 1e-9)
            place(0, 50);
        else if (std::abs(a - 90) < 1e-9)
            place(-50, 0);
        else if (std::abs(a - 180) < 1e-9)
            place(0, -50);
        else if (std::abs(a - 270) < 1e-9)
            place(50, 0);
        else
            SetSchienenstrang(position, *copy, copy->FAngle + 25);
    }
    result.Stranglist()->Sort();
    fDataModule.QueueNotifyChange(kStrangHinzu, true);
}

// Takes one string out of the result; null stands for automatic mode, where the rest is laid anew
// with one string less. Does nothing without a standard rail. Position and result must exist. The
// grid still holds the removed string's pointer until the caller fills it again.
void TTfrmEingabeErgebnisSchienen::RemoveString(TSchienenstrang* aStrang) {
    TPZWPosition& position = *Position();
    TCustomResultEU& result = *Result();
    TCustomSchienenstrangList& list = *result.Stranglist();
    if (list.CountStandardSchienen() < 1) return;
    if (!aStrang) {
        // With a single string this asks for 0, which Relay refuses, so the last string stays.
        Relay(static_cast<int>(list.Count()) - 1);
        return;
    }
    ReindexStraenge(position, true);
    for (std::size_t i = 0; i < list.Count(); ++i)
        if (list[i] == aStrang) {
            list.FItems.erase(list.FItems.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    list.Sort();
}

void TTfrmEingabeErgebnisSchienen::DeleteString() {
    TPZWPosition* position = Position();
    TCustomResultEU* result = Result();
    // Automatic mode doesn't care which string is focused, since all of them are laid anew; null
    // tells RemoveString so.
    TSchienenstrang* strang = FAutoAnordnung ? nullptr : FocusedString();
    if (!position || !result || (!strang && !FAutoAnordnung)) return;
    if (KeepsWallStrings(*position)) {
        ChangeWallStrings(-1);
        UpdateErgebnisSchienen();
    } else if (position->FStuetze->FTyp != stWandZweiseitig) {
        RemoveString(strang);
        Result()->Stranglist()->Sort();
        UpdateErgebnisSchienen();
    }
    TCustomSchienenstrangList& list = *Result()->Stranglist();
    // After a deletion the last string takes the focus. With an empty list it is null: the
    // selection is left alone and the highlighting receives null.
    TSchienenstrang* last = list.Count() > 0 ? list[list.Count() - 1] : nullptr;
    SelectString(last);
    fDataModule.QueueNotifyChange(kStrangEntfernt, true);
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    Highlight(last);
}

// Lays the present number of strings anew, which replaces positions set by hand with an even
// layout. With an empty list Relay changes nothing, but the grid is still filled and the project
// still marked as changed.
void TTfrmEingabeErgebnisSchienen::ArrangeEqually() {
    TCustomResultEU* result = Result();
    if (!result) return;
    Relay(static_cast<int>(result->Stranglist()->Count()));
    Result()->Stranglist()->Sort();
    UpdateErgebnisSchienen();
    fDataModule.ProjectChanged(kGleicheAnordnungDone);
}

// Lays aCount strings anew around the perimeter for the angular arrangement, with the product and
// the anchor count of the present first rail. The checks come before VerlegeSchienen, so a missing
// part or a count below 1 leaves the result's strings as they were. Sorting the list and filling
// the grid are left to the callers.
void TTfrmEingabeErgebnisSchienen::Relay(int aCount) {
    TPZWPosition* position = Position();
    TCustomResultEU* result = Result();
    if (!position || !result || !position->FStuetze || !position->FBeton || aCount < 1) return;
    using TList = TCustomVerlegeabschnittAngularList;
    auto list = TList::Make(position->Bemessungsvorschrift(),
                            TList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
    if (!list) return;
    list->InitializeRundschnitt(position->FStuetze->Nachweisschnitt(), *position->FStuetze, aCount, true);
    // The list is sorted twice on purpose: by opening angle for sharing the strings out among the
    // sections, then by start angle for laying them in order around the column.
    list->Sort();
    list->CalcAnzahlProAbschnitt(aCount);
    const catalogue::TAnchorEUDB* product = FirstProduct(*result);
    if (!product) return;
    list->SetComparer(TList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
    list->Sort();
    // The anchor count has to be read before VerlegeSchienen is given the same string list to work
    // on.
    const TSchienenstrang* first = result->Stranglist()->FirstStandardschiene();
    const int anchors = first ? first->AnchorCount() : 0;
    list->VerlegeSchienen(*product, *result->Stranglist(), *position->FBeton, *position->FStuetze,
                          position->FStahlpilz.get(), *result,
                          position->FEinstellung->FAnkerLaengeRundungstype, result->FKurzeSchienenMoeglich,
                          result->FAnzahlLangeStraenge, result->FVerlegeart, position->Bemessungsvorschrift(),
                          anchors, position->FEinstellung->FAnkeranzahlC);
}

// Lays the strings of each wall side anew with one more or one less, then renews the check values
// of that side, so that spacing and steel resistance match the new number of strings.
void TTfrmEingabeErgebnisSchienen::ChangeWallStrings(int aDelta) {
    TPZWPosition* position = Position();
    // only a wall result of the approval code keeps its sides' check values
    auto* result = dynamic_cast<TResultEC2_Z90_9_901Wand*>(Result());
    const auto* beton = position ? dynamic_cast<const TBetonEU*>(position->FBeton.get()) : nullptr;
    const auto* bewehrung =
        position ? dynamic_cast<const TBewehrungEU*>(position->FBewehrung.get()) : nullptr;
    if (!result || !beton || !bewehrung || !position->FStuetze || !result->FItems) return;
    const catalogue::TAnchorEUDB* product = FirstProduct(*result);
    if (!product) return;
    const TCustomStuetze& stuetze = *position->FStuetze;
    const TSchienenstrang* first = result->Stranglist()->FirstStandardschiene();
    const int anchors = first ? first->AnchorCount() : 0;
    int k = static_cast<int>(result->Stranglist()->Count());
    // The list of a two-sided wall holds the strings of both sides, so half of it is the number
    // per side: 6 strings give k = 3, and adding makes 4 on each side.
    if (stuetze.FTyp == stWandZweiseitig) k /= 2;
    // One less than 1 gives 0, and an empty side also stays at 0, so the count can't become
    // negative.
    const int rails = aDelta > 0 ? k + 1 : (k < 2 ? 0 : k - 1);
    auto strips = TVerlegeabschnittlistEC2Wand::Make(position->Bemessungsvorschrift(),
                                                     TVerlegeabschnittlistEC2Ex::WandComparer());
    strips->InitializeRundschnitt(stuetze.Nachweisschnitt(), stuetze);
    for (const auto& strip : strips->FObjects)
        for (std::size_t i = 0; i < result->FItems->Count(); ++i) {
            TResultEC2_Z90_9_901Item& item = *(*result->FItems)[i];
            // A strip belongs to the result item with the same direction; other pairs are passed
            // over.
            if (item.FDirection != strip->FDirection) continue;
            // The counter starts from 0 so that the strip ends with exactly the wanted number,
            // whatever it held after its initialisation.
            strip->FAnzahlRails = 0;
            for (int r = 0; r < rails; ++r) strip->AddRail();
            // The spacing is cut to a whole number, not rounded: 149.8 becomes 149.
            item.Fsq = TruncToInt(TResultEC2_Z90_9_901Wand::CalcAbstandStraenge(stuetze.B(), item.Faq,
                                                                                stuetze.FRaender, rails));
            strip->VerlegeSchienen(*product, *result->Stranglist(), *beton, stuetze, *result,
                                   position->FEinstellung->FAnkerLaengeRundungstype, result->FVerlegeart,
                                   anchors, position->FEinstellung->FAnkeranzahlC);
            // Runs after the laying and takes the strip's own rail count, so the steel values
            // describe what was really laid.
            const TWallSteel steel = WallSteel(strip->AnzahlRails(), result->FApzw.GetValueIn(su_mm2),
                                               item.Fsl, product->fyk.GetValueIn(su_N_mm2), item.FThetaPZW,
                                               result->Fz, bewehrung->GammaMs());
            item.FAsPZW = steel.AsPZW;
            item.FVrdsy = steel.Vrdsy;
            item.FDeltaVrdsy = steel.DeltaVrdsy;
        }
}

// Shows and enables the commands the present arrangement and result permit. It runs after each
// command, row change and filling, as its answers depend on the focused string and the string
// count.
void TTfrmEingabeErgebnisSchienen::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    const TCustomResultEU* result = Result();
    if (position && position->FEinstellung) {
        if (position->FEinstellung->FLeistenanordnung == leaAngular) {
            // Both casts give null for a missing result, so the buttons then hide through the test
            // of result itself.
            const bool approval = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) ||
                                  dynamic_cast<const TResultEC2_Z90_9_901Wand*>(result);
            btnAuto->setVisible(result && !approval);
            btnEqual->setVisible(result && !approval);
        } else if (position->FEinstellung->FLeistenanordnung == leaHalfOrthogonal) {
            btnAuto->setVisible(false);
            btnEqual->setVisible(false);
            // The switch is hidden here, so its mode must end too; otherwise deleting would lay
            // all strings anew by angle with no visible way to turn that off.
            FAutoAnordnung = false;
        }
    }
    btnAuto->setChecked(FAutoAnordnung);
    // Deleting needs a focused string and more standard rails than the result's long strings: with
    // 8 long strings it is possible from 9 rails on and blocked at 8.
    const bool canDelete = FocusedString() && result &&
                           result->Stranglist()->CountStandardSchienen() > result->FAnzahlLangeStraenge;
    btnDelete->setEnabled(canDelete);
    actDeleteSchiene->setEnabled(canDelete);
}

// A click on a rail string in the drawing selects its row; clicks on other parts are left to the
// base class alone.
void TTfrmEingabeErgebnisSchienen::ConstructionClicked(const TClickedConstruction& aClicked) {
    TfrmPZWCustomEingabe::ConstructionClicked(aClicked);
    if (aClicked.SortOrder == sortorder::kSchienenstrang)
        SelectString(ClickedRailString(aClicked, Position()));
}

void TTfrmEingabeErgebnisSchienen::NotifyChange(int /*aLastChangedItem*/) {
    // The grid is told through the result page, whose rules answer for it (ShowChange).
}

// Carries out what the result page's rules decided. Values are refreshed in the existing rows, so
// the strings must still be the ones the grid was filled with; without a result nothing is
// refreshed.
void TTfrmEingabeErgebnisSchienen::ShowChange(const ergebnispage::TGridShow& aShow) {
    if (aShow.InitEditoren) InitEditoren();
    // The result page's rules put the strings in order and marked the result.
    if (aShow.RefreshValues && Result()) RefreshGridValues();
}

}  // namespace pzw
