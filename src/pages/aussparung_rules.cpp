/*
 * Changes a slab's list of openings and decides which adjustment rows a design code shows. Adding,
 * editing and deleting act at once on what is passed in, whereas the delete-all reaction changes
 * nothing itself: it hands back a function to be run on the position, with the items that follow
 * it.
 */
#include "pages/aussparung_rules.h"

#include <algorithm>

#include "parameter/core/inits.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/position.h"

namespace pzw::aussparungpage {

TAussparung* AddAussparung(TAussparungList& aList, TAussparungsTyp aTyp, double aB) {
    using I = TInits::Aussparung;
    if (aList.Count() >= kMaxAussparungen) return nullptr;
    const bool circle = aTyp == atCircle;
    double y =
        aList.Count() == 0 ? I::First_y_() : aList[aList.Count() - 1].MittelPunkt().y + I::Next_Deltay_();
    const double size = circle ? I::Circle_d_() : I::Rectangle_d_();
    // Keeps the centre at least one full size beyond the column's edge: with aB 300 and size 200
    // it lies at -350 or lower, wherever the last opening was.
    y = std::min(y, -aB / 2 - size);
    const TPoint3D centre{I::First_x_(), y, 0};
    return circle ? aList.NewCircle(centre, I::Circle_d_())
                  : aList.NewRect(centre, I::Rectangle_b_(), I::Rectangle_d_());
}

void EditAussparung(TAussparung& aOpening, TColumn aColumn, double aValue) {
    // The Init calls take the full set of measures, so the unchanged ones are read first and
    // passed back.
    TPoint3D m = aOpening.MittelPunkt();
    double width = aOpening.Width();
    double height = aOpening.Height();
    switch (aColumn) {
        case TColumn::X:
            m.x = aValue;
            break;
        case TColumn::Y:
            m.y = aValue;
            break;
        case TColumn::Width:
            width = aValue;
            break;
        case TColumn::Height:
            height = aValue;
            break;
    }
    if (aOpening.Typ() == atCircle) {
        // a circle has one size: the value of whichever size column was typed into
        aOpening.InitCircle(m, aColumn == TColumn::Height ? height : width);
    } else {
        aOpening.InitRectangle(m, width, height);
    }
}

bool DeleteAussparungen(TAussparungList& aList, std::vector<int> aRows) {
    std::sort(aRows.begin(), aRows.end());
    // A row may go once, and the highest goes first: {3, 1, 3} deletes 3, then 1. A repeated row
    // would take the opening that moved up into its place, and ascending order would shift the
    // rows still to come.
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    bool deleted = false;
    for (auto row = aRows.rbegin(); row != aRows.rend(); ++row)
        if (*row >= 0 && *row < aList.Count()) {
            aList.Delete(*row);
            deleted = true;
        }
    return deleted;
}

bool ShowManuell(TBemessungsvorschriftPZW aCode) {
    return aCode == bvSIA || aCode == bvEC2 || aCode == bvGutachten || aCode == bvEC2_Z_90_9_901;
}

bool ShowDeltaU(TBemessungsvorschriftPZW aCode, bool aManuell) {
    return aManuell && ShowManuell(aCode);
}

TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) {
    TModelReaction r;
    if (aItem != kAussparungenAlleLoeschen || !aPosition.FBeton) return r;
    // Runs after this function has returned and needs FBeton set in the position it is given.
    r.Write = [](TPZWPosition& aP) { aP.FBeton->FAussparungen.Clear(); };
    r.FollowUps = {item::kRebuildDrawing, kAussparungGeloescht};
    return r;
}

}  // namespace pzw::aussparungpage
