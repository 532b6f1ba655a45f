// How a page takes the drawing over when the user starts working on it: the page's navigation
// group becomes the active one, and the graphics window shows the page's detail and view.
#pragma once

#include "data/dm_pzw.h"
#include "pages/page_seams.h"

namespace pzw {

// The graphics window switched to a page's view: no popup menu (unless aKeepPopupMenu), the
// detail, the view (no redraw inside), highlighting removed, then one redraw with the zoom
// reset: aRedraw when given (the page's way, which may join the redraw of a change), else the
// window's own at once. Nothing without a graphics window.
void ShowPageView(IPageGraphic* aGraphic, TGrafikDetail aGrafikDetail, TGrafikAnsichtPZW aGrafikAnsicht,
                  bool aKeepPopupMenu = false, const TObjProc& aRedraw = nullptr);

// Makes aGroup the active navigation group; when another group was active, the graphics window
// shows the page's view (ShowPageView). True when the group changed.
bool ActivatePageView(TdmPZW& aDataModule, IPageGraphic* aGraphic, TNavBarGroupType aGroup,
                      TGrafikDetail aGrafikDetail, TGrafikAnsichtPZW aGrafikAnsicht);

}  // namespace pzw
