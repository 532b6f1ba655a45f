/*
 * Draws the punching-load sketch in two stages: Build empties the document and lets the member's
 * generator add every part upright, then UpdateGrafik turns the view and realigns the texts. The
 * position is fetched through the source function on each use, so a change of position shows at
 * the next update. fRotation remembers the turn the view already has, which lets an update apply
 * just the difference. Picks and highlights run over the document's selected constructions and the
 * sort orders of the constructions. The widget at the end holds the form whose document the sketch
 * draws into.
 */
#include "graphics/grafik_durchstanzlast.h"

#include <QGridLayout>
#include <algorithm>

#include "cad/document.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "graphics/cad_main_form.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

// The background of the drawings (RGB 240, 240, 240).
constexpr std::uint32_t kDurchstanzlastBackground = 0xF0F0F0;

}  // namespace

// FStuetze is dereferenced unchecked, so the caller must have tested it, as Build does. A round
// column with a slab edge on the left alone gives right, top, bottom.
std::vector<TNachbarStuetzeType> SketchNachbarn(const TPZWPosition& aPosition) {
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    switch (stuetze.FTyp) {
        case stEckig:
        case stRund:
        case stOval: {
            std::vector<TNachbarStuetzeType> sides;
            if (!stuetze.IsRandLinks()) sides.push_back(nstLinks);
            if (!stuetze.IsRandRechts()) sides.push_back(nstRechts);
            if (!stuetze.IsRandOben()) sides.push_back(nstOben);
            if (!stuetze.IsRandUnten()) sides.push_back(nstUnten);
            return sides;
        }
        case stWandEnde:
            return {nstLinks, nstRechts, nstUnten};
        case stWandEcke:
            return {nstLinks, nstUnten};
        default:
            return {};
    }
}

TGrafikDurchstanzlast::TGrafikDurchstanzlast(TCAD_Document& aDocument, TCurrentPositionSource aPosition)
    : TPZWCustomGrafik(aDocument), fPosition(std::move(aPosition)) {
    if (TCAD_View* view = Document().CADView()) {
        view->ClientAreaCamera.CameraStyle = csOrthogonal;
        view->ClientAreaCamera.FocalLength = 1;
        view->ClientAreaCamera.SceneScale = 1;
    }
}

// UpdateGrafik zooms to the whole drawing, so longer spans appear at a smaller scale and need
// larger texts. With a longest span of 6 m the factor is 6 * 1.5 = 9; without a position or load
// it stays at 2 * 1.5 = 3.
double TGrafikDurchstanzlast::GetMassTextHeight() const {
    double metres = 2;
    if (const TPZWPosition* p = Position(); p && p->FLoad) {
        const TCustomLoad& load = *p->FLoad;
        for (const TLengthValue* span : {&load.FLLinks, &load.FLRechts, &load.FLOben, &load.FLUnten})
            metres = std::max(metres, span->GetValueIn(lu_m));
    }
    return TPZWCustomGrafik::GetMassTextHeight() * metres * 1.5;
}

void TGrafikDurchstanzlast::Build() {
    TCAD_Document& doc = Document();
    // The emptying precedes the checks for a complete position, so an incomplete one leaves an
    // empty sketch and not the previous drawing.
    doc.Layers.Clear(true);
    if (doc.CurrentFloor && doc.CurrentFloor->ChildList()) doc.CurrentFloor->ChildList()->Clear();
    // These pointers and the selection may refer to objects of the floor just emptied, so they are
    // dropped before anything new is built.
    doc.CurrentGroup = nullptr;
    doc.CurrentConstruction = nullptr;
    doc.SelectedConstructions.clear();
    ResetGroup("Beton");
    const TPZWPosition* p = Position();
    if (!p || !p->FBeton || !p->FStuetze || !p->FLoad) return;
    const auto g = TCustomAnbauteil::Make(p->FBeton->FBauteilposition, p->FStuetze->FTyp, false);
    const auto DF = [this] {
        TDrawFunctions functions;
        GetDrawFunctions(functions);
        return functions;
    };
    g->BuildStuetze_2DDraufsicht(*p, DF());
    g->BuildLasteinleitungsflaeche_Durchstanzlast(*p, DF());
    const std::vector<TNachbarStuetzeType> sides = SketchNachbarn(*p);
    // The outlines of all neighbours are drawn before the first dimension chain; both passes share
    // one list of sides, so each chain has its neighbour.
    for (const TNachbarStuetzeType side : sides) g->BuildNachbarStuetze_Durchstanzlast(*p, DF(), side);
    for (const TNachbarStuetzeType side : sides)
        g->BuildNachbarStuetzeMasskette_Durchstanzlast(*p, DF(), MassketteFunc(), side);
}

