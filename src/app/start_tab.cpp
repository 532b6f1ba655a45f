/*
 * Builds the tab's commands, menus and button groups once in the constructor, then refills the
 * menus from the current position on every InitEditors(). Fixed commands arrive in
 * ActButtonExecute() by their tag, while the menu entries filled at run time carry their own
 * connections. A handler that changes the input first moves the focus away, looks the position up
 * only then, changes it through the free functions of start_tab_rules, and last tells fData what
 * changed. The position may be null at any of these points. Texts are copied into entries and
 * captions, so a new language needs a rebuild, which LoadResStrings() does.
 */
#include "app/start_tab.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/icons.h"
#include "app/res_text.h"
#include "app/start_tab_rules.h"
#include "data/dm_pzw.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// A tag ties a command added in the constructor to its case in ActButtonExecute(), so both sides
// must use the same constant. Commands that only open a menu are added with 0, which ends in the
// default case.
enum TTag {
    tagCalculate = 6,
    tagShowSettings = 8,
    tagShowReleaseHistory = 12,
    tagRotate90 = 16,
    tagSaveCadAll = 17,
    tagSaveCadPosition = 18,
    tagSavePicture = 19,
    tagShowShearCapacity = 34,
    tagEdgeX = 1120,
    tagEdgeXNegative = 1121,
    tagEdgeY = 1122,
    tagEdgeYNegative = 1123,
    tagEdgeAll = 1124,
};

// Dynamic property that keeps an entry's enum value as an int. UpdateDesignCodeMenu() reads it
// back to find the entry of the current code.
constexpr const char* kEntryTag = "pzwTag";

// The name becomes the object name only; the visible title is set in LoadResStrings(). aOwner
// deletes the action.
QAction* GroupAction(QObject* aOwner, const char* aName) {
    auto* action = new QAction(aOwner);
    action->setObjectName(QString::fromLatin1(aName));
    return action;
}

// Falls back to lsDE_DE while no language resources are loaded; DesignCodeMenuOrder() then keeps
// its basic order.
TLanguageSelect CurrentLanguage() {
    const TGetResources* resources = LanguageResources();
    return resources ? resources->Languageselect() : lsDE_DE;
}

// US codes keep their results in a list of their own, so only the list that belongs to the
// position's current code is asked. CodeChangeLosesResults() differs: it looks at both.
bool HasUsableResult(const TPZWPosition& aPosition) {
    return aPosition.IsBemessungsvorschriftUS() ? aPosition.FResultListUS->IsResult()
                                                : aPosition.FResultList->IsResult();
}

// Menus are rebuilt while one of their entries may be running its command: the entries'
// commands run queued, after the menu is done with the entry.
void ClearMenu(QMenu* aMenu) {
    // FillGallery() makes each QActionGroup a child of the menu, and QMenu::clear() removes
    // actions but no groups. Without this line each refill would leave another empty group behind.
    qDeleteAll(aMenu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));
    aMenu->clear();
}

}  // namespace

