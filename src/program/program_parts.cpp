#include "program/program_parts.h"

#include "pages/ergebnis_dialogs.h"
#include "program/page_adapter.h"

namespace pzw {

TMainWindowParts ProgramParts() {
    TMainWindowParts parts;
    // The input and result pages, the graphics window and the print preview are registered
    // here as they are built (parts.Page(TPageSlot::Stuetze) = InputPageFactory<...>(), ...).
    parts.Page(TPageSlot::Ergebnis) = ErgebnisPageFactory();
    parts.FollowUp.AnpassungElementart = [](QWidget* aOwner) { return AskAnpassungElementart(aOwner); };
    parts.FollowUp.Umkonfektionierung = [](QWidget* aOwner, TdmPZW& aData,
                                           TOptionsUmkonfektionierung aOptions) {
        return AskUmkonfektionierung(aData, aOwner, aOptions);
    };
    parts.FollowUp.Teilflaechenpressung = [](QWidget* aOwner, TdmPZW& aData,
                                             TOptionsTeilflaechenpressung aOptions) {
        return AskTeilflaechenpressung(aData, aOwner, aOptions);
    };
    return parts;
}

}  // namespace pzw
