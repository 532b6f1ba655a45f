// What the graphics window decides, as plain code: its tabs with their caption texts, which
// view a tab shows, when choosing a view rebuilds the drawing, and the tab that follows.
#pragma once

#include <array>

#include "data/window_reaction.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

enum TGraphicTab { gtDraufsicht, gtSchnitt, gt3D, gtVerbundnachweis, gtStahlpilz, gtCount };

struct TGraphicTabInfo {
    const char* Name;
    // The placeholder shown until the language texts are loaded, and the caption's text id.
    const char* Placeholder;
    int CaptionId;
};
const std::array<TGraphicTabInfo, gtCount>& GraphicTabs();

// Axis titles of the bond chart: text id and the unit appended.
inline constexpr int kBondChartBottomTitleId = 400330;
inline constexpr int kBondChartLeftTitleId = 400331;
inline constexpr const char* kBondChartBottomUnit = " [m]";
inline constexpr const char* kBondChartLeftUnit = " [N/mm\xC2\xB2]";

// The tab of a view kind; gtCount for the reinforcement view, which has no tab of its own.
TGraphicTab TabOfAnsicht(TGrafikAnsichtPZW aAnsicht);
// The view kind a tab shows: the bond chart keeps the 3D view current.
TGrafikAnsichtPZW AnsichtOfTab(TGraphicTab aTab);
// Whether choosing aNew (current aCurrent) rebuilds the drawing.
bool SetAnsichtRebuilds(TGrafikAnsichtPZW aNew, TGrafikAnsichtPZW aCurrent, bool aUpdateGrafik,
                        bool aForceUpdate);
// The tab after aTab, the first after the last.
int NextTab(int aTab, int aCount);

// The drawing's turn after aRotation by a quarter: gr0, gr90, gr180, gr270 and back to gr0.
TGrafikRotation90 NextGrafikRotation(TGrafikRotation90 aRotation);

namespace graphicwindow {

// What the window shows of an item: the position's stored turn, the whole drawing in sight.
struct TShow {
    bool Turn = false;
};
using TReaction = TPageReaction<TShow>;

// What the graphics window makes of an item in the model and what it shows: the quarter turn
// (16) stores the position's next turn, which the window then shows.
TReaction Reaction(int aItem);

}  // namespace graphicwindow

}  // namespace pzw
