// A small drawing for the view tests: a frame, its diagonals, a circle and a filled square in
// three colours on the standard construction.
#pragma once

#include "cad/document.h"

namespace pzw::test {

inline void FillTestDrawing(TCAD_Document& aDoc) {
    TCAD_EntityList& list = *aDoc.CurrentConstruction->Entities();
    const TPoint3D z{0, 0, 1};
    aDoc.CurrentColIndex = 5;  // blue
    const TPoint3D frame[] = {{0, 0, 0}, {400, 0, 0}, {400, 200, 0}, {0, 200, 0}};
    for (int i = 0; i < 4; ++i) list.AddLine(0, 1, 0, z, 0, frame[i], frame[(i + 1) % 4]);
    aDoc.CurrentColIndex = 1;  // red
    list.AddLine(0, 1, 0, z, 0, frame[0], frame[2]);
    list.AddLine(0, 1, 0, z, 0, frame[1], frame[3]);
    aDoc.CurrentColIndex = 3;  // green
    list.AddCircle(0, 1, 0, z, 0, 0, {200, 100, 0}, 60);
    list.AddSolid(0, 1, 0, {20, 20, 0}, {60, 20, 0}, {20, 60, 0}, {60, 60, 0}, z, 0);
    aDoc.CurrentColIndex = 256;
}

}  // namespace pzw::test