// Build must come first, since the loop below expects upright texts. They are realigned on each
// call, even when the view itself does not turn.
void TGrafikDurchstanzlast::UpdateGrafik() {
    Build();
    const TPZWPosition* p = Position();
    const TGrafikRotation90 rotation = p ? p->FGrafikRotation : gr0;
    TCAD_View* view = Document().CADView();
    // The view keeps its turn between calls, so it gets the step from the old rotation to the new
    // one; turning by the full rotation each time would add up.
    if (view && rotation != fRotation) view->RotateAxis(rotZ, QuarterTurnRoll(fRotation, rotation));
    fRotation = rotation;
    // The texts are built upright and turn with the drawing.
    if (rotation != gr0)
        Document().Floors.ForEachNode([&](const TUniversalCADObject& node) {
            if (node.TypID() != kTypConstruction || !node.Entities()) return;
            const TCAD_EntityList& list = *node.Entities();
            for (int i = 0; i < list.Count(); ++i)
                if (auto* text = dynamic_cast<TMText_*>(list.GetItem(i))) {
                    // Attachment and angle are both read from the upright text before either is
                    // overwritten.
                    const TTextAlignment a =
                        RotatedTextAlignment(rotation, node.SortOrder(), text->Flag71(), text->Angle());
                    text->SetFlag71(static_cast<std::uint8_t>(a.Attachment));
                    text->SetAngle(a.Angle);
                    // The extents belong to the old alignment and are rebuilt before the zoom
                    // below.
                    text->ForceRebuildExtents();
                }
        });
    if (view) Document().Zoom_Alles();
    Document().Draw();
}

void TGrafikDurchstanzlast::HighlightBySortOrder(int aSortOrder) {
    // No sort order (an edit other than a span) lights nothing up, not the unsorted outlines.
    if (aSortOrder <= 0) {
        UnHighlight();
        return;
    }
    HighlightConstructions(aSortOrder);
}

void TGrafikDurchstanzlast::UnHighlight() {
    UnSelect();
    Document().Draw();
}

// The nearest construction is determined while the list still holds all picks, then the list is
// cut down to it. The handler runs last and so finds the selection already reduced.
void TGrafikDurchstanzlast::DoConstructionsSelected() {
    if (!OnConstructionClicked) return;
    TCAD_Document& doc = Document();
    TUniversalCADObject* c = GetNearestConstruction(doc.SelectedConstructions);
    doc.SelectedConstructions.clear();
    if (!c) return;
    doc.SelectedConstructions.push_back(c->ID());
    OnConstructionClicked(c);
}

TGrafikDurchstanzlastWidget::TGrafikDurchstanzlastWidget(QWidget* aParent, TCurrentPositionSource aPosition)
    : QWidget(aParent) {
    setObjectName("GrafikDurchstanzlast");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fForm = new TCADMainForm(this);
    fForm->ChangeToDrawing(false);
    // The view is used unchecked here, so the form's document must have one by this point.
    fForm->Document()->CADView()->ClientAreaColor = kDurchstanzlastBackground;
    layout->addWidget(fForm, 0, 0);
    fGrafik = std::make_unique<TGrafikDurchstanzlast>(*fForm->Document(), std::move(aPosition));
}

// The form is a child of this widget and is deleted by QWidget's destructor, which runs after this
// body.
TGrafikDurchstanzlastWidget::~TGrafikDurchstanzlastWidget() {
    // The sketch goes before the document its form owns.
    fGrafik.reset();
}

}  // namespace pzw
