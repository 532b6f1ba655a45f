/*
 * Holds named groups of entities and the list that owns them, so that blocks can be found, copied
 * between documents, drawn and stored. A block's setters and the change callback of its entity
 * list meet in BlockChanged, which sets the changed bit of the parent list. The list owns its
 * blocks: lookups lend plain pointers, while removal hands ownership back to the caller. Saving
 * runs from the list through each block to its entities, and loading takes the same path, choosing
 * the field by the name stored on each element.
 */
#include "cad/block.h"

#include <algorithm>
#include <stdexcept>

#include "cad/cad_exchange.h"
#include "cad/cad_xml.h"

namespace pzw {

namespace {

// Only a to z are folded, so the result does not depend on the locale and all other bytes pass
// unchanged: "1aF" becomes "1AF".
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// ---- block ----

TCAD_Block::TCAD_Block(TCAD_BlockList* aParent)
    : FParentBlockList(aParent),
      FEntityList(std::make_unique<TCAD_EntityList>(aParent ? aParent->Document() : nullptr, eltBlock)) {
    // The callback keeps this block's address, so a block must never move in memory; the deleted
    // copy operations ensure that, as they leave no move operations either.
    FEntityList->OnDataChange = [this](const void*) { BlockChanged(); };
}

// A block made without a parent has nothing to mark. The parent is a plain pointer, so the list
// must outlive each block that still reports to it.
void TCAD_Block::BlockChanged() {
    if (FParentBlockList) FParentBlockList->SetChanged(true);
}

void TCAD_Block::SetHandle(const std::string& v) {
    FHandle = v;
    BlockChanged();
}

void TCAD_Block::SetBlockFlag(std::uint8_t v) {
    FBlockFlag = v;
    BlockChanged();
}

void TCAD_Block::SetDescription(const std::string& v) {
    FDescription = v;
    BlockChanged();
}

void TCAD_Block::SetBlockName(const std::string& v) {
    FBlockName = v;
    BlockChanged();
}

void TCAD_Block::SetLayerName(const std::string& v) {
    FLayerName = v;
    BlockChanged();
}

void TCAD_Block::SetXRefPath(const std::string& v) {
    FXRefPath = v;
    BlockChanged();
}

void TCAD_Block::SetBasePoint(const TPoint3D& v) {
    FBasePoint = v;
    // Point and matrix change together: a base point of (10, 5, 0) gives a translation by (-10,
    // -5, 0).
    FTransMatrix = TMatrixUtils::TranslateMatrix(v.Negate());
    BlockChanged();
}

void TCAD_Block::SetEntityList(const TCAD_EntityList& aSource) {
    // Without this test Clear would empty the source before it is copied.
    if (&aSource == FEntityList.get()) return;
    FEntityList->Clear();
    FEntityList->assign(aSource);
    // Set after the copy, so the held list counts as a block's list whatever type the source had.
    FEntityList->SetListType(eltBlock);
    BlockChanged();
}

void TCAD_Block::Render(TRenderContextInfo& rci, TParentDrawStates aStates) {
    // Drawing works on a copy, so what it changes in the context's own fields does not reach the
    // caller.
    TRenderContextInfo copy = rci;
    FEntityList->Render_Primitives(copy, FEntityList->DrawStyle(), aStates);
}

void TCAD_Block::SaveToDXF(ICadExchangeBlocks& aBlocks) const {
    // The exchange block has to exist first, because the entities are written into it. Handle,
    // flag, description, layer and path are not passed on.
    ICadExchangeBlock& block = aBlocks.Add({FBasePoint.x, FBasePoint.y, FBasePoint.z}, FBlockName);
    FEntityList->SaveToDXF(block);
}

bool TCAD_Block::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = aParent.AddChild("block");
    SetXMLName(&node, aName);
    WriteXMLString(FBlockName, node, "FBlockName");
    // The other values too, which the reader takes: a block reads back where it was.
    WriteXMLString(FHandle, node, "FHandle");
    WriteXMLInt(FBlockFlag, node, "FBlockFlag");
    WriteXMLString(FDescription, node, "FDescription");
    WriteXMLString(FLayerName, node, "FLayerName");
    WriteXMLString(FXRefPath, node, "FXRefPath");
    WriteXMLPoint3D(FBasePoint, node, "FBasePoint");
    // The entity list alone decides the result; the writes above report nothing.
    return FEntityList->SaveToXML(node, "FEntityList");
}

// Fields are found by name, so the order of the elements does not matter, unknown names are
// skipped and a field without an element keeps its value.
bool TCAD_Block::LoadFromXML(const TCadXmlNode* aBlockNode) {
    if (!aBlockNode || aBlockNode->Name() != "block") return false;
    bool ok = true;
    std::string name;
    for (const auto& child : aBlockNode->Children()) {
        const TCadXmlNode* c = child.get();
        if (!GetXMLName(c, name)) continue;
        if (name == "FHandle") {
            ReadXMLString(c, "", FHandle);
        } else if (name == "FBlockFlag") {
            // The cast keeps the low eight bits: a stored 257 is read as 1.
            FBlockFlag = static_cast<std::uint8_t>(ReadXMLInt(c, 0));
        } else if (name == "FDescription") {
            ReadXMLString(c, "", FDescription);
        } else if (name == "FBlockName") {
            ReadXMLString(c, "", FBlockName);
        } else if (name == "FLayerName") {
            ReadXMLString(c, "", FLayerName);
        } else if (name == "FXRefPath") {
            ReadXMLString(c, "", FXRefPath);
        } else if (name == "FBasePoint") {
            // The matrix follows the point, so that a read block is placed as it was written.
            FBasePoint = ReadXMLPoint3D(c);
            FTransMatrix = TMatrixUtils::TranslateMatrix(FBasePoint.Negate());
        } else if (name == "FEntityList") {
            // The load stands left of the && so that it runs even after an earlier failure.
            ok = FEntityList->LoadFromXML(c) && ok;
            FEntityList->SetListType(eltBlock);
        }
    }
    return ok;
}

// ---- block list ----

void TCAD_BlockList::SetStatus_Changed(bool v) {
    // The operators work on int, hence the cast back to eight bits. Other bits survive: clearing 8
    // in a status of 24 leaves 16.
    FStatusDef =
        static_cast<std::uint8_t>(v ? (FStatusDef | kStatusChanged) : (FStatusDef & ~kStatusChanged));
}

void TCAD_BlockList::SetStatus_Deleted(bool v) {
    FStatusDef =
        static_cast<std::uint8_t>(v ? (FStatusDef | kStatusDeleted) : (FStatusDef & ~kStatusDeleted));
}

TCAD_Block* TCAD_BlockList::NewItem() {
    return AddBlock(std::make_unique<TCAD_Block>(this));
}

// Null is refused without marking a change. The returned pointer stays valid while the vector
// grows, because only the owning pointers move, not the blocks.
TCAD_Block* TCAD_BlockList::AddBlock(std::unique_ptr<TCAD_Block> aBlock) {
    if (!aBlock) return nullptr;
    FBlocks.push_back(std::move(aBlock));
    SetChanged(true);
    return FBlocks.back().get();
}

// The search goes by address, not by name or handle; Delete then does the removal and sets its
// marks.
std::unique_ptr<TCAD_Block> TCAD_BlockList::Remove(const TCAD_Block* aBlock) {
    const auto it = std::find_if(FBlocks.begin(), FBlocks.end(),
                                 [&](const std::unique_ptr<TCAD_Block>& b) { return b.get() == aBlock; });
    if (it == FBlocks.end()) return nullptr;
    return Delete(static_cast<int>(it - FBlocks.begin()));
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::Delete(int aIndex) {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    // The block is moved out first, since erase would otherwise destroy it. Later blocks move down
    // by one index.
    std::unique_ptr<TCAD_Block> block = std::move(FBlocks[static_cast<std::size_t>(aIndex)]);
    FBlocks.erase(FBlocks.begin() + aIndex);
    SetChanged(true);
    // Removal sets the changed bit in FStatusDef as well as the one in FCustomStatus; adding and
    // clearing set only the latter.
    SetStatus_Changed(true);
    return block;
}

// Blocks are freed one by one from the front, an order that the vector's own clear does not
// promise. The change is marked even if the list was already empty.
void TCAD_BlockList::Clear() {
    while (!FBlocks.empty()) FBlocks.erase(FBlocks.begin());
    SetChanged(true);
}

std::vector<std::unique_ptr<TCAD_Block>> TCAD_BlockList::ClearListOnly() {
    std::vector<std::unique_ptr<TCAD_Block>> blocks = std::move(FBlocks);
    FBlocks.clear();
    SetChanged(true);
    return blocks;
}

TCAD_Block* TCAD_BlockList::GetItem(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FBlocks[static_cast<std::size_t>(aIndex)].get();
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::SetItem(int aIndex, std::unique_ptr<TCAD_Block> aBlock) {
    if (aIndex < 0 || aIndex >= Count()) return aBlock;
    // After the swap the parameter owns the old block, so returning it passes ownership on and
    // frees nothing here.
    std::swap(FBlocks[static_cast<std::size_t>(aIndex)], aBlock);
    return aBlock;
}

TCAD_Block* TCAD_BlockList::GetBlockByName(const std::string& aName) const {
    for (const auto& b : FBlocks)
        if (b->BlockName() == aName) return b.get();
    return nullptr;
}

// Case counts here, unlike in GetBlockByHandle: "1a" does not find "1A". An empty result can also
// come from a block that has the handle but no name.
std::string TCAD_BlockList::GetBlockNameByHandle(const std::string& aHandle) const {
    for (const auto& b : FBlocks)
        if (b->Handle() == aHandle) return b->BlockName();
    return {};
}

TCAD_Block* TCAD_BlockList::GetBlockByHandle(const std::string& aHandle) const {
    const std::string wanted = UpperAscii(aHandle);
    for (const auto& b : FBlocks)
        if (UpperAscii(b->Handle()) == wanted) return b.get();
    return nullptr;
}

std::string TCAD_BlockList::GetUniqueName() const {
    // Of the names D1 ... D(Count + 1) at least one is free.
    for (int i = 1; i <= Count() + 1; ++i) {
        // Gaps are filled: with blocks D1 and D3 the result is D2. The name is not reserved, so a
        // second call returns it again until a block takes it.
        std::string name = "D" + std::to_string(i);
        if (!GetBlockByName(name)) return name;
    }
    return "D" + std::to_string(Count() + 1);  // not reached
}

// Shared search of the three "used" queries; it stops at the first entity that passes the test.
bool TCAD_BlockList::AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const {
    for (const auto& b : FBlocks)
        for (int i = 0; i < b->EntityList().Count(); ++i)
            if (aTest(*b->EntityList().GetItem(i))) return true;
    return false;
}

bool TCAD_BlockList::IsLayerUsed(int aLayerID) const {
    return AnyEntity([&](const TCAD_Entity& e) { return e.LayerID() == aLayerID; });
}

bool TCAD_BlockList::IsStyleUsed(const std::string& aStyleName) const {
    // An entity that has no text style yields a null value, which is tested before it is read and
    // never counts as a use.
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.TextStyleName() && *e.TextStyleName() == aStyleName; });
}

bool TCAD_BlockList::IsDimStyleUsed(const std::string& aStyleHandle) const {
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.DimStyleHandle() && *e.DimStyleHandle() == aStyleHandle; });
}

