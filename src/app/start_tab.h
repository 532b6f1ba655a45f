// The commands of the main window's first tab: calculate, the column-type and slab-type
// galleries, the slab edges, the settings and the design-code choice, the documents menu, CAD
// export, rotation of the drawing, the joint-shear dialog of element slabs and the release
// history. The form is never shown: the main window builds its tab from RibbonGroups(), whose
// buttons run this form's actions. Most commands change the current position and queue change
// notifications; the main window and the pages react to the item ids.
#pragma once

#include <QMenu>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/form_base.h"
#include "app/ribbon.h"
#include "app/start_tab_rules.h"
#include "parameter/core/domain_enums.h"

class QActionGroup;

namespace pzw {

class TdmPZW;
class TPZWPosition;

class TfrmPZWStart : public TfrmCustom {
    Q_OBJECT
  public:
    TfrmPZWStart(TdmPZW& aData, QWidget* aParent = nullptr);

    // Where the documents menu looks for documents.
    std::filesystem::path DocumentsFolder;
    // Moves the focus off the page editors (to the main window's status bar), so that the
    // editor being typed into commits its value; every command of the tab begins with it.
    std::function<void()> FocusStatusBar;
    // A Yes/No question; true for Yes. A message box unless replaced.
    std::function<bool(const QString& aQuestion)> AskYesNo;
    // A note to read, with OK. A message box unless replaced.
    std::function<void(const QString& aText)> Inform;
    // Dialogs and commands that belong to other windows; a command whose handler is not set is
    // disabled.
    std::function<void()> ShowSettings;
    std::function<void()> ShowShearCapacity;
    std::function<void()> ShowReleaseHistory;
    std::function<void(bool aAllPositions)> SaveCad;
    // Saves a picture of the drawing shown (BMP, JPEG or PNG).
    std::function<void()> SavePicture;
    // Opens a document; the desktop's viewer unless replaced.
    std::function<void(const std::filesystem::path& aFile)> OpenDocument;

    void Init() override;
    void InitEditors() override;
    void LoadResStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ActButtonExecute(int aTag) override;

    // The groups of the tab in their order.
    const std::vector<TRibbonGroupDef>& RibbonGroups() const { return fGroups; }
    QMenu* ColumnTypeMenu() const { return fColumnTypeMenu; }
    QMenu* SlabTypeMenu() const { return fSlabTypeMenu; }
    QMenu* DesignCodeMenu() const { return fDesignCodeMenu; }
    QMenu* DocumentsMenu() const { return fDocumentsMenu; }

    void InitColumnTypeGallery();
    void InitSlabTypeGallery();
    void InitDesignCodeMenu();
    void UpdateDesignCodeMenu();
    void InitDocumentsMenu();
    // Asks, then changes the current position's design code; the menu follows in any case.
    void ChangeDesignCode(TBemessungsvorschriftPZW aCode);

  private:
    TPZWPosition* Position() const;
    void BuildGroups();
    void ColumnTypeClick(int aType);
    void SlabTypeClick(int aType);
    void EdgeToggle(int aSide);
    void UpdateGalleryCaption(QAction* aGallery, QMenu* aMenu);
    // One entry per offered type, the current one checked; a click runs aClick with its type.
    void FillGallery(QMenu* aMenu, const char* aAction, int aHeaderId, const char* aEntryName,
                     const std::vector<TGalleryEntry>& aEntries, int aCurrent, QIcon (*aPicture)(int),
                     void (TfrmPZWStart::*aClick)(int));
    void AddDocuments(QMenu* aMenu, const std::vector<TDocumentsEntry>& aEntries);
    // A menu that shows no document says so in a disabled entry.
    void SayWhenNoDocuments();

    TdmPZW& fData;
    std::vector<TRibbonGroupDef> fGroups;
    QMenu* fColumnTypeMenu;
    QMenu* fSlabTypeMenu;
    QMenu* fDesignCodeMenu;
    QMenu* fDocumentsMenu;
    QMenu* fSaveCadMenu;
    QAction* fBarCalculation;
    QAction* fBarColumn;
    QAction* fBarSlabType;
    QAction* fBarEdges;
    QAction* fBarSettings;
    QAction* fBarProgram;
};

}  // namespace pzw
