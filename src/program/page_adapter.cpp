#include "program/page_adapter.h"

namespace pzw {

TInputPageAdapter::TInputPageAdapter(std::unique_ptr<TfrmPZWCustomEingabe> aPage, const TPageEvents& aEvents)
    : fPage(std::move(aPage)) {
    fPage->OnSetGrafikUpdateAction = aEvents.SetGrafikUpdateAction;
    fPage->OnRebuildGrafik = aEvents.RebuildGrafik;
    fPage->OnResetGrafik = aEvents.ResetGrafik;
}

}  // namespace pzw
