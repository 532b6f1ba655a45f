// Paper spaces, model spaces and layouts of a CAD document. Each item announces its changes
// through OnChange; items added to a list announce them as changes of the list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TCAD_Document;
class TCAD_Entity;
class TCAD_EntityList;

using TCadNotifyEvent = std::function<void(const void* aSender)>;

// Equal texts without regard to letter case.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

// The notification and status part shared by the three lists.
class TCadSpaceListBase {
  public:
    TCadNotifyEvent OnChange;
    int UniObjectID() const { return FUniObjectID; }
    TCAD_Document* Document() const { return FDocument; }
    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    void SetStatus_Changed(bool v) { SetBit(8, v); }
    bool Status_Deleted() const { return (FStatusDef & 16) != 0; }
    void SetStatus_Deleted(bool v) { SetBit(16, v); }

  protected:
    TCadSpaceListBase(TCAD_Document* aDocument, int aUniObjectID)
        : FDocument(aDocument), FUniObjectID(aUniObjectID) {}
    void DoChange() const {
        if (OnChange) OnChange(this);
    }
    TCadNotifyEvent ItemHook() {
        return [this](const void*) { DoChange(); };
    }
    void SetBit(std::uint8_t aMask, bool v) {
        FStatusDef = v ? static_cast<std::uint8_t>(FStatusDef | aMask)
                       : static_cast<std::uint8_t>(FStatusDef & ~aMask);
    }
    void CopyBase(const TCadSpaceListBase& aSource) {
        FDocument = aSource.FDocument;
        FUniObjectID = aSource.FUniObjectID;
        FStatusDef = aSource.FStatusDef;
    }

    TCAD_Document* FDocument;
    int FUniObjectID;
    std::uint8_t FStatusDef = 0;
};

// The owning item list of the three tables: lookups answer null or -1, never raise.
template <class T>
class TCadSpaceList : public TCadSpaceListBase {
  public:
    int Count() const { return static_cast<int>(FList.size()); }
    // Null for an invalid index.
    T* Get(int aIndex) const { return aIndex < 0 || aIndex >= Count() ? nullptr : FList[aIndex].get(); }
    // Removes a valid index; the answer is false in every case.
    bool Delete(int aIndex) {
        if (Get(aIndex)) FList.erase(FList.begin() + aIndex);
        return false;
    }
    int Remove(const std::string& aName) {
        const int index = IndexOfName(aName);
        Delete(index);
        return index;
    }
    // The first item whose name is equal without regard to case.
    int IndexOfName(const std::string& aName) const {
        return FirstIndex([&](const T& t) { return SameTextIgnoringCase(t.Name(), aName); });
    }

  protected:
    using TCadSpaceListBase::TCadSpaceListBase;
    template <class F>
    int FirstIndex(F aTest) const {
        for (int i = 0; i < Count(); ++i)
            if (aTest(*FList[static_cast<std::size_t>(i)])) return i;
        return -1;
    }
    // Replaces a valid index with a new item (hooked when asked) and announces the change.
    void Replace(int aIndex, std::unique_ptr<T> aItem, bool aHook) {
        if (!Get(aIndex) || !aItem) return;
        if (aHook) aItem->OnChange = ItemHook();
        FList[static_cast<std::size_t>(aIndex)] = std::move(aItem);
        DoChange();
    }
    std::vector<std::unique_ptr<T>> FList;
};

// What paper and model spaces share: names, handles, flags and their notification rules.
class TCadSpaceBase {
  public:
    TCadNotifyEvent OnChange;
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    std::uint8_t Flag() const { return FFlag; }
    void SetFlag(std::uint8_t v);
    const std::string& XRefPath() const { return FXRefPath; }
    void SetXRefPath(const std::string& v) { FXRefPath = v; }
    const TPoint3D& BasePoint() const { return FBasePoint; }
    void SetBasePoint(const TPoint3D& v);
    const std::string& Description() const { return FDescription; }
    // Stored only when it differs ignoring case.
    void SetDescription(const std::string& v);
    const std::string& LayoutObjHandle() const { return FLayoutObjHandle; }
    void SetLayoutObjHandle(const std::string& v);

  protected:
    void DoChange() const {
        if (OnChange) OnChange(this);
    }
    void SetHandleText(const std::string& v);
    std::string FName, FHandle;
    std::uint8_t FFlag = 0;
    std::string FXRefPath;
    TPoint3D FBasePoint;
    std::string FDescription, FLayoutObjHandle;
};

class TCAD_PaperSpace : public TCadSpaceBase {
  public:
    explicit TCAD_PaperSpace(TCAD_Document* aDocument);
    ~TCAD_PaperSpace();

    TCAD_EntityList& EntityList() const { return *FEntityList; }
    // Copies the entities of the given list; null is ignored.
    void SetEntityList(const TCAD_EntityList* aList);
    const std::string& PaperSpaceHandle() const { return FHandle; }
    void SetPaperSpaceHandle(const std::string& v) { SetHandleText(v); }
    // y and z mirrored: a half turn about the x axis.
    const Matrix& OCS() const { return FMatrix; }

    void assign(const TCAD_PaperSpace& aSource);
    TCAD_Entity* GetEntityByHandle(const std::string& aHandle) const;

  private:
    std::unique_ptr<TCAD_EntityList> FEntityList;
    Matrix FMatrix;
};

class TCAD_ModelSpace : public TCadSpaceBase {
  public:
    const std::string& ModelSpaceHandle() const { return FHandle; }
    void SetModelSpaceHandle(const std::string& v) { SetHandleText(v); }
    // Stores the handle without notification.
    void StoreHandle(const std::string& v) { FHandle = v; }
    // Everything but the base point.
    void assign(const TCAD_ModelSpace& aSource);
};

