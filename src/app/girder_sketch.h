// The sketch of one lattice girder that the joint-shear dialog of the pages shows beside its
// editors. The graphics layer draws it (graphics/girder_sketch_view.h); the pages know only this
// interface, and the program hands the dialog a factory (SetGirderSketchFactory of
// pages/eingabe_schubtragfaehigkeit.h). Main thread only.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace pzw {

class TCAD_Document;
class TGittertraeger;
class TPZWPosition;
class TdmPZW;

class IGirderSketch {
  public:
    virtual ~IGirderSketch() = default;
    // The sketch's window; the dialog lays it out, and its parent widget owns it from then on.
    virtual QWidget* Widget() const = 0;
    // The girder shown and the position whose member draws it; null girder: only the lights.
    virtual void SetGittertraeger(const TPZWPosition* aPosition, const TGittertraeger* aGirder) = 0;
    virtual const TGittertraeger* Gittertraeger() const = 0;
    // Builds the sketch anew, resets the view and zooms to everything.
    virtual void UpdateGrafik() = 0;
    // The CAD document the sketch is drawn into (read by the tests).
    virtual TCAD_Document& Document() const = 0;
};

// Makes the sketch of a dialog on the data module's materials; null: the dialog shows none.
using TGirderSketchFactory = std::function<std::unique_ptr<IGirderSketch>(TdmPZW& aData)>;

}  // namespace pzw
