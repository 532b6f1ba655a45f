/*
 * Works out indexes, names and texts for the project page from the arguments alone, with no state
 * kept between calls.
 */
#include "pages/projekt_rules.h"

#include <algorithm>

#include "parameter/model/project.h"

namespace pzw::projektpage {

// With reference 2 of 5, Before gives 2 and the other direction 3. The cap at aCount turns a
// reference at or past the end into an append.
std::size_t InsertIndex(std::size_t aReference, TDirectionType aDirection, std::size_t aCount) {
    if (aDirection == TDirectionType::Before) return std::min(aReference, aCount);
    return std::min(aReference + 1, aCount);
}

// The number comes from the count, not from the names in use: "P" with 3 positions gives "P 4",
// which may already exist.
std::string ProposedName(const std::string& aPrefix, std::size_t aCount) {
    return aPrefix + ' ' + std::to_string(aCount + 1);
}

bool IsNameTaken(const TPZWPositions& aPositions, const std::string& aName) {
    for (std::size_t i = 0; i < aPositions.Count(); ++i)
        if (aPositions[i]->FNumber == aName) return true;
    return false;
}

TCodeIcon IconOf(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    switch (aBemessungsvorschrift) {
        case bvEC2:
        case bvEC2_Z_90_9_901:
            return TCodeIcon::ETA;
        case bvACI318_11_US:
        case bvACI318_11_SI:
            return TCodeIcon::ACI;
        case bvCSAA23_3_04_US:
        case bvCSAA23_3_04_SI:
            return TCodeIcon::CSA;
        case bvSIA:
        case bvGutachten:
        case bvSIA262_2013:
        case bvSIA262_2013Gutachten:
            return TCodeIcon::SIA;
        default:
            return TCodeIcon::None;
    }
}

std::string DeleteQuestion(const std::string& aOne, const std::string& aMany, const std::string& aUnnamed,
                           const std::vector<std::string>& aNames) {
    std::string names;
    for (const std::string& name : aNames) {
        if (!names.empty()) names += ", ";
        names += '"' + (name.empty() ? aUnnamed : name) + '"';
    }
    // An empty list also takes the plural text.
    std::string question = aNames.size() == 1 ? aOne : aMany;
    // Only the first marker is replaced, and the inserted names are not searched again, so a "%s"
    // inside a name stays as typed.
    if (const std::size_t at = question.find("%s"); at != std::string::npos) question.replace(at, 2, names);
    return question;
}

std::string PickerProjectName(const std::string& aBauvorhaben, const std::string& aProjektnummer) {
    // Text of blanks alone counts as empty, but the text chosen is returned untrimmed.
    const auto blank = [](const std::string& aText) {
        return aText.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    if (!blank(aBauvorhaben)) return aBauvorhaben;
    if (!blank(aProjektnummer)) return aProjektnummer;
    return "-";
}

}  // namespace pzw::projektpage