// The order matters: commands first, then the menus hung on them, then BuildGroups(), which finds
// the actions by name. The four menus that depend on the position stay empty here until
// InitEditors() runs.
TfrmPZWStart::TfrmPZWStart(TdmPZW& aData, QWidget* aParent) : TfrmCustom(aParent), fData(aData) {
    setObjectName("frmPZWStart");
    TCommandList& c = fCommands;
    // F9 calculates (the key of the keyboard's road through the window, in the README).
    c.Add("actCalculate", tagCalculate, 20000633, 0, QKeySequence(Qt::Key_F9))
        ->setIcon(Picture(TPicture::Calculate));
    c.Add("actRotate90", tagRotate90, 400155)->setIcon(Picture(TPicture::Rotate90));
    // The edge commands pass 0 where others pass a text id. Their side is told by the picture and
    // by the labels BuildGroups() sets around the buttons.
    c.Add("actEdgeXNegative", tagEdgeXNegative, 0)->setIcon(Picture(TPicture::EdgeXNegative));
    c.Add("actEdgeX", tagEdgeX, 0)->setIcon(Picture(TPicture::EdgeX));
    c.Add("actEdgeY", tagEdgeY, 0)->setIcon(Picture(TPicture::EdgeY));
    c.Add("actEdgeYNegative", tagEdgeYNegative, 0)->setIcon(Picture(TPicture::EdgeYNegative));
    c.Add("actEdgeAll", tagEdgeAll, 0)->setIcon(Picture(TPicture::EdgeAll));
    c.Add("actShowSettings", tagShowSettings, 400177)->setIcon(Picture(TPicture::Settings));
    c.Add("actShowDocuments", 0, 20000632)->setIcon(Picture(TPicture::Documents));
    c.Add("actSaveCAD", 0, 20000634)->setIcon(Picture(TPicture::SaveCad));
    c.Add("actShowReleaseHistory", tagShowReleaseHistory, 20000606)
        ->setIcon(Picture(TPicture::ReleaseHistory));
    c.Add("actShowShearCapacity", tagShowShearCapacity, 400152)->setIcon(Picture(TPicture::ShearCapacity));
    c.Add("actColumnType", 0, 400087);
    c.Add("actSlabType", 0, 400091);
    c.Add("actDesignMethod", 0, 400203)->setIcon(Picture(TPicture::DesignCode));
    c.Add("actSaveCADPosition", tagSaveCadPosition, 20011593);
    c.Add("actSaveCADAllPosition", tagSaveCadAll, 20011594);
    c.Add("actSavePicture", tagSavePicture, 20038100);
    // actEdgeAll is left out because it clears the edges and has no on or off state. The other
    // four take their check from the position in UpdateVisibilities().
    for (const char* name : {"actEdgeXNegative", "actEdgeX", "actEdgeY", "actEdgeYNegative"})
        c.ByName(name)->setCheckable(true);

    fColumnTypeMenu = new QMenu(this);
    fColumnTypeMenu->setObjectName("rgiColumnType");
    fSlabTypeMenu = new QMenu(this);
    fSlabTypeMenu->setObjectName("rgiSlabType");
    fDesignCodeMenu = new QMenu(this);
    fDesignCodeMenu->setObjectName("bsiDesignMethod");
    // A QMenu hides the tooltips of its entries by default, and the two SIA 262 entries of 2013
    // have tooltips of their own.
    fDesignCodeMenu->setToolTipsVisible(true);
    fDocumentsMenu = new QMenu(this);
    fDocumentsMenu->setObjectName("bsiShowDocuments");
    fSaveCadMenu = new QMenu(this);
    fSaveCadMenu->setObjectName("bsiSaveCAD");
    // This menu is filled once, as its three entries do not depend on the position; the others are
    // emptied and refilled.
    fSaveCadMenu->addAction(c.ByName("actSaveCADPosition"));
    fSaveCadMenu->addAction(c.ByName("actSaveCADAllPosition"));
    fSaveCadMenu->addAction(c.ByName("actSavePicture"));
    c.ByName("actColumnType")->setMenu(fColumnTypeMenu);
    c.ByName("actSlabType")->setMenu(fSlabTypeMenu);
    c.ByName("actDesignMethod")->setMenu(fDesignCodeMenu);
    c.ByName("actShowDocuments")->setMenu(fDocumentsMenu);
    c.ByName("actSaveCAD")->setMenu(fSaveCadMenu);

    // window() is evaluated when the question is asked, so the box gets the top-level window the
    // form belongs to at that moment, not the one at construction.
    AskYesNo = [this](const QString& aQuestion) {
        return QMessageBox::question(window(), ProgramName(), aQuestion,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    Inform = [this](const QString& aText) { QMessageBox::information(window(), ProgramName(), aText); };
    // If the desktop does not take the file, for instance because no viewer is registered, the
    // folder that holds it is opened instead.
    OpenDocument = [](const std::filesystem::path& aFile) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(aFile.string()))))
            QDesktopServices::openUrl(
                QUrl::fromLocalFile(QString::fromStdString(aFile.parent_path().string())));
    };
    BuildGroups();
}

