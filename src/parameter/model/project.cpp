/*
 * Manages a project's positions and keeps one of them current, with header, report and order data
 * beside them. The position list owns its entries, while the project refers to the current one by
 * a plain pointer, which has to be cleared before that entry is freed. New and duplicated
 * positions are fully set up first and then enter the list through one insert method. Reading and
 * writing files is delegated to a service shared by all projects, which must be installed
 * beforehand.
 */
#include "parameter/model/project.h"

#include <cmath>
#include <stdexcept>

namespace pzw {

PZW_PERSIST_REGISTER(TPZWPositions, TObjectList<TPZWPosition>, "PZWProject.TPZWPositions") {}

// The current position is not among the registered fields; when none is set, GetCurrentPosition
// falls back to the first.
PZW_PERSIST_REGISTER(TProject, TCustomParameter, "PZWProject.TProject") {
    PZW_FIELD(FBauteil);
    PZW_FIELD(FBauvorhaben);
    PZW_FIELD(FProjektnummer);
    PZW_FIELD(FAnschrift);
    PZW_FIELD(FBearbeiter);
    PZW_FIELD(FFileName);
    PZW_FIELD(FDate);
    PZW_FIELD(FPositions);
    PZW_FIELD(FBestelldaten);
    PZW_FIELD(FReportType);
    PZW_FIELD(FReportDateMode);
    PZW_FIELD(FReportDate);
    PZW_FIELD(FReportShowPageNumber);
    PZW_FIELD(FReportFirstPageNumber);
}

// ---- positions ----

TPZWPosition* TPZWPositions::Insert(std::unique_ptr<TPZWPosition> aPosition, std::size_t aIndex) {
    // An index equal to the count is allowed and appends.
    if (aIndex > FItems.size()) throw std::out_of_range("TPZWPositions: index out of range");
    // The address is taken before the move, which leaves aPosition empty.
    TPZWPosition* added = aPosition.get();
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(aIndex), std::move(aPosition));
    return added;
}

TPZWPosition* TPZWPositions::NewPosition(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    return NewPosition(aBemessungsvorschrift, FItems.size());
}

TPZWPosition* TPZWPositions::NewPosition(TBemessungsvorschriftPZW aBemessungsvorschrift, std::size_t aIndex) {
    auto position = std::make_unique<TPZWPosition>(aBemessungsvorschrift);
    position->Initialize();
    return Insert(std::move(position), aIndex);
}

TPZWPosition* TPZWPositions::DuplicatePosition(const TPZWPosition& aSource) {
    return DuplicatePosition(aSource, FItems.size());
}

// The copy is complete before it is inserted, so an exception on the way leaves the list
// unchanged. aSource may be in this same list: inserting shifts the owning pointers, not the
// positions themselves.
TPZWPosition* TPZWPositions::DuplicatePosition(const TPZWPosition& aSource, std::size_t aIndex) {
    auto position = std::make_unique<TPZWPosition>(aSource.Bemessungsvorschrift());
    position->Initialize();
    position->Assign(aSource);
    return Insert(std::move(position), aIndex);
}

void TPZWPositions::Initialize() {
    for (auto& position : FItems) position->Initialize();
}

// Compares addresses and not contents, so a duplicate with equal values is not taken for its
// source.
int TPZWPositions::IndexOf(const TPZWPosition* aPosition) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == aPosition) return static_cast<int>(i);
    return -1;
}

bool TPZWPositions::Remove(const TPZWPosition* aPosition) {
    const int index = IndexOf(aPosition);
    if (index < 0) return false;
    FItems.erase(FItems.begin() + index);
    return true;
}

void TPZWPositions::Move(std::size_t aFrom, std::size_t aTo) {
    if (aFrom >= FItems.size() || aTo >= FItems.size())
        throw std::out_of_range("TPZWPositions: index out of range");
    // Ownership is held here while the list closes up, so erase removes only an empty slot. aTo
    // counts in the shortened list: moving 0 to 2 in A, B, C gives B, C, A.
    std::unique_ptr<TPZWPosition> moved = std::move(FItems[aFrom]);
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(aFrom));
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(aTo), std::move(moved));
}

void TPZWPositions::SetAllIsSelected() {
    for (auto& position : FItems) position->FIsSelected = true;
}

bool TPZWPositions::AllPositionsEU() const {
    for (const auto& position : FItems)
        if (!position->IsBemessungsvorschriftEU()) return false;
    return true;
}

bool TPZWPositions::AllPrintableShort() const {
    for (const auto& position : FItems)
        if (!position->IsPrintableShort()) return false;
    return true;
}

