// The joint-shear dialog's girder sketch (app/girder_sketch.h) on a CAD view of its own: white
// ground, no zoom buttons or scroll bars, the sketch drawn by TGrafikGittertraeger.
#pragma once

#include <memory>

#include "app/girder_sketch.h"

namespace pzw {

// The sketch for the dialogs of the program and of the tests.
std::unique_ptr<IGirderSketch> MakeGirderSketch(TdmPZW& aData);

}  // namespace pzw
