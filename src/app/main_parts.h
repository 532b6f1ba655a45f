// The windows the main window docks and drives but does not build: the input and result pages,
// the graphics window, the print preview and the modal dialogs of the pages. They live in
// layers above this one; the program's top layer hands the main window a factory for each
// (TMainWindowParts), and the main window reaches them only through the small interfaces
// below. A part without a factory keeps an empty place (a page group without its page, a blank
// drawing), so the window runs while the parts arrive one by one.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "app/clicked_construction.h"
#include "app/project_opening.h"
#include "data/model_reaction.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"

class QMenu;

namespace pzw {

class TProject;
class TPZWPosition;
class TdmPZW;
class TdmPZWDB;

// The pages in the order the main window creates them. Where a topic has a European and a US
// page, both exist and the design code's family decides which one is shown and told.
enum class TPageSlot : std::uint8_t {
    Projekt,
    Stuetze,
    Beton,
    BetonUS,
    Bewehrung,
    BewehrungUS,
    Aussparungen,
    Belastung,
    BelastungUS,
    Stahlpilz,
    ErgebnisUS,
    Ergebnis,
    Count
};
inline constexpr std::size_t kPageSlotCount = static_cast<std::size_t>(TPageSlot::Count);

// Which design codes a page serves.
enum class TPageFamily : std::uint8_t { All, EU, US };

struct TPageSlotInfo {
    TPageSlot Slot;
    // The navigation group it docks into (TPZWMainForm::TNavGroup).
    int Group;
    TPageFamily Family;
    // Its texts are reloaded only for that family (the steel-head page: European codes).
    TPageFamily TextFamily;
    const char* Name;
};
// One row per slot, in slot order.
const std::array<TPageSlotInfo, kPageSlotCount>& PageSlots();
const TPageSlotInfo& PageSlotInfo(TPageSlot aSlot);
// Whether a page of aFamily serves a position whose code is US (aUS) or not.
bool PageServes(TPageFamily aFamily, bool aUS);

// One input or result page as the main window drives it. The protocol: Init after creation, a
// new or opened project, a design-code change and a reloaded catalogue; LoadResStrings after a
// language switch; NotifyChange for every notified item (not the quiet ones), then
// UpdateVisibilities; Shown when its navigation group opens.
class IMainWindowPage {
  public:
    virtual ~IMainWindowPage() = default;
    virtual QWidget* Widget() = 0;
    virtual void Init() = 0;
    virtual void LoadResStrings() = 0;
    virtual void NotifyChange(int aLastChangedItem) = 0;
    // What the page's rules make of the item in the model (the change handler applies it before
    // NotifyChange); nothing by default.
    virtual TModelReaction ModelReaction(int /*aItem*/, const TPZWPosition& /*aPosition*/) const {
        return {};
    }
    virtual void UpdateVisibilities() = 0;
    // A construction clicked in the drawing: the page highlights its matching editor.
    virtual void ConstructionClicked(const TClickedConstruction& /*aClicked*/) {}
    // Its navigation group was opened.
    virtual void Shown() {}
    // The width its layout needs.
    virtual int UsualWidth() const = 0;

