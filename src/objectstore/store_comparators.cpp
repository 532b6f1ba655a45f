/*
 * Orders short values by kind and, built on that, orders and matches whole reference lists.
 * ShortPropertyComparer picks a comparison from the class or kind of one value, and
 * CompareRefLists asks it afresh for each entry. The readers TextOf, NumberOf and BooleanOf turn a
 * value of a foreign class into a neutral one, so a comparison given mixed kinds still answers.
 */
#include "objectstore/store_comparators.h"

#include "objectstore/property_kinds.h"
#include "objectstore/store_text.h"

namespace pzw {

namespace {
// Returns a reference, so the fallback for a value that is no text must be a static string; a
// local one would be gone on return.
const std::string& TextOf(const TPropertyObject_Short& p) {
    static const std::string empty;
    auto* t = dynamic_cast<const TPr_Text_Short*>(&p);
    return t ? t->Value_Text() : empty;
}
double NumberOf(const TPropertyObject_Short& p) {
    auto* n = dynamic_cast<const TPr_CustomNum_Short*>(&p);
    return n ? n->ValueAsDouble() : 0.0;
}
bool BooleanOf(const TPropertyObject_Short& p) {
    auto* b = dynamic_cast<const TPr_Boolean_Short*>(&p);
    return b && b->Value_Boolean();
}
}  // namespace

int CompareShortText(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    return CompareTextLocale(TextOf(A), TextOf(B));
}
int CompareShortTextDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    // Negating works because CompareTextLocale answers just -1, 0 or 1.
    return -CompareShortText(A, B);
}

int CompareShortNumber(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    return CompareDoubles(NumberOf(A), NumberOf(B));
}
int CompareShortNumberDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    return -CompareShortNumber(A, B);
}

int CompareShortBoolean(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    const bool a = BooleanOf(A), b = BooleanOf(B);
    if (a == b) return 0;
    return a ? 1 : -1;
}
int CompareShortBooleanDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    return -CompareShortBoolean(A, B);
}

int CompareShortChoose(const TPropertyObject_Short&, const TPropertyObject_Short&) {
    return 0;
}
int CompareShortChooseDesc(const TPropertyObject_Short&, const TPropertyObject_Short&) {
    return 0;
}

// The caller must handle nullptr. The kind comes from this one value, and the other operand is
// assumed to be of the same family.
TShortPropertyCompare ShortPropertyComparer(const TPropertyObject_Short& Property, bool Ascending) {
    if (dynamic_cast<const TPr_Text_Short*>(&Property))
        return Ascending ? CompareShortText : CompareShortTextDesc;
    if (dynamic_cast<const TPr_Boolean_Short*>(&Property))
        return Ascending ? CompareShortBoolean : CompareShortBooleanDesc;
    if (dynamic_cast<const TPr_CustomNum_Short*>(&Property))
        return Ascending ? CompareShortNumber : CompareShortNumberDesc;
    if (Property.PropertyKind() == TPropertyKind::pkChoose)
        return Ascending ? CompareShortChoose : CompareShortChooseDesc;
    return nullptr;
}

int CompareRefLists(const TPropertyList_Short* L1, const TPropertyList_Short* L2) {
    if (!L1 && !L2) return 0;
    if (!L2) return 1;
    if (!L1) return -1;
    // A common prefix counts as equal: lists of 2 and 3 entries that agree in the first two give
    // 0.
    const int n = std::min(L1->Count(), L2->Count());
    for (int i = 0; i < n; ++i) {
        const TPropertyObject_Short& a = *L1->Get(i);
        TShortPropertyCompare cmp = ShortPropertyComparer(a, true);
        // An entry without a comparison ends the whole comparison as equal; later entries are not
        // looked at.
        if (!cmp) return 0;
        const int r = cmp(a, *L2->Get(i));
        if (r != 0) return r;
    }
    return 0;
}

bool MatchesRefPattern(const TPropertyList_Short* SRefs, const TPropertyList* SProps,
                       const TPropertyList_Short* CandidateRefs, bool Negate) {
    if (!SRefs || !CandidateRefs || SRefs->Count() != CandidateRefs->Count()) return false;
    // Two empty lists match before SProps is examined, so this test has to stand above the next
    // one.
    if (SRefs->Count() == 0) return true;
    if (!SProps || SProps->Count() == 0) return false;
    for (int i = 0; i < SRefs->Count() && i < SProps->Count(); ++i) {
        auto* selected = dynamic_cast<const TPr_Boolean*>(SProps->Get(i));
        // Positions that are not selected put no condition on the candidate; with none selected
        // the answer is true.
        if (!selected || !selected->Value_Boolean()) continue;
        const bool equal = CandidateRefs->Get(i)->CompareValue(SRefs->Get(i)) == 0;
        // Fails on an equal pair with Negate, and on an unequal pair without it.
        if (equal == Negate) return false;
    }
    return true;
}

}  // namespace pzw
