#include "data/anchor_catalogue.h"

#include "units/format_settings.h"

namespace pzw {

std::string TAnchorUSDB::GetNameSI() const {
    const std::string& separator = FormatSettings().DecimalSeparator;
    std::string name;
    for (const char c : NameSI) {
        if (c == ',')
            name += separator;
        else
            name += c;
    }
    return name;
}

int TAnchorEUComparer::Compare(const TAnchorEUDB& aLeft, const TAnchorEUDB& aRight) {
    const double left = aLeft.da.GetValueIn(lu_mm);
    const double right = aRight.da.GetValueIn(lu_mm);
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace pzw
