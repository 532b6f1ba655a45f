// The drawings as the pages see them: the graphics window behind the pages' drawing seam, and
// the punching-load sketch of the drawing layer behind the dialog's sketch seam. The main window
// makes its pages before its graphics window: the program's page factories note each page, and
// the graphics factory hands the new window to them.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_parts.h"
#include "graphics/graphic_window.h"
#include "pages/eingabe_durchstanzlast.h"
#include "pages/page_seams.h"

namespace pzw {

class TAussparung;
class TGrafikDurchstanzlastWidget;

// The graphics window as the pages drive it: highlighting, detail, view and zoom reset go to
// the window; it outlives the adapter.
class TPageGraphicAdapter : public IPageGraphic {
  public:
    explicit TPageGraphicAdapter(TfrmPZWGraphic& aWindow) : fWindow(aWindow) {}

    void HighlightBySortOrder(int aSortOrder) override;
    void UnHighlight() override;
    void SetGrafikDetail(TGrafikDetail aGrafikDetail) override;
    void SetGrafikAnsicht(TGrafikAnsichtPZW aGrafikAnsicht, bool aUpdateGrafik, bool aForceUpdate) override;
    void UpdateGraphicAndResetZoom() override;
    void HighlightSchienenstrang(const TSchienenstrang* aStrang) override;
    // The opening picked in the openings page (null: none), highlighted with its chains.
    void HighlightAussparung(const TAussparung* aAussparung);

    TfrmPZWGraphic& Window() const { return fWindow; }

  private:
    TfrmPZWGraphic& fWindow;
};

// The graphics window of the program: it carries the pages' view of itself, which lives as
// long as the window (the pages go first).
class TProgramGraphicWindow : public TfrmPZWGraphic {
    Q_OBJECT
  public:
    TProgramGraphicWindow(QWidget* aParent, TCurrentPositionSource aPosition, TGraphicEvents aEvents)
        : TfrmPZWGraphic(aParent, std::move(aPosition), std::move(aEvents)) {}
    TPageGraphicAdapter& PageGraphic() { return fPageGraphic; }

  private:
    TPageGraphicAdapter fPageGraphic{*this};
};

// The pages a main window made, waiting for its graphics window: each gets it behind its drawing
// seam (the openings page also its highlighting of the picked opening). A page freed meanwhile
// is skipped.
class TPendingPages {
  public:
    template <class TPage>
    void Add(TPage& aPage);
    // Gives the window to the pages added since the last call and forgets them.
    void Give(TPageGraphicAdapter& aGraphic);

  private:
    std::vector<std::function<void(TPageGraphicAdapter&)>> fPages;
};

template <class TPage>
void TPendingPages::Add(TPage& aPage) {
    fPages.push_back([page = QPointer<TPage>(&aPage)](TPageGraphicAdapter& aGraphic) {
        if (!page) return;
        page->SetGraphic(&aGraphic);
        if constexpr (requires(TPage & aMade) { aMade.OnHighlightOpening = nullptr; })
            page->OnHighlightOpening = [&aGraphic](TAussparung* aOpening) {
                aGraphic.HighlightAussparung(aOpening);
            };
    });
}

// A page factory whose pages are added to aPending.
template <class TPage>
TPageFactory PendingPageFactory(TPageFactory aFactory, std::shared_ptr<TPendingPages> aPending) {
    return [aFactory = std::move(aFactory), aPending](
               QWidget* aParent, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowPage> {
        std::unique_ptr<IMainWindowPage> page = aFactory ? aFactory(aParent, aEvents) : nullptr;
        if (page)
            if (auto* made = dynamic_cast<TPage*>(page->Widget())) aPending->Add(*made);
        return page;
    };
}

// The program's graphics window; the pages added to aPending get it.
TGraphicFactory ProgramGraphicFactory(std::shared_ptr<TPendingPages> aPending);

// The sketch of the drawing layer in the punching-load dialog's frame.
class TDurchstanzlastSketchAdapter : public IGrafikDurchstanzlast {
  public:
    TDurchstanzlastSketchAdapter(QWidget* aParent, TdmPZW& aDataModule);

    QWidget* Widget() override;
    void UpdateGrafik() override;
    void HighlightBySortOrder(int aSortOrder) override;
    void UnHighlight() override;

    TGrafikDurchstanzlastWidget& Sketch() const { return *fWidget; }

  private:
    // Owned by the frame it was made in.
    TGrafikDurchstanzlastWidget* fWidget;
};

// The maker the punching-load dialog takes its sketch from.
TGrafikDurchstanzlastFactory DurchstanzlastSketchFactory();

}  // namespace pzw
