#pragma once
// Comparisons of short properties and reference lists used by the store's sorts and searches.

#include <cstdint>
#include <functional>

#include "objectstore/property_list.h"

namespace pzw {

// Three-way comparisons of short values: negative, 0 or positive.
using TShortPropertyCompare = int (*)(const TPropertyObject_Short& A, const TPropertyObject_Short& B);

int CompareShortText(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortTextDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortNumber(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortNumberDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortBoolean(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortBooleanDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
// Choice values compare through a caller's procedure; the store's sorts pass none, so they are equal.
int CompareShortChoose(const TPropertyObject_Short& A, const TPropertyObject_Short& B);
int CompareShortChooseDesc(const TPropertyObject_Short& A, const TPropertyObject_Short& B);

// The comparison for a value of Property's kind, nullptr for kinds without one.
TShortPropertyCompare ShortPropertyComparer(const TPropertyObject_Short& Property, bool Ascending);

// Entry by entry over L1 (up to the shorter list) with the comparison of L1's entry; the first
// non-zero answer. Both missing 0, only L2 missing 1, only L1 missing -1.
int CompareRefLists(const TPropertyList_Short* L1, const TPropertyList_Short* L2);

// Reference search of a search object: SProps holds one Boolean per position of SRefs; at every
// selected position the candidate's reference must compare equal (unequal with Negate).
bool MatchesRefPattern(const TPropertyList_Short* SRefs, const TPropertyList* SProps,
                       const TPropertyList_Short* CandidateRefs, bool Negate);

}  // namespace pzw
