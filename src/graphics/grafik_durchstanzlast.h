// The plan sketch of the punching-load dialog: the support, the load-introduction area reaching
// halfway towards the neighbouring supports, each neighbour with its axes and the dimension
// chain of its span. The drawing generator of the position's member draws it into a CAD
// document of the sketch's own, turned to the plan rotation of the position.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/design_views.h"
#include "graphics/grafik_objects.h"

namespace pzw {

class TCADMainForm;

// The neighbouring supports the sketch draws, in the order of the enumeration: for a column
// every side that is not at a slab edge; left, right and bottom for a wall end; left and bottom
// for a wall corner; none for the other supports.
std::vector<TNachbarStuetzeType> SketchNachbarn(const TPZWPosition& aPosition);

class TGrafikDurchstanzlast : public TPZWCustomGrafik {
  public:
    // The document stays the caller's and must outlive the sketch.
    TGrafikDurchstanzlast(TCAD_Document& aDocument, TCurrentPositionSource aPosition);

    // The base height times the largest of 2 and the four spans in metres, times 1.5.
    double GetMassTextHeight() const override;
    // Empties layers and the current floor and draws the sketch of the current position, upright.
    void Build();
    // Build, turned to the plan rotation of the position, everything in sight.
    void UpdateGrafik();
    // Selects the constructions of a sort order (0: none) and redraws.
    void HighlightBySortOrder(int aSortOrder);
    void UnHighlight();
    // A pick in the sketch: the nearest of the picked constructions becomes the only selected
    // one and is handed to OnConstructionClicked (nothing without one, or when none was hit).
    void DoConstructionsSelected() override;
    TConstructionClicked OnConstructionClicked;
    // The quarter turns the sketch shows now.
    TGrafikRotation90 Rotation() const { return fRotation; }

  private:
    TPZWPosition* Position() const { return fPosition ? fPosition() : nullptr; }

    TCurrentPositionSource fPosition;
    TGrafikRotation90 fRotation = gr0;
};

// The sketch on its window: the CAD host form filling the widget.
class TGrafikDurchstanzlastWidget : public QWidget {
    Q_OBJECT
  public:
    TGrafikDurchstanzlastWidget(QWidget* aParent, TCurrentPositionSource aPosition);
    ~TGrafikDurchstanzlastWidget() override;

    TGrafikDurchstanzlast& Grafik() const { return *fGrafik; }
    TCADMainForm& Form() const { return *fForm; }

  private:
    TCADMainForm* fForm = nullptr;
    std::unique_ptr<TGrafikDurchstanzlast> fGrafik;
};

}  // namespace pzw