class TCAD_PaperSpaceList : public TCadSpaceList<TCAD_PaperSpace> {
  public:
    explicit TCAD_PaperSpaceList(TCAD_Document* aDocument) : TCadSpaceList(aDocument, -6) {}

    std::int32_t SecurityValue = 2147483647;
    std::int32_t SortOrder = 0;
    std::int16_t UpdateNr = 0;
    double LastUpdate = 0;
    std::string Serverinfo;

    int Add(std::unique_ptr<TCAD_PaperSpace> aSpace);
    TCAD_PaperSpace* NewPaperSpace(const std::string& aName);
    int Create_Or_Find_PaperSpace(const std::string& aName);
    void Assign(const TCAD_PaperSpaceList& aSource);
    void Clear();
    void Put(int aIndex, std::unique_ptr<TCAD_PaperSpace> aSpace) {
        Replace(aIndex, std::move(aSpace), true);
    }
    int IndexOfHandle(const std::string& aHandle) const;
    TCAD_PaperSpace* GetPaperSpace(const std::string& aName) const { return Get(IndexOfName(aName)); }
    TCAD_PaperSpace* GetPaperSpace_ByHandle(const std::string& aHandle) const {
        return Get(IndexOfHandle(aHandle));
    }
    TCAD_Entity* GetEntityByHandle(const std::string& aHandle) const;
};

// Holds exactly one model space, the standard "Modellbereich", after any sequence of calls.
class TCAD_ModelSpaceList : public TCadSpaceList<TCAD_ModelSpace> {
  public:
    explicit TCAD_ModelSpaceList(TCAD_Document* aDocument);

    // The standard space is never deleted on its own.
    bool Delete(int aIndex) = delete;
    int Remove(const std::string& aName) = delete;
    // The existing space when there is one (the name is then ignored).
    TCAD_ModelSpace* NewModelSpace(const std::string& aName);
    void CreateStandardModelSpace();
    void Clear();
    void Assign(const TCAD_ModelSpaceList& aSource);
    void Put(int aIndex, std::unique_ptr<TCAD_ModelSpace> aSpace) {
        Replace(aIndex, std::move(aSpace), true);
    }
    int IndexOfHandle(const std::string& aHandle) const;
    TCAD_ModelSpace* GetModelSpace(const std::string& aName) const { return Get(IndexOfName(aName)); }
    TCAD_ModelSpace* GetModelSpace_ByHandle(const std::string& aHandle) const {
        return Get(IndexOfHandle(aHandle));
    }
};

// A layout record; every property write stores and notifies.
class TCAD_Layout {
  public:
    explicit TCAD_Layout(TCAD_Document* aDocument) : FDocument(aDocument) {}

    TCadNotifyEvent OnChange;
#define PZW_LAYOUT_VALUES(X)              \
    X(double, Elev)                       \
    X(std::int16_t, Flag)                 \
    X(std::int16_t, UCSOrthoViewType)     \
    X(std::int16_t, TabOrder)             \
    X(std::string, Name)                  \
    X(TPoint2D, LimMin)                   \
    X(TPoint2D, LimMax)                   \
    X(TPoint3D, ExtMin)                   \
    X(TPoint3D, InsPt)                    \
    X(TPoint3D, ExtMax)                   \
    X(TPoint3D, UCSOrg)                   \
    X(TPoint3D, UCSXDir)                  \
    X(TPoint3D, UCSYDir)                  \
    X(std::string, UCSObjHandle)          \
    X(std::string, PaperSpaceBlockHandle) \
    X(std::string, BaseUCSObjHandle)      \
    X(std::string, LastActiveVPort)       \
    X(std::string, LayoutHandle)
#define PZW_LAYOUT_ACCESSORS(type, name) \
    const type& name() const {           \
        return F##name;                  \
    }                                    \
    void Set##name(const type& v) {      \
        F##name = v;                     \
        DoChange();                      \
    }
    PZW_LAYOUT_VALUES(PZW_LAYOUT_ACCESSORS)
#undef PZW_LAYOUT_ACCESSORS

    void assign(const TCAD_Layout& aSource);
    bool IsLayoutUsed() const;
    int GetSaveSize() const;

  private:
    void DoChange() const {
        if (OnChange) OnChange(this);
    }
    TCAD_Document* FDocument;
#define PZW_LAYOUT_FIELD(type, name) type F##name{};
    PZW_LAYOUT_VALUES(PZW_LAYOUT_FIELD)
#undef PZW_LAYOUT_FIELD
};

class TCAD_LayoutList : public TCadSpaceList<TCAD_Layout> {
  public:
    explicit TCAD_LayoutList(TCAD_Document* aDocument) : TCadSpaceList(aDocument, -7) {}

    int Add(std::unique_ptr<TCAD_Layout> aLayout);
    TCAD_Layout* NewItem(const std::string& aName);
    int Create_Or_Find_Layout(const std::string& aName);
    void Assign(const TCAD_LayoutList& aSource);
    void Clear();
    // Does not hook the new layout's OnChange.
    void Put(int aIndex, std::unique_ptr<TCAD_Layout> aLayout) { Replace(aIndex, std::move(aLayout), false); }
    int IndexOfHandle(const std::string& aHandle) const;
    TCAD_Layout* GetLayout(const std::string& aName) const { return Get(IndexOfName(aName)); }
    TCAD_Layout* GetLayout_ByHandle(const std::string& aHandle) const { return Get(IndexOfHandle(aHandle)); }
};

}  // namespace pzw
