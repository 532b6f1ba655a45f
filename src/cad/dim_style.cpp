/*
 * Keeps a drawing's dimension styles in an owning table, finds them by name, handle or ID, and
 * fills and copies each style through the variable list PZW_DIM_VARIABLES. Styles made by the list
 * pass through InternalNewDimStyle, which refuses a name already held; lookups answer -1, null or
 * an empty string when nothing matches. A property write that changes a value reaches SetChanged
 * of the list through the style's parent pointer. The document's CurrentDimStyle points into the
 * table without owning, so Clear replaces it and Delete refuses that style.
 */
#include "cad/dim_style.h"

#include <algorithm>
#include <cctype>

#include "cad/document.h"

namespace pzw {

namespace {
// Folds byte by byte; the cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string UpperName(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

TCAD_DimStyle::TCAD_DimStyle(const std::string& aName, TCAD_DimStyleList* aList)
    : FDimStyle_Name(aName), FParentDimStyleList(aList) {
    // The ID is taken before the style joins the list, so the search does not meet this object's
    // own ID.
    FDimStyle_ID = aList ? aList->GetLocalFree_DimStyleID() : -1;
    FillWithDefault();
    if (aList && aList->doc()) FDimStyle_Handle = aList->doc()->Globals.IncHandseed();
}

void TCAD_DimStyle::FillWithDefault() {
#define PZW_DIM_DEFAULT(type, name, def) F##name = type(def);
    PZW_DIM_VARIABLES(PZW_DIM_DEFAULT)
#undef PZW_DIM_DEFAULT
    // These four keep the zero of a new object.
    FDimStyleflag = 0;
    FDIMFIT = 0;
    FDIMLUNIT = 0;
    FDIMUNIT = 0;
}

// Goes through the setters, so assigning an equal style leaves the list's changed state alone.
void TCAD_DimStyle::assign(const TCAD_DimStyle& aSource) {
#define PZW_DIM_COPY(type, name, def) Set##name(aSource.F##name);
    PZW_DIM_VARIABLES(PZW_DIM_COPY)
#undef PZW_DIM_COPY
    SetDimStyle_Name(aSource.FDimStyle_Name);
    SetDimStyle_Handle(aSource.FDimStyle_Handle);
}

void TCAD_DimStyle::DimStyleChanged() {
    if (FParentDimStyleList) FParentDimStyleList->SetChanged(true);
}

bool TCAD_DimStyle::IsDimStyleUsed() const {
    if (FDimStyle_Name == "Standard") return true;
    const TCAD_Document* doc = FParentDimStyleList ? FParentDimStyleList->doc() : nullptr;
    if (!doc) return false;
    // Usage is searched by handle, not by name: first in the floors, then in the blocks.
    return doc->Floors.IsDimStyleUsed(FDimStyle_Handle) || doc->Blockliste.IsDimStyleUsed(FDimStyle_Handle);
}

int TCAD_DimStyle::GetSavesize() const {
    // This sum is written by hand, not generated from PZW_DIM_VARIABLES: a string variable added
    // to the macro has to be added here too.
    return 232 + static_cast<int>(FDimStyle_Name.size() + FDimStyle_Handle.size() + FDIMAPOST.size() +
                                  FDIMBLK.size() + FDIMBLK1.size() + FDIMBLK2.size() + FDIMLDRBLK.size() +
                                  FDIMPOST.size() + FDIMTXSTY.size());
}

TCAD_DimStyleList::TCAD_DimStyleList(TCAD_Document* aDocument) : FDocument(aDocument) {
    Clear(false);
    FCustomStatus = 8;
}

TCAD_DimStyleList::~TCAD_DimStyleList() {
    FDimStyles.clear();
}

void TCAD_DimStyleList::SetChanged(bool aValue) {
    // Clearing touches only FCustomStatus. After true and then false, Changed answers false while
    // Status_Changed still answers true.
    FCustomStatus = aValue ? (FCustomStatus | 8) : (FCustomStatus & ~8);
    if (aValue) FStatusDef |= 8;
}

void TCAD_DimStyleList::Clear(bool aCreateStandardStyle) {
    FDimStyles.clear();
    // The table is empty here, so NewDimStyle meets no duplicate and answers index 0. The
    // document's pointer is rewritten because the style it named may just have been freed.
    TCAD_DimStyle* current = aCreateStandardStyle ? Get(NewDimStyle("Standard"), false) : nullptr;
    if (FDocument) FDocument->CurrentDimStyle = current;
    SetChanged(true);
}

TCAD_DimStyle* TCAD_DimStyleList::InternalNewDimStyle(const std::string& aName) {
    if (IndexOfName(aName) != -1) return nullptr;
    auto style = std::make_unique<TCAD_DimStyle>(aName, this);
    // The vector holds owning pointers, so the style pointers handed out stay valid when it grows.
    FDimStyles.push_back(std::move(style));
    SetChanged(true);
    return FDimStyles.back().get();
}

int TCAD_DimStyleList::NewDimStyle(const std::string& aName) {
    if (!InternalNewDimStyle(aName)) return -1;
    return Count() - 1;
}

TCAD_DimStyle* TCAD_DimStyleList::NewDimStyleEx(const std::string& aName) {
    return InternalNewDimStyle(aName);
}

int TCAD_DimStyleList::Add(const TCAD_DimStyle& aStyle) {
    TCAD_DimStyle* style = InternalNewDimStyle(aStyle.DimStyle_Name());
    if (!style) return -1;
    // The copy takes over the source's handle in place of the one its constructor drew; its new ID
    // stays.
    style->assign(aStyle);
    SetChanged(true);
    return Count() - 1;
}

int TCAD_DimStyleList::Create_Or_Find_DimStyle(const std::string& aName) {
    const int index = IndexOfName(aName);
    return index != -1 ? index : NewDimStyle(aName);
}

void TCAD_DimStyleList::Assign(const TCAD_DimStyleList& aSource) {
    Clear(false);
    // IDs are given afresh in table order: source IDs 0, 2, 5 become 0, 1, 2. The handles come
    // from the source.
    for (const auto& s : aSource.FDimStyles)
        if (TCAD_DimStyle* copy = InternalNewDimStyle(s->DimStyle_Name())) copy->assign(*s);
    FDocument = aSource.FDocument;
    FUniObjectID = aSource.FUniObjectID;
    FStatusDef = aSource.FStatusDef;
    DimStylelistflag = aSource.DimStylelistflag;
    SetChanged(true);
}

bool TCAD_DimStyleList::Delete(int aIndex) {
    if (!CheckIndex(aIndex)) return false;
    if (aIndex == IndexOfName("Standard")) return false;
    // The current style is matched by ID, since the document holds a pointer and not an index.
    if (FDocument && FDocument->CurrentDimStyle &&
        aIndex == IndexOfID(FDocument->CurrentDimStyle->DimStyle_ID()))
        return false;
    // Later styles move down by one index, while pointers to them stay valid.
    FDimStyles.erase(FDimStyles.begin() + aIndex);
    SetChanged(true);
    return true;
}

int TCAD_DimStyleList::Remove(const std::string& aName) {
    const int index = IndexOfName(aName);
    if (index != -1) Delete(index);
    SetChanged(true);
    return index;
}

void TCAD_DimStyleList::Rename(TCAD_DimStyle& aStyle, const std::string& aNewName) {
    aStyle.SetDimStyle_Name(aNewName);
    SetChanged(true);
}

TCAD_DimStyle* TCAD_DimStyleList::Get(int aIndex) const {
    return Get(aIndex, true);
}

TCAD_DimStyle* TCAD_DimStyleList::Get(int aIndex, bool aCheck) const {
    // An index of -1 gives null, which lets the lookups pass the result of a failed search
    // straight in.
    if (aCheck ? !CheckIndex(aIndex) : (aIndex < 0 || aIndex >= Count())) return nullptr;
    return FDimStyles[static_cast<std::size_t>(aIndex)].get();
}

void TCAD_DimStyleList::Put(int aIndex, std::unique_ptr<TCAD_DimStyle> aItem) {
    if (!CheckIndex(aIndex)) return;
    FDimStyles[static_cast<std::size_t>(aIndex)] = std::move(aItem);
    SetChanged(true);
}

int TCAD_DimStyleList::IndexOfName(const std::string& aName) const {
    const std::string wanted = UpperName(aName);
    for (int i = 0; i < Count(); ++i)
        if (UpperName(FDimStyles[i]->DimStyle_Name()) == wanted) return i;
    return -1;
}

int TCAD_DimStyleList::IndexOfHandle(const std::string& aHandle) const {
    const std::string wanted = UpperName(aHandle);
    for (int i = 0; i < Count(); ++i)
        if (UpperName(FDimStyles[i]->DimStyle_Handle()) == wanted) return i;
    return -1;
}

int TCAD_DimStyleList::IndexOfID(int aID) const {
    for (int i = 0; i < Count(); ++i)
        if (FDimStyles[i]->DimStyle_ID() == aID) return i;
    return -1;
}

std::string TCAD_DimStyleList::GetDimStyleNameByHandle(const std::string& aHandle) const {
    const TCAD_DimStyle* s = GetDimStyle_ByHandle(aHandle);
    return s ? s->DimStyle_Name() : std::string();
}

std::string TCAD_DimStyleList::GetDimStyleNameByID(int aID) const {
    const TCAD_DimStyle* s = GetDimStyle_ByID(aID);
    return s ? s->DimStyle_Name() : std::string();
}

std::string TCAD_DimStyleList::GetDimStyleHandleByName(const std::string& aName) const {
    const TCAD_DimStyle* s = GetDimStyle(aName);
    return s ? s->DimStyle_Handle() : std::string();
}

int TCAD_DimStyleList::GetLocalFree_DimStyleID() const {
    // Finds the smallest gap: with IDs 0, 1 and 3 in use the answer is 2, with an empty table 0.
    int id = 0;
    while (IndexOfID(id) != -1) ++id;
    return id;
}

int TCAD_DimStyleList::GetSavesize() const {
    int size = 2;
    for (const auto& s : FDimStyles) size += s->GetSavesize();
    return size;
}

bool TCAD_DimStyleList::CheckIndex(int aIndex) const {
    return aIndex >= 0 && aIndex < Count();
}

}  // namespace pzw
