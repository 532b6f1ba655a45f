// The project page: the positions of the project in a grid whose focused row is the current
// position, with the commands to add, duplicate, rename, delete and reorder positions, change a
// quantity and open the project data. Its two dialogs: the add-position dialog (also used for
// duplicating) and the project data dialog.
#pragma once

#include <QTableWidget>
#include <memory>

#include "pages/custom_editors.h"
#include "pages/page_base.h"
#include "pages/plain_editors.h"
#include "pages/projekt_rules.h"

class QLabel;
class QToolButton;

namespace pzw {

class IPageGraphic;

class TdmPZW;
class TPZWPosition;

namespace projekttext {
inline constexpr int kSpalteName = 300004;
inline constexpr int kSpalteAnzahl = 400041;
inline constexpr int kProjektdaten = 20000679;
inline constexpr int kPositionNeu = 20000675;
inline constexpr int kPositionDuplizieren = 20000676;
inline constexpr int kPositionLoeschen = 20000677;
inline constexpr int kPositionUmbenennen = 20000771;
inline constexpr int kAnzahlAendern = 20000772;
inline constexpr int kKeinBauvorhaben = 400000;
inline constexpr int kKeinBauteil = 20000773;
inline constexpr int kPositionsname = 400122;
inline constexpr int kKopieVon = 400406;
inline constexpr int kLoeschenFrage = 400045;
// The delete question naming the one position, and the several.
inline constexpr int kLoeschenFrageEine = 20037760;
inline constexpr int kLoeschenFrageMehrere = 20037761;
inline constexpr int kNameVergeben = 300005;
inline constexpr int kDialogNeu = 300000;
inline constexpr int kDialogName = 300001;
inline constexpr int kDialogOK = 300002;
inline constexpr int kDialogAbbrechen = 300003;
inline constexpr int kVor = 20000458;
inline constexpr int kNach = 20000459;
inline constexpr int kDatenCaption = 300006;
inline constexpr int kDatenBauvorhaben = 300007;
inline constexpr int kDatenBauteil = 300008;
inline constexpr int kDatenAnschrift = 300009;
inline constexpr int kDatenBearbeiter = 300010;
}  // namespace projekttext

// ---- add-position dialog ----------------------------------------------------------------------

// The binder of the add-position dialog: its fields are the dialog's result; editing it
// announces nothing.
class TAddPositionEditoren : public TCustomEditors {
    Q_OBJECT
  public:
    explicit TAddPositionEditoren(TdmPZW& aDataModule);

    void Changed() override {}
    void SetLastChangedItem(int /*aItem*/) override {}
    void InitCxTextEdit(TTextEdit* aEdit, int aTag) override;
    void InitCxComboBox(TComboEdit* aBox, int aTag) override;
    void TextEditExit(QObject* aSender) override;
    void ComboBoxChange(QObject* aSender) override;

    std::string FPositionName;
    TDirectionType FDirection = TDirectionType::After;
    TPZWPosition* FPosition = nullptr;