bool TPZWPositions::AllPrintableLong() const {
    for (const auto& position : FItems)
        if (!position->IsPrintableLong()) return false;
    return true;
}

// Unlike the All tests, this is false for an empty list.
bool TPZWPositions::IsStahlpilzVorhanden() const {
    for (const auto& position : FItems)
        if (position->IsStahlpilzVorhanden()) return true;
    return false;
}

// ---- project ----

namespace {
// Not owned: whoever installs the service must keep it alive until it is replaced or removed.
IProjectFileIO* gProjectFileIO = nullptr;
}  // namespace

void TProject::SetFileIO(IProjectFileIO* aFileIO) {
    gProjectFileIO = aFileIO;
}

IProjectFileIO* TProject::FileIO() {
    return gProjectFileIO;
}

// Both objects must exist before the body runs, because Initialize uses them. Called from the
// constructor, it is this class's version that runs.
TProject::TProject()
    : FPositions(std::make_unique<TPZWPositions>()), FBestelldaten(std::make_unique<TBestelldaten>()) {
    Initialize();
}

TProject::~TProject() {
    FBestelldaten.reset();
    FPositions.reset();
}

void TProject::Initialize() {
    FBauteil.clear();
    FBauvorhaben.clear();
    FProjektnummer.clear();
    FAnschrift.clear();
    FBearbeiter.clear();
    FFileName.clear();
    const double now = LocalNow();
    FDate.Value = now;
    FReportType = rtLang;
    FReportDateMode = TReportDateType::Today;
    // Drops the time of day: 45000.75 becomes 45000, while FDate keeps the fraction.
    FReportDate.Value = std::floor(now);
    FReportFirstPageNumber = 1;
    FReportShowPageNumber = false;
    FPositions->Initialize();
    FBestelldaten->Initialize();
}

void TProject::New(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    // Clear frees the positions, so the pointer is dropped first.
    FCurrentPosition = nullptr;
    FPositions->Clear();
    FCurrentPosition = FPositions->NewPosition(aBemessungsvorschrift);
    // This also initialises the new position again, but leaves it current.
    Initialize();
}

TPZWPosition* TProject::GetCurrentPosition() {
    // The choice is stored, so later calls return the same position even if another becomes first.
    if (!FCurrentPosition && FPositions->Count() > 0) FCurrentPosition = (*FPositions)[0];
    return FCurrentPosition;
}

void TProject::SetCurrentPosition(TPZWPosition* aValue) {
    // Membership in the list is not checked; the caller must pass one of the project's positions
    // or null.
    FCurrentPosition = aValue;
    if (aValue) aValue->UpdateUnitSystem();
}

bool TProject::DeletePosition(const TPZWPosition* aPosition) {
    // Tested first, so a position from elsewhere does not disturb the current one.
    if (FPositions->IndexOf(aPosition) < 0) return false;
    if (FCurrentPosition == aPosition) FCurrentPosition = nullptr;
    return FPositions->Remove(aPosition);
}

TProjectLoadResult TProject::LoadFromFile(const std::filesystem::path& aFileName) {
    if (!gProjectFileIO) return TProjectLoadResult::Failed;
    // The positions the services replace must not stay current; a refused legacy import
    // replaces nothing.
    TPZWPosition* const previous = FCurrentPosition;
    FCurrentPosition = nullptr;
    try {
        if (gProjectFileIO->ConvertFromLegacyFile(*this, aFileName))
            return TProjectLoadResult::ConvertedFromLegacy;
    } catch (...) {
        FCurrentPosition = previous;
        throw;
    }
    // The current position is still unset here unless a service has set one, so the next
    // GetCurrentPosition picks the first position in the list.
    return gProjectFileIO->LoadFromFile(*this, aFileName) ? TProjectLoadResult::Loaded
                                                          : TProjectLoadResult::Failed;
}

void TProject::SaveToFile(const std::filesystem::path& aFileName) {
    if (!gProjectFileIO) throw std::logic_error("TProject.SaveToFile: no project-file services installed");
    gProjectFileIO->SaveToFile(*this, aFileName);
}

// Not const, because asking for the current position may set it. A code that is neither SIA nor US
// counts as EU.
TProjektKennungType TProject::ProjektKennung() {
    const TPZWPosition* position = GetCurrentPosition();
    if (!position) return pktEU;
    const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
    if (IsSIACode(code)) return pktCH;
    if (IsUSCode(code)) return pktUS;
    return pktEU;
}

}  // namespace pzw
