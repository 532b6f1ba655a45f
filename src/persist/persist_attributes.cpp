/*
 * Splits key lists, compares attribute class names and folds the instance options of a member into
 * those of its parent. The name comparison decides which attributes take part in that fold, as it
 * does for the lookup templates of the header.
 */
#include "persist/persist_attributes.h"

namespace pzw {

DoNotValidateKeys::DoNotValidateKeys(std::string_view aKeys) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = aKeys.find(',', start);
        if (comma == std::string_view::npos) {
            // The rest after the last comma is always added: "a,,b" gives "a", "" and "b", and an
            // empty text gives one empty key.
            fKeys.emplace_back(aKeys.substr(start));
            break;
        }
        fKeys.emplace_back(aKeys.substr(start, comma - start));
        start = comma + 1;
    }
}

bool SameQualifiedClassName(std::string_view aLeft, std::string_view aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        char a = aLeft[i], b = aRight[i];
        // Only ASCII letters are folded; other bytes must match exactly.
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

TPersistInstanceOptions GetPersistInstanceOptions(const TAttributeList* aMemberAttributes,
                                                  const TPersistInstanceOptions& aParentInstanceOptions) {
    TPersistInstanceOptions r = aParentInstanceOptions;
    if (!aMemberAttributes) return r;
    // The downcast below rests on the name match alone, so no unrelated attribute class may carry
    // this name in any letter case.
    for (const auto& a : *aMemberAttributes)
        if (SameQualifiedClassName(a->QualifiedClassName(), PersistInstance::cQualifiedClassName))
            r = MergePersistInstanceOptions(r, static_cast<const PersistInstance&>(*a).InstanceOptions());
    return r;
}

}  // namespace pzw
