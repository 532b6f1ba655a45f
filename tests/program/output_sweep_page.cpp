// The European result page's lines of a position, as the page builds them (apart from the sweep's
// drawing headers: the page's item list and the CAD layer name the same font styles).
#include <string>
#include <vector>

#include "data/pzw_db.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/ergebnis_rules.h"
#include "parameter/model/position.h"

namespace pzw::test {

std::vector<std::string> EuropeanResultPageLines(TPZWPosition& aPosition) {
    TErgebnisRTFItemList items;
    ergebnispage::BuildResultLines(aPosition, dmPZWDB(), items);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < items.Count(); ++i) lines.push_back(NormalizeResultText(items[i].Text()));
    return lines;
}

}  // namespace pzw::test
