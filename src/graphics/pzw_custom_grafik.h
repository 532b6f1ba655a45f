// The drawing host of the design side: packs its drawing methods into the record the drawing
// generator builds with, and draws dimension segments and stud bodies and stud sections from
// the catalogue dimensions of an anchor.
#pragma once

#include "graphics/custom_grafik.h"
#include "graphics/draw_functions.h"

namespace pzw {

class TPZWCustomGrafik : public TCustomGrafik {
  public:
    using TCustomGrafik::TCustomGrafik;

    // Fills every field but addPZW3D and addPZWSchnitt, which stay as they are.
    void GetDrawFunctions(TDrawFunctions& aDrawFunctions);

    // One dimension segment: extension lines, dimension line, ticks; returns the text point.
    virtual TPoint3D AddMasskette(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                                  int aColor, TMassTextAnchorMode aAnchorMode, double aOffsetP1,
                                  double aOffsetP2);
    // The stud body revolved from its profile: a closed 32 x N polygon mesh.
    TPolygon_mesh_* AddStud3D(const catalogue::TAnchorDB& aAnchorDB, bool IsBemessungsvorschriftEU,
                              const TPoint3D& P, const TPoint3D& E, double Hoehe, double Faktor,
                              double Kuerzer);
    // The stud outline in the section with the lines that close head and transitions.
    TLWPolyline_* AddStudSchnitt(const catalogue::TAnchorDB& aAnchorDB, bool IsBemessungsvorschriftEU,
                                 const TPoint3D& P, double Hoehe);
    TAddMasskettePZWFunc MassketteFunc() {
        return [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d, int c, TMassTextAnchorMode m,
                      double o1, double o2) { return AddMasskette(p1, p2, d, c, m, o1, o2); };
    }
    TAddPZW3DFunc Stud3DFunc();
    // Turns every multi-line text of every construction towards the viewer of the document's
    // view: extrusion along the view's depth axis, angle along its x axis, so that the texts read
    // left to right on screen; the insertion points stay where they are in the world.
    void ChangeTextAusrichtung();
    TAddPZW2DSchnittFunc StudSchnittFunc();
};

}  // namespace pzw
