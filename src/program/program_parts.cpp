#include "program/program_parts.h"

#include <QPointer>
#include <filesystem>

#include "data/dm_pzw.h"
#include "graphics/girder_sketch_view.h"
#include "graphics/graphic_window.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_bestelldaten.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_bewehrung_us.h"
#include "pages/eingabe_durchstanzlast.h"
#include "pages/eingabe_einstellungen.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_us.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/eingabe_stahlpilz.h"
#include "pages/eingabe_stuetze.h"
#include "pages/ergebnis_dialogs.h"
#include "pages/position_picker.h"
#include "pages/stored_inputs.h"
#include "parameter/model/position.h"
#include "platform/folders.h"
#include "platform/language_texts.h"
#include "program/page_adapter.h"
#include "program/page_graphic.h"
#include "reports/print_preview.h"
#include "reports/report_eu_picking.h"
#include "reports/report_factory.h"

namespace pzw {

namespace {

// The print preview of the reports layer in the backstage view. The report generators plug in
// through the factory; without one the preview stays empty.
class TPrintPreviewAdapter : public IMainWindowPrintPreview {
  public:
    TPrintPreviewAdapter(QWidget* aParent, TReportGeneratorFactory aFactory)
        : fForm(new TfrmPZWPrintPreview(aParent, std::move(aFactory))) {}
    ~TPrintPreviewAdapter() override = default;

    QWidget* Widget() override { return fForm; }
    void Init() override {
        if (!fForm) return;
        fForm->Init();
        fForm->show();
    }
    void LoadResStrings() override {
        if (fForm) fForm->LoadResStrings();
    }
    void ShowReport(TProject& aProject, const std::string& aProjectFile) override {
        if (!fForm) return;
        fForm->SetProject(&aProject);
        fForm->SetProjectFilePath(aProjectFile);
        if (const TGetResources* language = LanguageResources())
            fForm->SetLanguage(language->Languageselect());
        fForm->InitEditors();
        fForm->UpdateVisibilities();
        fForm->UpdateReport();
    }
    void ProjectReplaced(TProject& aProject, const std::string& aProjectFile) override {
        if (!fForm) return;
        fForm->SetProjectFilePath(aProjectFile);
        fForm->ReplaceProject(&aProject);
    }

  private:
    // Owned by the backstage view it is docked in.
    QPointer<TfrmPZWPrintPreview> fForm;
};

// A modal dialog of the pages layer as the main window drives it.
class TInputDialogAdapter : public IMainWindowDialog {
  public:
    explicit TInputDialogAdapter(std::unique_ptr<TfrmPZWCustomEingabeFenster> aDialog)
        : fDialog(std::move(aDialog)) {}
    void Init() override { fDialog->Init(); }
    bool ShowModal() override { return fDialog->ShowModal() == mrOk; }
    void NotifyChange(int aLastChangedItem) override { fDialog->NotifyChange(aLastChangedItem); }
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override {
        return fDialog->ModelReaction(aItem, aPosition);
    }
    void UpdateVisibilities() override { fDialog->UpdateVisibilities(); }

  private:
    std::unique_ptr<TfrmPZWCustomEingabeFenster> fDialog;
};

// The joint-shear dialog of element slabs, opened from the start tab.
class TSchubtragfaehigkeitAdapter : public IMainWindowDialog {
  public:
    explicit TSchubtragfaehigkeitAdapter(std::unique_ptr<TfrmEingabeSchubtragfaehigkeit> aDialog)
        : fDialog(std::move(aDialog)) {}
    bool ShowModal() override { return fDialog->exec() == QDialog::Accepted; }
    void NotifyChange(int aLastChangedItem) override { fDialog->NotifyChange(aLastChangedItem); }
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override {
        return fDialog->ModelReaction(aItem, aPosition);
    }
    void UpdateVisibilities() override { fDialog->UpdateGroupVisibility(); }

