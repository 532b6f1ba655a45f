#include "graphics/girder_sketch_view.h"

#include "cad/cad_view.h"
#include "cad/document.h"
#include "data/dm_pzw.h"
#include "graphics/cad_main_form.h"
#include "graphics/grafik_gittertraeger.h"

namespace pzw {

namespace {

class TGirderSketchView : public IGirderSketch {
  public:
    explicit TGirderSketchView(TdmPZW& aData) : fForm(new TCADMainForm(nullptr)) {
        fForm->ChangeToDrawing(false);
        if (TCAD_View* view = fForm->Document()->CADView()) {
            view->ClientAreaColor = 0xFFFFFF;
            view->SetVisibleZoomButtons(0);
            view->SetScrollsVisible(false);
        }
        fGrafik = std::make_unique<TGrafikGittertraeger>(*fForm->Document());
        fGrafik->SetMaterialLibrary(aData.MaterialLibraryGittertraeger());
    }
    // The sketch goes before the document its form owns; the form itself belongs to the
    // dialog's panel by then.
    ~TGirderSketchView() override { fGrafik.reset(); }

    QWidget* Widget() const override { return fForm; }
    void SetGittertraeger(const TPZWPosition* aPosition, const TGittertraeger* aGirder) override {
        fGrafik->SetGittertraeger(aPosition, aGirder);
    }
    const TGittertraeger* Gittertraeger() const override { return fGrafik->Gittertraeger(); }
    void UpdateGrafik() override { fGrafik->UpdateGrafik(); }
    TCAD_Document& Document() const override { return *fForm->Document(); }

  private:
    TCADMainForm* fForm;  // owned by the widget the dialog lays it into
    std::unique_ptr<TGrafikGittertraeger> fGrafik;
};

}  // namespace

std::unique_ptr<IGirderSketch> MakeGirderSketch(TdmPZW& aData) {
    return std::make_unique<TGirderSketchView>(aData);
}

}  // namespace pzw
