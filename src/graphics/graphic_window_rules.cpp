/*
 * Maps graphics tabs to view kinds and back, and steps through tabs and quarter turns, with a
 * constant tab table as the only stored data. Reaction hands its caller a function that changes
 * the position when it is run, so asking for the reaction alone changes nothing.
 */
#include "graphics/graphic_window_rules.h"

#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"

namespace pzw {

const std::array<TGraphicTabInfo, gtCount>& GraphicTabs() {
    // The rows follow the order of TGraphicTab, so a tab's value is the index of its row.
    static const std::array<TGraphicTabInfo, gtCount> tabs = {{
        {"tsDraufsicht", "Draufsicht_", 400142},
        {"tsSchnitt", "Schnitt_", 400143},
        {"ts3D", "3D_", 400141},
        {"tsVerbundnachweis", "Verbundnachweis_", 400328},
        {"tsStahlpilz", "Stahlpilz_", 20000142},
    }};
    return tabs;
}

TGraphicTab TabOfAnsicht(TGrafikAnsichtPZW aAnsicht) {
    switch (aAnsicht) {
        case ga2D_Draufsicht:
            return gtDraufsicht;
        case ga2D_Schnitt:
            return gtSchnitt;
        case ga3D:
            return gt3D;
        case ga2D_DraufsichtStahlpilz:
            return gtStahlpilz;
        case ga2D_Bewehrung:
            break;
    }
    // One past the last row of GraphicTabs(): test for it before indexing.
    return gtCount;
}

TGrafikAnsichtPZW AnsichtOfTab(TGraphicTab aTab) {
    switch (aTab) {
        case gtSchnitt:
            return ga2D_Schnitt;
        case gt3D:
        // Not reversible: TabOfAnsicht turns ga3D into gt3D.
        case gtVerbundnachweis:
            return ga3D;
        case gtStahlpilz:
            return ga2D_DraufsichtStahlpilz;
        default:
            return ga2D_Draufsicht;
    }
}

bool SetAnsichtRebuilds(TGrafikAnsichtPZW aNew, TGrafikAnsichtPZW aCurrent, bool aUpdateGrafik,
                        bool aForceUpdate) {
    return aUpdateGrafik && (aForceUpdate || aNew != aCurrent);
}

int NextTab(int aTab, int aCount) {
    // With five tabs, 4 gives (4 + 1) % 5 = 0; the test keeps a zero count out of the modulo.
    return aCount <= 0 ? 0 : (aTab + 1) % aCount;
}

TGrafikRotation90 NextGrafikRotation(TGrafikRotation90 aRotation) {
    return static_cast<TGrafikRotation90>((static_cast<int>(aRotation) + 1) % 4);
}

namespace graphicwindow {

TReaction Reaction(int aItem) {
    TReaction reaction;
    switch (aItem) {
        case item::kQuarterTurn:
            reaction.Model.Write = [](TPZWPosition& aP) {
                aP.FGrafikRotation = NextGrafikRotation(aP.FGrafikRotation);
            };
            reaction.Show.Turn = true;
            break;
        default:
            break;
    }
    return reaction;
}

}  // namespace graphicwindow

}  // namespace pzw