  private:
    std::unique_ptr<TfrmEingabeSchubtragfaehigkeit> fDialog;
};

// A dialog whose constructor takes the data module and its owner; null without a data module.
template <class TDialog>
TDialogFactory InputDialogFactory(bool aWithOwner) {
    return [aWithOwner](QWidget* aOwner, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowDialog> {
        if (!aEvents.Data) return nullptr;
        return std::make_unique<TInputDialogAdapter>(
            CreateForm<TDialog>(*aEvents.Data, aWithOwner ? aOwner : nullptr));
    };
}

}  // namespace

TMainWindowParts ProgramParts() {
    return ProgramParts(ProgramFolders());
}

TMainWindowParts ProgramParts(const TProgramFolders& aFolders) {
    TMainWindowParts parts;
    // The joint-shear dialog draws its girder through the graphics layer.
    TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(MakeGirderSketch);
    // The reports ask for positions through the pages' picker.
    SetPositionPicker([](TProject& aProject, TReportType aReportType, int aCaptionId) {
        return RunPositionPicker(aProject, aReportType, aCaptionId, IsPositionTickable);
    });
    // The input and result pages and the graphics window are registered here as they are built
    // (parts.Page(TPageSlot::Stuetze) = InputPageFactory<...>(), ...); the report generators
    // through the print preview's factory.
    parts.StoredInputs = storedinputs::FaultTexts;
    parts.Page(TPageSlot::Projekt) = DataPageFactory<TfrmEingabeProjekt>();
    parts.Page(TPageSlot::Stuetze) = DataPageFactory<TfrmEingabeStuetze>();
    parts.Page(TPageSlot::Beton) = DataPageFactory<TfrmEingabeBeton>();
    parts.Page(TPageSlot::Bewehrung) = DataPageFactory<TfrmEingabeBewehrung, TBewehrungPageAdapter>();
    parts.Page(TPageSlot::Aussparungen) =
        DataPageFactory<TfrmEingabeAussparungen, TAussparungenPageAdapter>();
    parts.Page(TPageSlot::Belastung) = DataPageFactory<TfrmEingabeBelastung, TBelastungPageAdapter>();
    parts.Page(TPageSlot::Ergebnis) = ErgebnisPageFactory();
    parts.Page(TPageSlot::Stahlpilz) = DataPageFactory<TfrmEingabeStahlpilz>();
    parts.Page(TPageSlot::BetonUS) = DataPageFactory<TfrmEingabeBetonUS>();
    parts.Page(TPageSlot::BewehrungUS) = DataPageFactory<TfrmEingabeBewehrungUS>();
    parts.Page(TPageSlot::BelastungUS) = DataPageFactory<TfrmEingabeBelastungUS>();
    parts.Page(TPageSlot::ErgebnisUS) = ErgebnisUSPageFactory();
    parts.FollowUp.AnpassungElementart = [](QWidget* aOwner) { return AskAnpassungElementart(aOwner); };
    parts.FollowUp.Umkonfektionierung = [](QWidget* aOwner, TdmPZW& aData,
                                           TOptionsUmkonfektionierung aOptions) {
        return AskUmkonfektionierung(aData, aOwner, aOptions);
    };
    parts.FollowUp.Teilflaechenpressung = [](QWidget* aOwner, TdmPZW& aData,
                                             TOptionsTeilflaechenpressung aOptions) {
        return AskTeilflaechenpressung(aData, aOwner, aOptions);
    };
    // Every page gets the graphics window behind its drawing seam once the window is made.
    const auto pending = std::make_shared<TPendingPages>();
    const auto link = [&parts, &pending]<class TPage>(TPageSlot aSlot) {
        parts.Page(aSlot) = PendingPageFactory<TPage>(std::move(parts.Page(aSlot)), pending);
    };
    link.operator()<TfrmEingabeProjekt>(TPageSlot::Projekt);
    link.operator()<TfrmEingabeStuetze>(TPageSlot::Stuetze);
    link.operator()<TfrmEingabeBeton>(TPageSlot::Beton);
    link.operator()<TfrmEingabeBewehrung>(TPageSlot::Bewehrung);
    link.operator()<TfrmEingabeAussparungen>(TPageSlot::Aussparungen);
    link.operator()<TfrmEingabeBelastung>(TPageSlot::Belastung);
    link.operator()<TfrmEingabeErgebnis>(TPageSlot::Ergebnis);
    link.operator()<TfrmEingabeStahlpilz>(TPageSlot::Stahlpilz);
    link.operator()<TfrmEingabeBetonUS>(TPageSlot::BetonUS);
    link.operator()<TfrmEingabeBewehrungUS>(TPageSlot::BewehrungUS);
    link.operator()<TfrmEingabeBelastungUS>(TPageSlot::BelastungUS);
    link.operator()<TfrmEingabeErgebnisUS>(TPageSlot::ErgebnisUS);
    parts.Graphic = ProgramGraphicFactory(pending);
    // the punching-load dialog of the loads page draws its sketch through the drawing layer
    TfrmEingabeDurchstanzlast::SetSketchFactory(DurchstanzlastSketchFactory());
    // the start tab opens the settings without owner, the main window the order data over itself
    parts.Settings = InputDialogFactory<TfrmEingabeEinstellungen>(false);
    parts.OrderData = InputDialogFactory<TfrmEingabeBestelldaten>(true);
    // the joint-shear dialog only for a position on an element slab (the start tab shows its
    // command only then)
    // with the girder catalogue of the program's folders (their defaults where none is given)
    parts.ShearCapacity = [aFolders](QWidget* aOwner,
                                     const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowDialog> {
        if (!aEvents.Data || !aEvents.Data->GetCurrentPosition() ||
            !aEvents.Data->GetCurrentPosition()->FElementdecke)
            return nullptr;
        const std::filesystem::path factory =
            aFolders.Share.empty() ? std::filesystem::path()
                                   : std::filesystem::path(aFolders.Share) / "data" / "VPZWGT.db";
        const std::filesystem::path user =
            aFolders.UserDataFolder.empty()
                ? std::filesystem::path()
                : std::filesystem::path(aFolders.UserDataFolder) / "VPZWUserGT.db";
        return std::make_unique<TSchubtragfaehigkeitAdapter>(
            std::make_unique<TfrmEingabeSchubtragfaehigkeit>(*aEvents.Data, aOwner, factory, user));
    };
    parts.PrintPreview = [aFolders](QWidget* aParent,
                                    TdmPZW& aData) -> std::unique_ptr<IMainWindowPrintPreview> {
        return std::make_unique<TPrintPreviewAdapter>(
            aParent,
            ProgramReportFactory(IncludeTrailingPathDelimiter(aFolders.CalcFolder), aFolders.UserSettingsFile,
                                 IncludeTrailingPathDelimiter(aFolders.Share), &aData.MaterialLibrary()));
    };
    return parts;
}

}  // namespace pzw