  private:
    TdmPZW& fDataModule;
};

class TfrmAddPosition : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmAddPosition(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmAddPosition() override;

    const std::string& PositionName() const { return FEditoren->FPositionName; }
    // An empty name becomes text 300004, a blank and the number of positions plus one.
    void SetPositionName(const std::string& aName);
    TDirectionType Direction() const { return FEditoren->FDirection; }
    TPZWPosition* Position() const { return FEditoren->FPosition; }

    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    // A name some position already carries is refused with a warning; the dialog stays open.
    void ButtonOKClick(QObject* aSender) override;
    // The name has the keyboard with its text selected: a typed name replaces the proposal.
    void FormShow() override;

    TTextEdit* edtName;
    TComboEdit* cbInsert;
    TComboEdit* cbPosition;
    QLabel* lblName;

  private:
    TdmPZW& fDataModule;
    std::unique_ptr<TAddPositionEditoren> FEditoren;
};

// ---- project data dialog ----------------------------------------------------------------------

class TfrmEingabeProjektDaten : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeProjektDaten(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeProjektDaten() override;

    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    // Takes the edited values over, stores engineer and address as the defaults of the project
    // kind and announces 1505.
    void ButtonOKClick(QObject* aSender) override;

    TTextEdit* edtBauvorhaben;
    TTextEdit* edtBauteil;
    TTextEdit* edtBearbeiter;
    TMemoEdit* mmoAnschrift;
    QLabel* lblBauvorhaben;
    QLabel* lblBauteil;
    QLabel* lblAnschrift;
    QLabel* lblBearbeiter;

  private:
    TdmPZW& fDataModule;
    std::unique_ptr<TPZWCustomEditoren> FEditoren;
};

// ---- page ---------------------------------------------------------------------------------------

// The position grid: a row dropped on another row is reported, Qt moves nothing itself. Return
// moves to the next cell as Tab does, also when it ends an edit.
class TPositionGrid : public QTableWidget {
    Q_OBJECT
  public:
    using QTableWidget::QTableWidget;
    std::function<void(int aFrom, int aTo)> OnRowDropped;

  protected:
    void dropEvent(QDropEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void closeEditor(QWidget* aEditor, QAbstractItemDelegate::EndEditHint aHint) override;

  private:
    void MoveToNextCell();
};

class TfrmEingabeProjekt : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    // Grid columns.
    enum { gcPositionIcon = 0, gcPositionName = 1, gcPositionQuantity = 2, gcPositionObject = 3 };

    explicit TfrmEingabeProjekt(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeProjekt() override;

    TfrmEingabeProjektDaten& ProjectDataDialog() const { return *FFormProjectData; }
    // The add-position dialog while a command shows it, else null.
    TfrmAddPosition* AddPositionDialog() const { return fAddPosition; }

    void Init() override;
    void InitEditoren() override;
    void InitTags() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ActButtonExecute(QObject* aSender) override;
    // A press on the page makes the project group active; coming from another group, the
    // drawing goes back to the plan of the column unless the position is calculated.
    void ControlMouseDown(QObject* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int x,
                          int y) override;
    // A tool bar button: the drawing goes back to the plan unless the position is calculated
    // (its command runs through the button's action).
    void BarButtonClick(QObject* aSender) override;
    // The graphics window whose drawing the page resets (null: none).
    void SetGraphic(IPageGraphic* aGraphic) { fGraphic = aGraphic; }

    // The row of aPosition becomes the only selected and the focused row.
    void SelectPosition(const TPZWPosition* aPosition);
    void ClearData();
    void SetDisabled(bool aDisable);
    // The position a grid row stands for.
    TPZWPosition* PositionOfRow(int aRow) const;
    // Moves the position of row aFrom to the index of row aTo (what a drop does).
    void MoveRow(int aFrom, int aTo);

    TPositionGrid* grdPositions;
    QAction* actShowProjectData;
    QAction* actAddPosition;
    QAction* actDuplicatePosition;
    QAction* actDeletePosition;
    QAction* actRenamePosition;
    QAction* actChangeQuantity;
    QToolButton* btnShowProjectDataProject;
    QToolButton* btnShowProjectDataMember;

  private:
    void FillGrid();
    void FillRow(int aRow, TPZWPosition* aPosition);
    void FocusedRowChanged(int aRow);
    void CellChanged(int aRow, int aColumn);
    void AddPosition();
    void DuplicatePosition();
    void DeletePositions();
    void ShowProjectData();
    bool event(QEvent* aEvent) override;
    void UpdateProjectButtons();
    // The list's height: whole rows in the room the page gives it.
    void FitGridToRows();
    void ResetDrawingUnlessCalculated();

    TdmPZW& fDataModule;
    std::unique_ptr<TfrmEingabeProjektDaten> FFormProjectData;
    TfrmAddPosition* fAddPosition = nullptr;
    IPageGraphic* fGraphic = nullptr;
    int FRow = -1;
    bool fFilling = false;
};

}  // namespace pzw