void TCAD_BlockList::AddRange(const TCAD_BlockList& aSource) {
    // Appending to the list being walked would invalidate the loop's iterators.
    if (&aSource == this) return;
    for (const auto& source : aSource.FBlocks) {
        // NewItem ties the copy to this list and its document. Names are not checked for
        // duplicates; GetBlockByName keeps finding the earlier block.
        TCAD_Block* block = NewItem();
        block->SetBlockName(source->BlockName());
        const TCAD_EntityList& from = source->EntityList();
        for (int i = 0; i < from.Count(); ++i) block->EntityList().CopyItem(*from.GetItem(i));
    }
}

void TCAD_BlockList::SaveToDXF(ICadExchangeBlocks& aBlocks) const {
    for (const auto& b : FBlocks) b->SaveToDXF(aBlocks);
}

bool TCAD_BlockList::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = aParent.AddChild("blocklist");
    SetXMLName(&node, aName);
    WriteXMLInt(FUpdateNr, node, "FUpdateNr");
    WriteXMLInt(FSecurityValue, node, "FSecurityValue");
    WriteXMLInt(FSortOrder, node, "FSortOrder");
    WriteXMLInt(FStatusDef, node, "FStatusDef");
    WriteXMLInt(FUniObjectID, node, "FUniObjectID");
    WriteXMLInt(FCustomStatus, node, "FCustomStatus");
    bool ok = true;
    for (const auto& b : FBlocks) ok = b->SaveToXML(node, "") && ok;
    return ok;
}