// Lays the commands out on a grid of three rows per group. The items hold plain pointers to
// actions, looked up by name, so every command named here must have been added before.
void TfrmPZWStart::BuildGroups() {
    fBarCalculation = GroupAction(this, "barCalculation");
    fBarColumn = GroupAction(this, "barColumn");
    fBarSlabType = GroupAction(this, "barSlabType");
    fBarEdges = GroupAction(this, "barEdges");
    fBarSettings = GroupAction(this, "barSettings");
    fBarProgram = GroupAction(this, "barProgram");
    const TCommandList& c = fCommands;
    using K = TRibbonItem::TKind;
    // aWidth: the width at 96 dpi, room for the longest caption the button shows (in any
    // language shipped) in two lines.
    const auto large = [](QAction* aAction, int aColumn, int aWidth = kRibbonLargeButtonWidth) {
        // Starts in row 0 and spans all 3 rows, so a large button needs only its column; a small
        // one takes a single row.
        return TRibbonItem{K::Large, aAction, {}, 0, aColumn, 3, aWidth};
    };
    // Calculate is reached with Tab as well.
    const auto calculate = [&](QAction* aAction) {
        TRibbonItem item = large(aAction, 0);
        item.TabFocus = true;
        return item;
    };
    const auto small = [](QAction* aAction, int aRow, int aColumn) {
        return TRibbonItem{K::Small, aAction, {}, aRow, aColumn, 1};
    };
    const auto label = [](const char* aText, int aRow, int aColumn, int aRowSpan) {
        return TRibbonItem{K::Label, nullptr, QString::fromLatin1(aText), aRow, aColumn, aRowSpan};
    };
    // The edge buttons form a cross: -x at row 1, column 1, y at row 0, column 2, the clearing
    // button in the middle at row 1, column 2, -y below it at row 2 and x at row 1, column 3. The
    // labels fill the free cells beside them and the outer columns 0 and 4.
    fGroups = {
        {fBarCalculation, {calculate(c.ByName("actCalculate"))}},
        {fBarColumn, {large(c.ByName("actColumnType"), 0, 108), large(c.ByName("actRotate90"), 1)}},
        {fBarSlabType,
         {large(c.ByName("actSlabType"), 0, 120), large(c.ByName("actShowShearCapacity"), 1, 124)}},
        {fBarEdges,
         {label("-x", 0, 0, 3), small(c.ByName("actEdgeXNegative"), 1, 1), small(c.ByName("actEdgeY"), 0, 2),
          small(c.ByName("actEdgeAll"), 1, 2), small(c.ByName("actEdgeYNegative"), 2, 2),
          label("+y", 0, 3, 1), small(c.ByName("actEdgeX"), 1, 3), label("-y", 2, 3, 1),
          label("+x", 0, 4, 3)}},
        {fBarSettings,
         {large(c.ByName("actShowSettings"), 0, 88), large(c.ByName("actDesignMethod"), 1, 164)}},
        {fBarProgram,
         {large(c.ByName("actShowDocuments"), 0), large(c.ByName("actSaveCAD"), 1),
          large(c.ByName("actShowReleaseHistory"), 2, 104)}},
    };
}

// Asked anew for each use and never stored, since queued entries run later and must act on the
// position that is current then. Callers check for null.
TPZWPosition* TfrmPZWStart::Position() const {
    return fData.GetCurrentPosition();
}

void TfrmPZWStart::Init() {
    TfrmCustom::Init();
    InitEditors();
}

// Rebuilds all four menus, because the types offered, the checked entries and the visible
// documents each depend on the position. Entries of the old menus are deleted, so no pointer to
// one may be kept across this call.
void TfrmPZWStart::InitEditors() {
    TfrmCustom::InitEditors();
    InitColumnTypeGallery();
    InitSlabTypeGallery();
    InitDesignCodeMenu();
    InitDocumentsMenu();
}

