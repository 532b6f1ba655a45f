// What the pages need of the windows above and beside them, as small interfaces.
//
// The pages are built before the main window and the graphics window can be linked to them:
// they reach the drawing only through IPageGraphic, which the graphics window implements and
// the main window hands to every page (and its binder) after creating it. The main window's
// own part of the page protocol needs no interface: it sets the pages' three callbacks
// (OnSetGrafikUpdateAction, OnRebuildGrafik, OnResetGrafik), hands the update requests to its
// change handler, which keeps the strongest per notified item (TChangeHandler::
// SetGrafikUpdateAction, app/change_handling.h), and calls the protocol operations of
// TfrmPZWCustomEingabe in the order that class documents.
#pragma once

#include "parameter/core/domain_enums.h"

class QMenu;

namespace pzw {

class TSchienenstrang;

// The graphics window as the pages see it. No graphic window: the pages pass a null pointer
// and highlight nothing.
class IPageGraphic {
  public:
    virtual ~IPageGraphic() = default;
    // Highlights the constructions with that sort order in the current graphic (nothing when
    // no graphic is current).
    virtual void HighlightBySortOrder(int aSortOrder) = 0;
    // Removes the highlighting of the current graphic.
    virtual void UnHighlight() = 0;

    // ---- a page's view (pages/page_view.h); a window without views answers nothing ----
    // Removes the drawing's popup menu.
    virtual void RemovePopupMenu() {}
    // The detail level of every graphic.
    virtual void SetGrafikDetail(TGrafikDetail /*aGrafikDetail*/) {}
    // Activates the tab of the view and makes its graphic current; the pages pass false for
    // both flags (no redraw inside).
    virtual void SetGrafikAnsicht(TGrafikAnsichtPZW /*aGrafikAnsicht*/, bool /*aUpdateGrafik*/,
                                  bool /*aForceUpdate*/) {}
    // Rebuilds the current graphic and fits the zoom.
    virtual void UpdateGraphicAndResetZoom() {}

    // ---- the result page's rail grid ----
    // Highlights one rail string of the current result in the drawing (null: none).
    virtual void HighlightSchienenstrang(const TSchienenstrang* /*aStrang*/) {}
    // The drawing's pop-up menu: the rail grid's add and delete menu, or none (null). The menu
    // stays the page's.
    virtual void SetPopupMenu(QMenu* /*aMenu*/) {}
};

}  // namespace pzw
