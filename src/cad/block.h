// Blocks: named groups of entities with a base point, which inserts draw at other places, and the
// document's block list, which finds them by name and handle, makes unique names, copies blocks
// between documents, writes them into an exchange drawing and keeps them in the CAD XML form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entity.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TCAD_BlockList;
class ICadExchangeBlocks;
class TCadXmlNode;

class TCAD_Block {
  public:
    // An empty block list of the parent's document (none without a parent); every change of its
    // entities marks the parent list changed.
    explicit TCAD_Block(TCAD_BlockList* aParent);
    TCAD_Block(const TCAD_Block&) = delete;
    TCAD_Block& operator=(const TCAD_Block&) = delete;

    TCAD_BlockList* ParentBlockList() const { return FParentBlockList; }
    // The setters store without comparing and mark the parent list changed.
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& v);
    std::uint8_t BlockFlag() const { return FBlockFlag; }
    void SetBlockFlag(std::uint8_t v);
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& v);
    // Looked up exactly, case included.
    const std::string& BlockName() const { return FBlockName; }
    void SetBlockName(const std::string& v);
    const std::string& LayerName() const { return FLayerName; }
    void SetLayerName(const std::string& v);
    const std::string& XRefPath() const { return FXRefPath; }
    void SetXRefPath(const std::string& v);
    // The point of the block that an insert places at its insertion point; the translation
    // matrix moves it to the origin.
    const TPoint3D& BasePoint() const { return FBasePoint; }
    void SetBasePoint(const TPoint3D& v);
    const Matrix& TranslationMatrix() const { return FTransMatrix; }
    TCAD_EntityList& EntityList() { return *FEntityList; }
    const TCAD_EntityList& EntityList() const { return *FEntityList; }
    // The held list becomes a copy of the source (the entities it held are freed first).
    void SetEntityList(const TCAD_EntityList& aSource);
    // Marks the parent list changed.
    void BlockChanged();

    // The block's entities in the list's own draw style.
    void Render(TRenderContextInfo& rci, TParentDrawStates aStates);
    // A block of the exchange drawing at the base point with the block's entities.
    void SaveToDXF(ICadExchangeBlocks& aBlocks) const;
    // An element "block" (named when aName is not empty) with the name and the entity list.
    bool SaveToXML(TCadXmlNode& aParent, std::string_view aName) const;
    // False for a missing node or another element, and when the entity list failed; the base
    // point is read as stored (the translation matrix follows it).
    bool LoadFromXML(const TCadXmlNode* aBlockNode);

  private:
    TCAD_BlockList* FParentBlockList;
    std::string FHandle;
    std::uint8_t FBlockFlag = 0;
    std::string FDescription;
    std::string FBlockName;
    std::string FLayerName;
    TPoint3D FBasePoint;
    std::unique_ptr<TCAD_EntityList> FEntityList;
    std::string FXRefPath;
    Matrix FTransMatrix = IdentityMatrix;
};

// The document's block definitions, in the order they were added.
class TCAD_BlockList {
  public:
    static constexpr std::uint8_t kStatusChanged = 8;
    static constexpr std::uint8_t kStatusDeleted = 16;
    static constexpr std::int32_t kChanged = 8;

    explicit TCAD_BlockList(TCAD_Document* aDocument) : FDocument(aDocument) {}
    TCAD_BlockList(const TCAD_BlockList&) = delete;
    TCAD_BlockList& operator=(const TCAD_BlockList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    void SetUniObjectID(std::int32_t v) { FUniObjectID = v; }
    std::int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(std::int16_t v) { FUpdateNr = v; }
    std::int32_t SecurityValue() const { return FSecurityValue; }
    void SetSecurityValue(std::int32_t v) { FSecurityValue = v; }
    std::int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(std::int32_t v) { FSortOrder = v; }
    std::uint8_t StatusDef() const { return FStatusDef; }
    std::int32_t CustomStatus() const { return FCustomStatus; }
    bool Changed() const { return (FCustomStatus & kChanged) != 0; }
    void SetChanged(bool v) { FCustomStatus = v ? (FCustomStatus | kChanged) : (FCustomStatus & ~kChanged); }
    bool Status_Changed() const { return (FStatusDef & kStatusChanged) != 0; }
    void SetStatus_Changed(bool v);
    bool Status_Deleted() const { return (FStatusDef & kStatusDeleted) != 0; }
    void SetStatus_Deleted(bool v);
    std::size_t Capacity() const { return FBlocks.capacity(); }
    // Grows the room, never shrinks it.
    void SetCapacity(std::size_t v) { FBlocks.reserve(v); }

    // A new empty block at the end.
    TCAD_Block* NewItem();
    // Takes the block (made for this list) and appends it.
    TCAD_Block* AddBlock(std::unique_ptr<TCAD_Block> aBlock);
    // Hands the block back to the caller; null (and nothing marked) when it is not in the list.
    std::unique_ptr<TCAD_Block> Remove(const TCAD_Block* aBlock);
    // Hands the block at the index back; null for an invalid index.
    std::unique_ptr<TCAD_Block> Delete(int aIndex);
    void Clear();
    // Hands every block back, in list order.
    std::vector<std::unique_ptr<TCAD_Block>> ClearListOnly();
    int Count() const { return static_cast<int>(FBlocks.size()); }
    // Null outside the list.
    TCAD_Block* GetItem(int aIndex) const;
    // Replaces the block at a valid index and hands the old one back; at an invalid index
    // nothing changes and aBlock comes back.
    std::unique_ptr<TCAD_Block> SetItem(int aIndex, std::unique_ptr<TCAD_Block> aBlock);

    // The first block of exactly that name; null for none.
    TCAD_Block* GetBlockByName(const std::string& aName) const;
    // The name of the first block of exactly that handle; empty for none.
    std::string GetBlockNameByHandle(const std::string& aHandle) const;
    // The first block whose handle equals the argument regardless of case; null for none.
    TCAD_Block* GetBlockByHandle(const std::string& aHandle) const;
    // "D1", "D2", ...: the first such name no block has.
    std::string GetUniqueName() const;

    bool IsLayerUsed(int aLayerID) const;
    bool IsStyleUsed(const std::string& aStyleName) const;
    bool IsDimStyleUsed(const std::string& aStyleHandle) const;

    // Appends a block of the same name with copies of the entities for every block of the
    // source (other values of the blocks are not copied).
    void AddRange(const TCAD_BlockList& aSource);
    // Every block into the exchange drawing, in list order.
    void SaveToDXF(ICadExchangeBlocks& aBlocks) const;

    // An element "blocklist" with the list's values and every block.
    bool SaveToXML(TCadXmlNode& aParent, std::string_view aName) const;
    // Clears the list and reads it back; false for another element or a block that failed (the
    // blocks read stay).
    bool LoadFromXML(const TCadXmlNode* aBlockListNode);
    // A new block read from the element; a block that fails to read is dropped (null).
    TCAD_Block* NewItemFromXML(const TCadXmlNode* aBlockNode);
    // The same from a file's root element; null for a missing file. An unreadable file throws
    // std::runtime_error.
    TCAD_Block* NewItemFromXMLFile(const std::filesystem::path& aFileName);

  private:
    bool AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const;
    TCAD_Document* FDocument;
    std::vector<std::unique_ptr<TCAD_Block>> FBlocks;
    std::int16_t FUpdateNr = 0;
    std::int32_t FSecurityValue = 0;
    std::int32_t FSortOrder = 0;
    std::uint8_t FStatusDef = 0;
    std::int32_t FUniObjectID = -4;
    std::int32_t FCustomStatus = kChanged;
};

}  // namespace pzw
