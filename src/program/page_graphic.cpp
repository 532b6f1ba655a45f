/*
 * Connects the graphics layer to the pages and to the punching-load dialog. One adapter forwards
 * the pages' drawing requests to the graphics window, another wraps the sketch widget for the
 * dialog. Pages exist before the window does, so they wait in TPendingPages until the graphics
 * factory has made the window and calls Give.
 */
#include "program/page_graphic.h"

#include "cad/object_tree.h"
#include "data/dm_pzw.h"
#include "graphics/grafik_durchstanzlast.h"
#include "graphics/graphic_window.h"

namespace pzw {

void TPageGraphicAdapter::HighlightBySortOrder(int aSortOrder) {
    fWindow.HighlightBySortOrder(aSortOrder);
}

void TPageGraphicAdapter::UnHighlight() {
    fWindow.UnHighlight();
}

void TPageGraphicAdapter::SetGrafikDetail(TGrafikDetail aGrafikDetail) {
    fWindow.SetGrafikDetail(aGrafikDetail);
}

void TPageGraphicAdapter::SetGrafikAnsicht(TGrafikAnsichtPZW aGrafikAnsicht, bool aUpdateGrafik,
                                           bool aForceUpdate) {
    fWindow.SetGrafikAnsicht(aGrafikAnsicht, aUpdateGrafik, aForceUpdate);
}

void TPageGraphicAdapter::UpdateGraphicAndResetZoom() {
    fWindow.UpdateGraphicAndResetZoom();
}

void TPageGraphicAdapter::HighlightSchienenstrang(const TSchienenstrang* aStrang) {
    fWindow.HighlightSchienenStrang(aStrang);
}

void TPageGraphicAdapter::HighlightAussparung(const TAussparung* aAussparung) {
    fWindow.HighlightAussparung(aAussparung);
}

// The list is emptied before the first call, so a page added while the loop runs waits for the
// next Give and cannot disturb the iteration.
void TPendingPages::Give(TPageGraphicAdapter& aGraphic) {
    std::vector<std::function<void(TPageGraphicAdapter&)>> pages;
    pages.swap(fPages);
    for (const auto& give : pages) give(aGraphic);
}

TGraphicFactory ProgramGraphicFactory(std::shared_ptr<TPendingPages> aPending) {
    return
        [aPending](QWidget* aParent, const TGraphicEvents& aEvents) -> std::unique_ptr<IMainWindowGraphic> {
            // The pointer is copied because the position source is kept by the window and asks for
            // the current position at each call; without a data module it yields null.
            TdmPZW* data = aEvents.Data;
            auto window = std::make_unique<TProgramGraphicWindow>(
                aParent, [data] { return data ? data->GetCurrentPosition() : nullptr; }, aEvents);
            aPending->Give(window->PageGraphic());
            return window;
        };
}

// The position is looked up through the data module whenever the sketch asks, so the data module
// has to outlive the widget.
TDurchstanzlastSketchAdapter::TDurchstanzlastSketchAdapter(QWidget* aParent, TdmPZW& aDataModule)
    : fWidget(new TGrafikDurchstanzlastWidget(aParent,
                                              [&aDataModule] { return aDataModule.GetCurrentPosition(); })) {
    fWidget->Grafik().SetMaterialLibrary(aDataModule.MaterialLibrary());
    // The dialog gets what was picked as a value, not the sketch's construction.
    fWidget->Grafik().OnConstructionClicked = [this](TUniversalCADObject* aConstruction) {
        // A null construction or a missing listener ends the click here; otherwise only the sort
        // order is passed on.
        if (OnConstructionClicked && aConstruction)
            OnConstructionClicked(TClickedConstruction{aConstruction->SortOrder()});
    };
}

QWidget* TDurchstanzlastSketchAdapter::Widget() {
    return fWidget;
}

void TDurchstanzlastSketchAdapter::UpdateGrafik() {
    fWidget->Grafik().UpdateGrafik();
}

void TDurchstanzlastSketchAdapter::HighlightBySortOrder(int aSortOrder) {
    fWidget->Grafik().HighlightBySortOrder(aSortOrder);
}

void TDurchstanzlastSketchAdapter::UnHighlight() {
    fWidget->Grafik().UnHighlight();
}

TGrafikDurchstanzlastFactory DurchstanzlastSketchFactory() {
    return [](QWidget* aParent, TdmPZW& aDataModule) -> std::unique_ptr<IGrafikDurchstanzlast> {
        return std::make_unique<TDurchstanzlastSketchAdapter>(aParent, aDataModule);
    };
}

}  // namespace pzw
