/*
 * Copies the SI name character by character, reading the separator anew on each call; the anchor's
 * stored name stays unchanged.
 */
#include "data/anchor_catalogue.h"

#include "units/format_settings.h"

namespace pzw {

std::string GetNameSI(const catalogue::TAnchorUSDB& aAnchor) {
    const std::string& separator = FormatSettings().DecimalSeparator;
    std::string name;
    for (const char c : aAnchor.NameSI) {
        if (c == ',')
            name += separator;
        else
            name += c;
    }
    return name;
}

}  // namespace pzw
