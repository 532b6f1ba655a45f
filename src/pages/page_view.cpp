/*
 * Switches the drawing to a page's view when the page's navigation group becomes active.
 * ActivatePageView does nothing while the group is already active, so repeated calls cost no
 * redraw.
 */
#include "pages/page_view.h"

namespace pzw {

void ShowPageView(IPageGraphic* aGraphic, TGrafikDetail aGrafikDetail, TGrafikAnsichtPZW aGrafikAnsicht,
                  bool aKeepPopupMenu, const TObjProc& aRedraw) {
    if (!aGraphic) return;
    if (!aKeepPopupMenu) aGraphic->RemovePopupMenu();
    aGraphic->SetGrafikDetail(aGrafikDetail);
    aGraphic->SetGrafikAnsicht(aGrafikAnsicht, false, false);
    aGraphic->UnHighlight();
    if (aRedraw)
        aRedraw();
    else
        aGraphic->UpdateGraphicAndResetZoom();
}

bool ActivatePageView(TdmPZW& aDataModule, IPageGraphic* aGraphic, TNavBarGroupType aGroup,
                      TGrafikDetail aGrafikDetail, TGrafikAnsichtPZW aGrafikAnsicht) {
    if (aDataModule.ActiveNavBarGroup == aGroup) return false;
    // The group is stored even without a graphics window, so true reports a change of group and
    // not a redraw.
    aDataModule.ActiveNavBarGroup = aGroup;
    ShowPageView(aGraphic, aGrafikDetail, aGrafikAnsicht);
    return true;
}

}  // namespace pzw