    // Result pages: emptied when a run starts or results are dropped; shown anew after a run
    // (the European page then runs its own rail checks).
    virtual void ClearErgebnis() {}
    virtual void UpdateResult() {}
    virtual void CheckPlausibility() {}
    // Load page: re-binds its load-increase and soil-pressure editors.
    virtual void InitEditorenKeBeta() {}
    virtual void InitEditorenBodenpressung() {}
    // Reinforcement page: its bar and mesh dialog (modal).
    virtual void OpenReinforcementDialog() {}
    // Openings page: the menu of its commands the drawing pops up on an opening (stays the
    // page's); null for the other pages.
    virtual QMenu* PopupMenu() const { return nullptr; }
};

// What the main window gives each page it creates.
struct TPageEvents {
    // The page's wish for a drawing update during the current change (the strongest is kept).
    TSetGrafikUpdateAction SetGrafikUpdateAction;
    TObjProc RebuildGrafik;
    // The drawing rebuilt with its zoom fitted, with the change's one redraw when one waits.
    TObjProc ResetGrafik;
    // The project and the change notification, and the catalogues.
    TdmPZW* Data = nullptr;
    TdmPZWDB* Catalogue = nullptr;
    // Closes the progress display of a calculation.
    TObjProc CloseProgress;
};
using TPageFactory =
    std::function<std::unique_ptr<IMainWindowPage>(QWidget* aParent, const TPageEvents& aEvents)>;

// The graphics window as the main window drives it.
class IMainWindowGraphic {
  public:
    virtual ~IMainWindowGraphic() = default;
    virtual QWidget* Widget() = 0;
    virtual void Init() {}
    virtual void LoadResStrings() {}
    virtual void NotifyChange(int /*aLastChangedItem*/) {}
    // What the window's rules make of the item in the model (applied with the pages' before
    // NotifyChange); nothing by default.
    virtual TModelReaction ModelReaction(int /*aItem*/, const TPZWPosition& /*aPosition*/) const {
        return {};
    }
    virtual void UpdateVisibilities() {}
    // Rebuilds the drawing; the second also resets the zoom.
    virtual void UpdateGraphic() {}
    virtual void UpdateGraphicAndResetZoom() {}
    // What the drawing shows.
    virtual void SetDetail(TGrafikDetail /*aDetail*/) {}
    virtual void SetView(TGrafikAnsichtPZW /*aView*/) {}
    virtual void RemoveHighlighting() {}
    // Its pop-up menu is the openings page's (true) or none.
    virtual void UseOpeningsPopup(bool /*aOpenings*/) {}
    // The bond-check tab (element slabs with a result); hiding it while it is shown goes back
    // to the plan.
    virtual void SetBondTabVisible(bool /*aVisible*/) {}
    virtual void ShowPlanIfBondTab() {}
    virtual void SaveCad(TDxfExportType /*aType*/) {}
    // Saves a picture of the view shown as BMP, JPEG or PNG, to a file the user chooses.
    virtual void SavePicture() {}
};

// What the main window gives the graphics window.
struct TGraphicEvents {
    // An edit made in the drawing, with its item id.
    std::function<void(int aItem)> NotifyChange;
    // A click in the drawing: what it hit, or nothing.
    std::function<void(const std::optional<TClickedConstruction>& aClicked)> ConstructionClicked;
    // The project whose current position is drawn.
    TdmPZW* Data = nullptr;
    // The openings page's menu (null when there is none).
    std::function<QMenu*()> OpeningsPopupMenu;
};
using TGraphicFactory =
    std::function<std::unique_ptr<IMainWindowGraphic>(QWidget* aParent, const TGraphicEvents& aEvents)>;

// The print preview of the backstage view.
class IMainWindowPrintPreview {
  public:
    virtual ~IMainWindowPrintPreview() = default;
    virtual QWidget* Widget() = 0;
    virtual void Init() {}
    virtual void LoadResStrings() {}
    // Its tab was opened: the report of the project's report type is built for the project,
    // saved as aProjectFile (empty while unsaved).
    virtual void ShowReport(TProject& /*aProject*/, const std::string& /*aProjectFile*/) {}
    // The project was closed for aProject (a new or an opened one): the old project's report is
    // no longer shown, printed or saved.
    virtual void ProjectReplaced(TProject& /*aProject*/, const std::string& /*aProjectFile*/) {}
};
// aData: the data module, which outlives the preview.
using TPrintPreviewFactory =
    std::function<std::unique_ptr<IMainWindowPrintPreview>(QWidget* aParent, TdmPZW& aData)>;

// A modal dialog of the pages (settings, order data, joint shear): told of changes while open.
class IMainWindowDialog {
  public:
    virtual ~IMainWindowDialog() = default;
    virtual void Init() {}
    // Shows it modally; true when closed with OK.
    virtual bool ShowModal() = 0;
    virtual void NotifyChange(int /*aLastChangedItem*/) {}
    // What the dialog's rules make of the item in the model while it is open (applied with the
    // pages' before NotifyChange); nothing by default.
    virtual TModelReaction ModelReaction(int /*aItem*/, const TPZWPosition& /*aPosition*/) const {
        return {};
    }
    virtual void UpdateVisibilities() {}
};
using TDialogFactory =
    std::function<std::unique_ptr<IMainWindowDialog>(QWidget* aOwner, const TPageEvents& aEvents)>;

// The questions after a calculation of a European position (modal over aOwner); without them
// the 5.5 d question is a message box and the other two count as declined.
struct TFollowUpQuestions {
    std::function<TElementartAnswer(QWidget* aOwner)> AnpassungElementart;
    std::function<TUmkonfektionierungAnswer(QWidget* aOwner, TdmPZW& aData,
                                            TOptionsUmkonfektionierung aOptions)>
        Umkonfektionierung;
    std::function<TTeilflaechenAnswer(QWidget* aOwner, TdmPZW& aData, TOptionsTeilflaechenpressung aOptions)>
        Teilflaechenpressung;
};

struct TMainWindowParts {
    std::array<TPageFactory, kPageSlotCount> Pages;
    // Without it no stored input is checked.
    TStoredInputCheck StoredInputs;
    TFollowUpQuestions FollowUp;
    TGraphicFactory Graphic;
    TPrintPreviewFactory PrintPreview;
    TDialogFactory Settings;
    TDialogFactory OrderData;
    TDialogFactory ShearCapacity;

    TPageFactory& Page(TPageSlot aSlot) { return Pages[static_cast<std::size_t>(aSlot)]; }
    const TPageFactory& Page(TPageSlot aSlot) const { return Pages[static_cast<std::size_t>(aSlot)]; }
};

}  // namespace pzw