void TfrmPZWStart::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    fBarCalculation->setText(ResText(400008));
    fBarColumn->setText(ResText(400086));
    fBarSlabType->setText(ResText(20000629));
    fBarEdges->setText(ResText(20000672));
    fBarSettings->setText(ResText(400177));
    fBarProgram->setText(ResText(20000673));
    // Entries and gallery captions are copies of resource texts made when a menu is filled, so
    // they are rebuilt to take up the new language.
    InitEditors();
}

void TfrmPZWStart::NotifyChange(int aLastChangedItem) {
    ++fData.Counts.StartTabReactions;
    TfrmCustom::NotifyChange(aLastChangedItem);
    if (aLastChangedItem == item::kInitEditoren) InitEditors();
    // Which slab types are offered depends on the column type: a wall, for instance, gets no
    // element slab. A changed slab type also moves the check mark and the caption.
    if (aLastChangedItem == item::kColumnTypeChosen || aLastChangedItem == item::kMemberPositionChosen)
        InitSlabTypeGallery();
}

void TfrmPZWStart::UpdateVisibilities() {
    TfrmCustom::UpdateVisibilities();
    const TPZWPosition* position = Position();
    // Without a position the commands keep the state they last had.
    if (!position) return;
    const TEdgeCommandState state = EdgeCommandState(*position);
    const TCommandList& c = fCommands;
    fBarEdges->setVisible(state.EdgesVisible);
    c.ByName("actShowReleaseHistory")->setVisible(true);
    c.ByName("actRotate90")->setVisible(state.RotateVisible);
    c.ByName("actEdgeX")->setEnabled(state.XEnabled);
    c.ByName("actEdgeXNegative")->setEnabled(state.XEnabled);
    // A click has already flipped the button's check by itself; these calls set it back to what
    // the position says. setChecked() does not emit triggered, so no command starts from here.
    c.ByName("actEdgeX")->setChecked(state.XChecked);
    c.ByName("actEdgeXNegative")->setChecked(state.XNegChecked);
    c.ByName("actEdgeY")->setChecked(state.YChecked);
    c.ByName("actEdgeYNegative")->setChecked(state.YNegChecked);
    c.ByName("actShowShearCapacity")->setVisible(state.ShearCapacityVisible);
    // An empty std::function converts to false, which disables the command. Handlers may be set
    // after construction; they count from the next call of this method.
    c.ByName("actShowSettings")->setEnabled(static_cast<bool>(ShowSettings));
    c.ByName("actShowShearCapacity")->setEnabled(static_cast<bool>(ShowShearCapacity));
    c.ByName("actShowReleaseHistory")->setEnabled(static_cast<bool>(ShowReleaseHistory));
    c.ByName("actSaveCAD")->setEnabled(static_cast<bool>(SaveCad));
    c.ByName("actSavePicture")->setEnabled(static_cast<bool>(SavePicture));
}

