/*
 * Keeps the paper spaces, the model space and the layouts of a document in lists that own their
 * items. A change to an item calls its OnChange, which the list has set to pass the change on to
 * its own listener. Items are named before they are hooked, so that setting them up is not
 * reported. The Assign methods empty the list first and then refill it item by item, so the source
 * must be a different list.
 */
#include "cad/spaces.h"

#include <cctype>

#include "cad/document.h"
#include "cad/entity.h"

namespace pzw {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void TCadSpaceBase::SetName(const std::string& v) {
    if (v == FName) return;
    FName = v;
    DoChange();
}

void TCadSpaceBase::SetHandleText(const std::string& v) {
    if (v == FHandle) return;
    FHandle = v;
    DoChange();
}

void TCadSpaceBase::SetFlag(std::uint8_t v) {
    if (v == FFlag) return;
    FFlag = v;
    DoChange();
}

void TCadSpaceBase::SetBasePoint(const TPoint3D& v) {
    if (v.Equals(FBasePoint, 0)) return;
    FBasePoint = v;
    DoChange();
}

void TCadSpaceBase::SetDescription(const std::string& v) {
    // Changing "Plan" to "PLAN" is dropped here, whereas SetName compares exactly and would store
    // it.
    if (SameTextIgnoringCase(v, FDescription)) return;
    FDescription = v;
    DoChange();
}

void TCadSpaceBase::SetLayoutObjHandle(const std::string& v) {
    FLayoutObjHandle = v;
    DoChange();
}

TCAD_PaperSpace::TCAD_PaperSpace(TCAD_Document* aDocument)
    : FEntityList(std::make_unique<TCAD_EntityList>(aDocument, eltStandard)), FMatrix(IdentityMatrix) {
    FMatrix.val[1][1] = -1;
    FMatrix.val[2][2] = -1;
}

// Defined here because the header only declares TCAD_EntityList, and unique_ptr needs the complete
// type to delete it.
TCAD_PaperSpace::~TCAD_PaperSpace() = default;

void TCAD_PaperSpace::SetEntityList(const TCAD_EntityList* aList) {
    if (aList) FEntityList->assign(*aList);
}

void TCAD_PaperSpace::assign(const TCAD_PaperSpace& aSource) {
    // The fields are written directly instead of through the setters, so listeners hear of one
    // change, after the entities are copied too. OnChange is not copied, and the space stays
    // hooked to its own list.
    FName = aSource.FName;
    FHandle = aSource.FHandle;
    FFlag = aSource.FFlag;
    FXRefPath = aSource.FXRefPath;
    FBasePoint = aSource.FBasePoint;
    FDescription = aSource.FDescription;
    FLayoutObjHandle = aSource.FLayoutObjHandle;
    SetEntityList(&aSource.EntityList());
    DoChange();
}

TCAD_Entity* TCAD_PaperSpace::GetEntityByHandle(const std::string& aHandle) const {
    return FEntityList->GetEntityByHandle(aHandle);
}

void TCAD_ModelSpace::assign(const TCAD_ModelSpace& aSource) {
    FName = aSource.FName;
    FHandle = aSource.FHandle;
    FFlag = aSource.FFlag;
    FXRefPath = aSource.FXRefPath;
    FDescription = aSource.FDescription;
    FLayoutObjHandle = aSource.FLayoutObjHandle;
    DoChange();
}

int TCAD_PaperSpaceList::Add(std::unique_ptr<TCAD_PaperSpace> aSpace) {
    if (!aSpace) return -1;
    // The hook holds the address of this list, so the list must stay in place as long as its items
    // can report changes.
    aSpace->OnChange = ItemHook();
    FList.push_back(std::move(aSpace));
    DoChange();
    return Count() - 1;
}

// Unlike Add, this does not announce the new space and does not look for an existing one of the
// same name. The list keeps ownership of the returned pointer's target.
TCAD_PaperSpace* TCAD_PaperSpaceList::NewPaperSpace(const std::string& aName) {
    auto space = std::make_unique<TCAD_PaperSpace>(FDocument);
    space->SetName(aName);
    space->OnChange = ItemHook();
    FList.push_back(std::move(space));
    return FList.back().get();
}

int TCAD_PaperSpaceList::Create_Or_Find_PaperSpace(const std::string& aName) {
    // The name is matched without regard to case, so asking for "plan" finds "PLAN" and creates
    // nothing.
    const int index = IndexOfName(aName);
    if (index != -1) return index;
    auto space = std::make_unique<TCAD_PaperSpace>(FDocument);
    space->SetName(aName);
    return Add(std::move(space));
}

void TCAD_PaperSpaceList::Assign(const TCAD_PaperSpaceList& aSource) {
    Clear();
    // Clear announces once and each assign once more, so copying three spaces gives four
    // notifications.
    for (const auto& s : aSource.FList) NewPaperSpace(s->Name())->assign(*s);
    CopyBase(aSource);
    LastUpdate = aSource.LastUpdate;
    UpdateNr = aSource.UpdateNr;
    Serverinfo = aSource.Serverinfo;
    SecurityValue = aSource.SecurityValue;
    SortOrder = aSource.SortOrder;
}

void TCAD_PaperSpaceList::Clear() {
    FList.clear();
    DoChange();
}

int TCAD_PaperSpaceList::IndexOfHandle(const std::string& aHandle) const {
    // Handles are compared exactly, unlike names. An empty handle finds the first space that has
    // none set.
    return FirstIndex([&](const TCAD_PaperSpace& s) { return s.PaperSpaceHandle() == aHandle; });
}

TCAD_Entity* TCAD_PaperSpaceList::GetEntityByHandle(const std::string& aHandle) const {
    // The first hit in list order wins, so a handle that occurs in two spaces gives the entity of
    // the earlier one.
    for (const auto& s : FList)
        if (TCAD_Entity* e = s->GetEntityByHandle(aHandle)) return e;
    return nullptr;
}

TCAD_ModelSpaceList::TCAD_ModelSpaceList(TCAD_Document* aDocument) : TCadSpaceList(aDocument, -8) {
    CreateStandardModelSpace();
}

TCAD_ModelSpace* TCAD_ModelSpaceList::NewModelSpace(const std::string& aName) {
    if (FList.empty()) {
        auto space = std::make_unique<TCAD_ModelSpace>();
        space->SetName(aName);
        space->OnChange = ItemHook();
        FList.push_back(std::move(space));
    }
    // Announced even when the existing space is returned. The block above guarantees an item, so
    // back() is never called on an empty list.
    DoChange();
    return FList.back().get();
}

void TCAD_ModelSpaceList::CreateStandardModelSpace() {
    // StoreHandle keeps the handle from being reported on its own. A space that already exists
    // keeps its name and only gets its handle reset.
    NewModelSpace("Modellbereich")->StoreHandle("Modellbereich");
    DoChange();
}

void TCAD_ModelSpaceList::Clear() {
    // Nothing is announced until the new space is in place, so listeners never see an empty list.
    // Pointers to the old space are invalid from here on.
    FList.clear();
    CreateStandardModelSpace();
    DoChange();
}

void TCAD_ModelSpaceList::Assign(const TCAD_ModelSpaceList& aSource) {
    Clear();
    // NewModelSpace returns the space that Clear has just made; assign then gives it the source's
    // name and handle.
    for (const auto& s : aSource.FList) NewModelSpace(s->Name())->assign(*s);
    CopyBase(aSource);
}

int TCAD_ModelSpaceList::IndexOfHandle(const std::string& aHandle) const {
    return FirstIndex([&](const TCAD_ModelSpace& s) { return s.ModelSpaceHandle() == aHandle; });
}

void TCAD_Layout::assign(const TCAD_Layout& aSource) {
#define PZW_LAYOUT_COPY(type, name) F##name = aSource.F##name;
    // Copies each value named in the header's list, so a value added there is included without a
    // change here. The document and OnChange are not in that list and stay as they are.
    PZW_LAYOUT_VALUES(PZW_LAYOUT_COPY)
#undef PZW_LAYOUT_COPY
    DoChange();
}

bool TCAD_Layout::IsLayoutUsed() const {
    if (!FDocument) return false;
    const TCAD_PaperSpaceList& spaces = FDocument->PaperSpaces;
    // Handles match without regard to case here, so "1f" and "1F" count as the same layout, while
    // IndexOfHandle tells them apart.
    for (int i = 0; i < spaces.Count(); ++i)
        if (SameTextIgnoringCase(spaces.Get(i)->LayoutObjHandle(), FLayoutHandle)) return true;
    return false;
}

int TCAD_Layout::GetSaveSize() const {
    // The fixed part plus the byte lengths of six strings: a layout with only the name "Plan"
    // gives 194. A string added to the value list has to be added here by hand.
    return 190 + static_cast<int>(FName.size() + FUCSObjHandle.size() + FPaperSpaceBlockHandle.size() +
                                  FBaseUCSObjHandle.size() + FLastActiveVPort.size() + FLayoutHandle.size());
}

int TCAD_LayoutList::Add(std::unique_ptr<TCAD_Layout> aLayout) {
    if (!aLayout) return -1;
    aLayout->OnChange = ItemHook();
    FList.push_back(std::move(aLayout));
    // The new layout is not announced; only its later changes reach the list's listener.
    return Count() - 1;
}

TCAD_Layout* TCAD_LayoutList::NewItem(const std::string& aName) {
    auto layout = std::make_unique<TCAD_Layout>(FDocument);
    layout->SetName(aName);
    // Add returns -1 only for null, so Get finds the new layout here. The pointer is valid until
    // the list removes or replaces it.
    return Get(Add(std::move(layout)));
}

int TCAD_LayoutList::Create_Or_Find_Layout(const std::string& aName) {
    const int index = IndexOfName(aName);
    if (index != -1) return index;
    auto layout = std::make_unique<TCAD_Layout>(FDocument);
    layout->SetName(aName);
    return Add(std::move(layout));
}

void TCAD_LayoutList::Assign(const TCAD_LayoutList& aSource) {
    Clear();
    for (const auto& l : aSource.FList) NewItem(l->Name())->assign(*l);
    CopyBase(aSource);
}

void TCAD_LayoutList::Clear() {
    FList.clear();
    DoChange();
}

int TCAD_LayoutList::IndexOfHandle(const std::string& aHandle) const {
    return FirstIndex([&](const TCAD_Layout& l) { return l.LayoutHandle() == aHandle; });
}

}  // namespace pzw
