// The European result page's lines of a position, as the page draws them (apart from the sweep's
// drawing headers: the page's item list and the CAD layer name the same font styles).
#include <algorithm>
#include <string>
#include <vector>

#include "data/pzw_db.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/ergebnis_rules.h"
#include "pages/rtf_reader.h"
#include "parameter/model/position.h"

namespace pzw::test {

// The items the page builds, turned into the document the page loads and read back as the page's
// text document reads it: what the page shows, line by line, an index written as the message
// list's rich text writes it ("v<sub>Rd.c.max</sub>"). A marker the page failed to set as an
// index stays in the text as it stands ("v_Rd.c.max").
std::vector<std::string> EuropeanResultPageLines(TPZWPosition& aPosition) {
    TErgebnisRTFItemList items;
    ergebnispage::BuildResultLines(aPosition, dmPZWDB(), items);
    std::vector<std::string> lines(1);
    for (const TRtfRun& run : ParseRtf(items.GetRTF()).Runs) {
        const std::string tag = run.Format.Script < 0 ? "sub" : run.Format.Script > 0 ? "sup" : "";
        std::string::size_type begin = 0;
        while (begin <= run.Text.size()) {
            const std::string::size_type end = std::min(run.Text.find('\n', begin), run.Text.size());
            const std::string piece = run.Text.substr(begin, end - begin);
            if (!piece.empty())
                lines.back() += tag.empty() ? piece : "<" + tag + ">" + piece + "</" + tag + ">";
            if (end == run.Text.size()) break;
            lines.emplace_back();
            begin = end + 1;
        }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace pzw::test