void TfrmPZWStart::ActButtonExecute(int aTag) {
    // The value being typed counts: the editor writes it before the command looks at the
    // position (the question whether to replace usable results then sees the edit).
    if (FocusStatusBar) FocusStatusBar();
    TPZWPosition* position = Position();
    // Holds for every command, also for those that only open a dialog: without a position nothing
    // runs.
    if (!position) return;
    switch (aTag) {
        case tagCalculate:
            // The question comes only if usable results would be replaced; with none, the short
            // circuit queues the calculation at once. Answering No queues nothing.
            if (!HasUsableResult(*position) || AskYesNo(ResText(20000430)))
                fData.QueueNotifyChange(item::kCalculate, true);
            break;
        case tagShowSettings:
            if (ShowSettings) ShowSettings();
            break;
        case tagShowReleaseHistory:
            if (ShowReleaseHistory) ShowReleaseHistory();
            break;
        case tagRotate90:
            fData.QueueNotifyChange(item::kQuarterTurn, true);
            break;
        case tagSaveCadAll:
        case tagSaveCadPosition:
            // Both tags share this handler: tagSaveCadAll passes true for all positions,
            // tagSaveCadPosition passes false.
            if (SaveCad) SaveCad(aTag == tagSaveCadAll);
            break;
        case tagSavePicture:
            if (SavePicture) SavePicture();
            break;
        case tagShowShearCapacity:
            if (ShowShearCapacity) ShowShearCapacity();
            break;
        case tagEdgeX:
        case tagEdgeXNegative:
        case tagEdgeY:
        case tagEdgeYNegative:
            EdgeToggle(aTag);
            break;
        case tagEdgeAll:
            // ClearEdges() returns false if no edge was set; then nothing changed and no
            // notification is queued.
            if (ClearEdges(*position)) {
                fData.QueueNotifyChange(item::kRebuildAndResetDrawing, true);
                fData.QueueNotifyChange(item::kStuetzensituation, true);
            }
            break;
        default:
            break;
    }
}

// Expects one of the four edge tags, since every other value would end as Unten. The position is
// used without a check because ActButtonExecute() has made it.
void TfrmPZWStart::EdgeToggle(int aTag) {
    const TEdgeSide side = aTag == tagEdgeX           ? TEdgeSide::Rechts
                           : aTag == tagEdgeXNegative ? TEdgeSide::Links
                           : aTag == tagEdgeY         ? TEdgeSide::Oben
                                                      : TEdgeSide::Unten;
    ToggleEdge(*Position(), side);
    fData.QueueNotifyChange(item::kRebuildAndResetDrawing, true);
    fData.QueueNotifyChange(item::kStuetzensituation, true);
}

// Makes the gallery button show the checked entry. If the current type is not among those offered,
// such as stOval where IsBemessungsvorschriftEU() is false, the button shows its tooltip text and
// no picture. FillGallery() therefore sets the tooltip before calling this.
void TfrmPZWStart::UpdateGalleryCaption(QAction* aGallery, QMenu* aMenu) {
    for (QAction* entry : aMenu->actions())
        if (entry->isChecked()) {
            aGallery->setText(entry->text());
            aGallery->setIcon(entry->icon());
            return;
        }
    aGallery->setText(aGallery->toolTip());
    aGallery->setIcon(QIcon());
}

void TfrmPZWStart::FillGallery(QMenu* aMenu, const char* aAction, int aHeaderId, const char* aEntryName,
                               const std::vector<TGalleryEntry>& aEntries, int aCurrent,
                               QIcon (*aPicture)(int), void (TfrmPZWStart::*aClick)(int)) {
    aMenu->addSection(ResText(aHeaderId));
    // As a child of the menu the group is found by ClearMenu(). It is exclusive by default, so
    // checking one entry unchecks the others.
    auto* group = new QActionGroup(aMenu);
    for (const TGalleryEntry& entry : aEntries) {
        QAction* action = aMenu->addAction(aPicture(entry.Tag), ResText(entry.TextId));
        action->setObjectName(QString::fromLatin1(aEntryName) + QString::number(entry.Tag));
        action->setProperty(kEntryTag, entry.Tag);
        action->setCheckable(true);
        action->setChecked(entry.Tag == aCurrent);
        group->addAction(action);
        // The lambda takes the tag by value: aEntries is a temporary of the caller and is gone by
        // the time of a click.
        const int tag = entry.Tag;
        connect(
            action, &QAction::triggered, this, [this, aClick, tag] { (this->*aClick)(tag); },
            Qt::QueuedConnection);
    }
    QAction* gallery = fCommands.ByName(QString::fromLatin1(aAction));
    gallery->setToolTip(ResText(aHeaderId));
    UpdateGalleryCaption(gallery, aMenu);
}

