// The grid in which the user arranges the rail strings of the current result by hand: one row
// per string (warning icon for an invalid string, number, x, y, angle), edits of x, y or the
// angle within the layout section that holds the string, adding and deleting strings, laying
// all strings anew with equal spacing, and an automatic mode in which add and delete lay all
// strings anew. Every change goes into the current result's string list and is announced with
// the ids 1601 to 1604, which the result page answers. Embedded in the European result page.
#pragma once

#include <functional>

#include "pages/page_base.h"

class QMenu;
class QTableWidget;
class QToolButton;
class QAction;

namespace pzw {

namespace ergebnispage {
struct TGridShow;
}

class IPageGraphic;

class TdmPZW;
class TPZWPosition;
class TCustomResultEU;
class TSchienenstrang;

namespace schienentext {
inline constexpr int kNummer = 400134;
inline constexpr int kPosition = 400122;
inline constexpr int kWinkel = 400190;
inline constexpr int kHinzu = 400192;
inline constexpr int kEntfernen = 400193;
inline constexpr int kGleich = 400194;
inline constexpr int kAuto = 400195;
inline constexpr int kTexts[] = {kNummer, kPosition, kWinkel, kHinzu, kEntfernen, kGleich, kAuto};
}  // namespace schienentext

class TTfrmEingabeErgebnisSchienen : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    // Grid columns.
    enum TColumn {
        gcSchienenIcon,
        gcSchienenID,
        gcSchienenX,
        gcSchienenY,
        gcSchienenAngle,
        gcSchienenObject
    };

    explicit TTfrmEingabeErgebnisSchienen(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TTfrmEingabeErgebnisSchienen() override;

    // The graphics window highlights the string (null: none).
    std::function<void(TSchienenstrang*)> OnHighlightSchienenstrang;

    void Init() override;
    void InitTags() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;
    void NotifyChange(int aLastChangedItem) override;
    // Shows what the result page's rules answered for the grid to the item being delivered.
    void ShowChange(const ergebnispage::TGridShow& aShow);
    // A rail string clicked in the drawing (sort order 539, the string as its data) is focused.
    void ConstructionClicked(const TClickedConstruction& aClicked) override;
    void ActButtonExecute(QObject* aSender) override;
    // A press on the grid makes the result group active and shows the result plan; a tool bar
    // button shows it after its command (the button's click runs both).
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    // The graphics window (null: none); the result page hands it on.
    void SetGraphic(IPageGraphic* aGraphic) { fGraphic = aGraphic; }

    // The grid filled anew from the current result.
    void UpdateErgebnisSchienen();
    void ClearGrid();
    // Values and numbers of every row anew, ordered by number.
    void RefreshGridValues();
    // Focuses the row of aStrang.
    void SelectString(const TSchienenstrang* aStrang);
    TSchienenstrang* FocusedString() const;
    bool AutoAnordnung() const { return FAutoAnordnung; }

    // Commits a typed value into the focused string (x, y or angle column); what the grid's
    // editor does when the user leaves a cell.
    void CellValueChanged(int aRow, int aColumn, double aValue);
    // Whether a cell of a row may be edited.
    bool GridEditing(int aRow, int aColumn) const;

    QTableWidget* grdSchienen;
    QToolButton* btnAdd;
    QToolButton* btnDelete;
    QToolButton* btnAuto;
    QToolButton* btnEqual;
    QMenu* bpmSchienen;
    QAction* actAddSchiene;
    QAction* actDeleteSchiene;

  private:
    TPZWPosition* Position() const;
    TCustomResultEU* Result() const;
    TSchienenstrang* StringOfRow(int aRow) const;
    void SetRowValues(int aRow, const TSchienenstrang& aStrang);
    void Highlight(TSchienenstrang* aStrang);
    void AddString();
    void DeleteString();
    void ArrangeEqually();
    void DuplicateString(TSchienenstrang& aStrang);
    void RemoveString(TSchienenstrang* aStrang);
    // Lays the strings anew with aCount strings (angular arrangement).
    void Relay(int aCount);
    // One-sided walls and strip footings: every wall side gets one string more or fewer, laid
    // anew with its spacing, and the side's stud steel is recomputed.
    void ChangeWallStrings(int aDelta);

    TdmPZW& fDataModule;
    IPageGraphic* fGraphic = nullptr;
    int FRow = -1;
    int FColumn = -1;
    bool FAutoAnordnung = false;
    bool fFilling = false;
};

}  // namespace pzw