bool TCAD_BlockList::LoadFromXML(const TCadXmlNode* aBlockListNode) {
    // Clearing comes before the node test, so a missing or wrong element leaves an empty list. A
    // stored FCustomStatus replaces the mark set here, and each block read after it sets the mark
    // again.
    Clear();
    if (!aBlockListNode || aBlockListNode->Name() != "blocklist") return false;
    bool ok = true;
    std::string name;
    for (const auto& child : aBlockListNode->Children()) {
        const TCadXmlNode* c = child.get();
        // Elements without a name are taken as blocks, or skipped if they are something else;
        // named ones carry the list's own values.
        if (!GetXMLName(c, name)) {
            if (c->Name() == "block") ok = NewItem()->LoadFromXML(c) && ok;
            continue;
        }
        const std::int64_t v = ReadXMLInt(c, 0);
        // A value outside 32 bits becomes 0 instead of wrapping. The narrower fields then keep
        // only their low bits: 70000 as FUpdateNr gives 4464.
        auto int32 = [v] { return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v); };
        if (name == "FUpdateNr")
            FUpdateNr = static_cast<std::int16_t>(int32());
        else if (name == "FSecurityValue")
            FSecurityValue = int32();
        else if (name == "FSortOrder")
            FSortOrder = int32();
        else if (name == "FStatusDef")
            FStatusDef = static_cast<std::uint8_t>(int32());
        else if (name == "FUniObjectID")
            FUniObjectID = int32();
        else if (name == "FCustomStatus")
            FCustomStatus = int32();
    }
    return ok;
}

// The block joins the list before it is read, so it already has its parent and document. After a
// failure Remove hands it back and the unused result frees it, but the changed marks stay.
TCAD_Block* TCAD_BlockList::NewItemFromXML(const TCadXmlNode* aBlockNode) {
    TCAD_Block* block = NewItem();
    if (block->LoadFromXML(aBlockNode)) return block;
    Remove(block);
    return nullptr;
}

TCAD_Block* TCAD_BlockList::NewItemFromXMLFile(const std::filesystem::path& aFileName) {
    std::unique_ptr<TCadXmlNode> root;
    if (!LoadXMLDocument(aFileName, root)) return nullptr;
    return NewItemFromXML(root.get());
}

}  // namespace pzw