// Without a position the menu stays empty, and the button keeps its last caption because
// FillGallery() is not reached.
void TfrmPZWStart::InitColumnTypeGallery() {
    ClearMenu(fColumnTypeMenu);
    if (const TPZWPosition* position = Position())
        FillGallery(fColumnTypeMenu, "actColumnType", 400087, "columnType", ColumnTypeEntries(*position),
                    position->FStuetze->FTyp, ColumnTypePicture, &TfrmPZWStart::ColumnTypeClick);
}

void TfrmPZWStart::InitSlabTypeGallery() {
    ClearMenu(fSlabTypeMenu);
    if (const TPZWPosition* position = Position())
        FillGallery(fSlabTypeMenu, "actSlabType", 400091, "slabType", SlabTypeEntries(*position),
                    position->FBeton->FBauteilposition, SlabTypePicture, &TfrmPZWStart::SlabTypeClick);
}

// aType comes from an entry's tag, which was filled from the same enum, so the cast is in range.
// InitEditors() runs at once, as ChangeColumnType() may also have changed the slab type and with
// it both galleries.
void TfrmPZWStart::ColumnTypeClick(int aType) {
    if (FocusStatusBar) FocusStatusBar();
    TPZWPosition* position = Position();
    if (!position) return;
    ChangeColumnType(*position, static_cast<TStuetzentyp>(aType));
    InitEditors();
    fData.QueueNotifyChange(item::kRebuildAndResetDrawing, true);
    fData.ProjectChanged(item::kColumnTypeChosen);
}

// The entries are rebuilt after the change because the slab type decides in turn which column
// types are offered: wall ends and corners go with a footing.
void TfrmPZWStart::SlabTypeClick(int aType) {
    if (FocusStatusBar) FocusStatusBar();
    TPZWPosition* position = Position();
    if (!position) return;
    ChangeSlabType(*position, static_cast<TBauteilposition>(aType));
    InitEditors();
    fData.QueueNotifyChange(item::kRebuildAndResetDrawing, true);
    fData.ProjectChanged(item::kMemberPositionChosen);
}

void TfrmPZWStart::InitDesignCodeMenu() {
    ClearMenu(fDesignCodeMenu);
    const TLanguageSelect language = CurrentLanguage();
    for (TBemessungsvorschriftPZW code : DesignCodeMenuOrder(language)) {
        // This one code takes its caption from the resources when the language is Polish;
        // otherwise TToStr supplies it.
        const QString caption = code == bvEC2_Z_90_9_901 && language == lsPL
                                    ? ResText(20000488)
                                    : QString::fromStdString(TToStr::Bemessungsvorschrift(code));
        QAction* action = fDesignCodeMenu->addAction(Picture(TPicture::DesignCode), caption);
        action->setObjectName(QStringLiteral("designCode%1").arg(static_cast<int>(code)));
        action->setProperty(kEntryTag, static_cast<int>(code));
        // There is no action group here, so a click only flips the entry itself.
        // UpdateDesignCodeMenu() sets the checks of all entries.
        action->setCheckable(true);
        if (code == bvSIA262_2013) action->setToolTip(ResText(20000775));
        if (code == bvSIA262_2013Gutachten) action->setToolTip(ResText(20000776));
        connect(
            action, &QAction::triggered, this,
            [this, code] {
                if (FocusStatusBar) FocusStatusBar();
                ChangeDesignCode(code);
            },
            Qt::QueuedConnection);
    }
    UpdateDesignCodeMenu();
}

// Brings checks, bold type and the button's caption in line with the position. With no position
// every entry is unchecked and the button keeps its text.
void TfrmPZWStart::UpdateDesignCodeMenu() {
    const TPZWPosition* position = Position();
    QAction* menu = fCommands.ByName("actDesignMethod");
    for (QAction* entry : fDesignCodeMenu->actions()) {
        const bool current =
            position && entry->property(kEntryTag).toInt() == position->Bemessungsvorschrift();
        entry->setChecked(current);
        QFont font = entry->font();
        font.setBold(current);
        entry->setFont(font);
        if (current) {
            menu->setText(entry->text());
            menu->setToolTip(entry->toolTip().isEmpty() ? entry->text() : entry->toolTip());
        }
    }
}

