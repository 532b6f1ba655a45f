/*
 * Ties every page slot to its navigation group, its design-code families and its object name, and
 * decides whether a page of a family serves a US position or another one. The rows also set the
 * order in which the main window creates, shows and notifies its pages.
 */
#include "app/main_parts.h"

#include "app/main_window.h"

namespace pzw {

const std::array<TPageSlotInfo, kPageSlotCount>& PageSlots() {
    using F = TPageFamily;
    using W = TPZWMainForm;
    static const std::array<TPageSlotInfo, kPageSlotCount> table{{
        {TPageSlot::Projekt, W::ngProjektverwaltung, F::All, F::All, "frmEingabeProjekt"},
        {TPageSlot::Stuetze, W::ngStuetze, F::All, F::All, "frmEingabeStuetze"},
        {TPageSlot::Beton, W::ngBeton, F::EU, F::EU, "frmEingabeBeton"},
        {TPageSlot::BetonUS, W::ngBeton, F::US, F::US, "frmEingabeBetonUS"},
        {TPageSlot::Bewehrung, W::ngBewehrung, F::EU, F::EU, "frmEingabeBewehrung"},
        {TPageSlot::BewehrungUS, W::ngBewehrung, F::US, F::US, "frmEingabeBewehrungUS"},
        {TPageSlot::Aussparungen, W::ngAussparungen, F::All, F::All, "frmEingabeAussparungen"},
        {TPageSlot::Belastung, W::ngBelastung, F::EU, F::EU, "frmEingabeBelastung"},
        {TPageSlot::BelastungUS, W::ngBelastung, F::US, F::US, "frmEingabeBelastungUS"},
        {TPageSlot::Stahlpilz, W::ngStahlpilz, F::All, F::EU, "frmEingabeStahlpilz"},
        {TPageSlot::ErgebnisUS, W::ngErgebnis, F::US, F::US, "frmEingabeErgebnisUS"},
        {TPageSlot::Ergebnis, W::ngErgebnis, F::EU, F::EU, "frmEingabeErgebnis"},
    }};
    return table;
}

const TPageSlotInfo& PageSlotInfo(TPageSlot aSlot) {
    // The slot's value is the row index, so a row out of slot order would describe another page;
    // at() throws for Count and beyond.
    return PageSlots().at(static_cast<std::size_t>(aSlot));
}

bool PageServes(TPageFamily aFamily, bool aUS) {
    switch (aFamily) {
        case TPageFamily::All:
            return true;
        case TPageFamily::EU:
            return !aUS;
        case TPageFamily::US:
            return aUS;
    }
    // Reached only by a value outside the enumeration, which then serves no position.
    return false;
}

}  // namespace pzw