namespace {
// The note after a change of the design code that raised covers (the lines follow it).
constexpr int kCoversRaisedText = 20037763;
}  // namespace

// Choosing the code already set skips the whole change, so results stay and no question is asked.
void TfrmPZWStart::ChangeDesignCode(TBemessungsvorschriftPZW aCode) {
    TPZWPosition* position = Position();
    // Asked only where results would go; what the new code changed of the input is said.
    if (position && aCode != position->Bemessungsvorschrift() &&
        (!CodeChangeLosesResults(*position) || AskYesNo(ResText(400420)))) {
        // The values before the change must be read here; afterwards the position holds only the
        // new ones, and RaisedCovers() compares the two.
        const TCoversMm covers = CoversOf(*position);
        // The qualifier is needed because inside the class the member of the same name hides the
        // free function.
        pzw::ChangeDesignCode(*position, aCode);
        InitEditors();
        fData.QueueNotifyChange(DesignCodeItem(aCode), true);
        fData.ProjectChanged(item::kDesignCodeChanged);
        const std::vector<std::string> raised = RaisedCovers(covers, *position);
        // The note comes last, when position and menus are up to date and the notifications are
        // handed over, since the default Inform holds this method until the box is closed.
        if (!raised.empty() && Inform) {
            QString text = ResText(kCoversRaisedText);
            for (const std::string& line : raised) text += '\n' + QString::fromStdString(line);
            Inform(text);
        }
    }
    // Also needed after a No: the click has already checked the entry chosen, and this moves the
    // mark back to the code still in force.
    UpdateDesignCodeMenu();
}

void TfrmPZWStart::InitDocumentsMenu() {
    ClearMenu(fDocumentsMenu);
    // The destructor runs on every way out, the early return included, so an empty menu gets its
    // note in each case. It runs after AddDocuments() and sees the finished menu.
    struct TSay {
        TfrmPZWStart& Form;
        ~TSay() { Form.SayWhenNoDocuments(); }
    } say{*this};
    const TPZWPosition* position = Position();
    if (!position || DocumentsFolder.empty()) return;
    AddDocuments(fDocumentsMenu, ListDocuments(DocumentsFolder, "pdf", position->Bemessungsvorschrift(),
                                               ResText(1673).toStdString()));
}

// Only the top level is looked at, so one visible folder is enough to leave the note out. A menu
// whose folders are all hidden for the current code gets it.
void TfrmPZWStart::SayWhenNoDocuments() {
    for (const QAction* action : fDocumentsMenu->actions())
        if (action->isVisible()) return;
    fDocumentsMenu->addAction(ResText(20038102))->setEnabled(false);
}

// Calls itself for each folder. The depth is bounded by ListDocuments(), which stops at
// kMaxDocumentsDepth.
void TfrmPZWStart::AddDocuments(QMenu* aMenu, const std::vector<TDocumentsEntry>& aEntries) {
    for (const TDocumentsEntry& entry : aEntries) {
        if (entry.IsFolder) {
            QMenu* sub = aMenu->addMenu(Picture(TPicture::Folder), QString::fromStdString(entry.Caption));
            // The entry in the parent menu is the submenu's menuAction(), so the visibility is set
            // there. A folder hidden for this code is still filled.
            sub->menuAction()->setVisible(entry.Visible);
            AddDocuments(sub, entry.Children);
        } else {
            QAction* action =
                aMenu->addAction(Picture(TPicture::DocumentFile), QString::fromStdString(entry.Caption));
            action->setToolTip(QString::fromStdString(entry.Path.parent_path().string()));
            // The path is copied for the lambda, because the entry list is gone after the menu is
            // filled.
            const std::filesystem::path file = entry.Path;
            connect(action, &QAction::triggered, this, [this, file] {
                if (OpenDocument) OpenDocument(file);
            });
        }
    }
}

}  // namespace pzw
