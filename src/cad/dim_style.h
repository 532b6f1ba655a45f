// Dimension styles: the drawing's dimension variables under a name, a handle and a local ID, and
// the document's table of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pzw {

class TCAD_Document;
class TCAD_DimStyleList;

// The dimension variables in declaration order with their defaults.
#define PZW_DIM_VARIABLES(X)             \
    X(std::int16_t, DIMADEC, 0)          \
    X(std::int16_t, DIMALT, 0)           \
    X(std::int16_t, DIMALTD, 4)          \
    X(double, DIMALTF, 0.0394)           \
    X(double, DIMALTRND, 0)              \
    X(std::int16_t, DIMALTTD, 4)         \
    X(std::int16_t, DIMALTTZ, 0)         \
    X(std::int16_t, DIMALTU, 8)          \
    X(std::int16_t, DIMALTZ, 0)          \
    X(std::string, DIMAPOST, "")         \
    X(double, DIMASZ, 2.5)               \
    X(std::int16_t, DIMATFIT, 3)         \
    X(std::int16_t, DIMAUNIT, 0)         \
    X(std::int16_t, DIMAZIN, 0)          \
    X(std::string, DIMBLK, "00")         \
    X(std::string, DIMBLK1, "00")        \
    X(std::string, DIMBLK2, "00")        \
    X(double, DIMCEN, 2.5)               \
    X(std::int16_t, DIMCLRD, 0)          \
    X(std::int16_t, DIMCLRE, 0)          \
    X(std::int16_t, DIMCLRT, 0)          \
    X(std::int16_t, DIMDEC, 2)           \
    X(double, DIMDLE, 0)                 \
    X(double, DIMDLI, 3.75)              \
    X(std::int16_t, DIMDSEP, 0)          \
    X(double, DIMEXE, 1.25)              \
    X(double, DIMEXO, 0.625)             \
    X(std::int16_t, DIMFIT, 0)           \
    X(std::int16_t, DIMFRAC, 0)          \
    X(double, DIMGAP, 0.625)             \
    X(std::int16_t, DIMJUST, 0)          \
    X(std::string, DIMLDRBLK, "00")      \
    X(double, DIMLFAC, 1.0)              \
    X(std::int16_t, DIMLIM, 0)           \
    X(std::int16_t, DIMLUNIT, 0)         \
    X(std::int16_t, DIMLWD, -2)          \
    X(std::int16_t, DIMLWE, -2)          \
    X(std::string, DIMPOST, "")          \
    X(double, DIMRND, 0)                 \
    X(std::int16_t, DIMSAH, 0)           \
    X(double, DIMSCALE, 1.0)             \
    X(std::int16_t, DIMSD1, 0)           \
    X(std::int16_t, DIMSD2, 0)           \
    X(std::int16_t, DIMSE1, 0)           \
    X(std::int16_t, DIMSE2, 0)           \
    X(std::int16_t, DIMSOXD, 0)          \
    X(std::int16_t, DIMTAD, 1)           \
    X(std::int16_t, DIMTDEC, 2)          \
    X(double, DIMTFAC, 1.0)              \
    X(std::int16_t, DIMTIH, 0)           \
    X(std::int16_t, DIMTIX, 0)           \
    X(double, DIMTM, 0)                  \
    X(std::int16_t, DIMTMOVE, 0)         \
    X(std::int16_t, DIMTOFL, 1)          \
    X(std::int16_t, DIMTOH, 0)           \
    X(std::int16_t, DIMTOL, 0)           \
    X(std::int16_t, DIMTOLJ, 1)          \
    X(double, DIMTP, 0)                  \
    X(double, DIMTSZ, 0)                 \
    X(double, DIMTVP, 0)                 \
    X(std::string, DIMTXSTY, "STANDARD") \
    X(double, DIMTXT, 2.5)               \
    X(std::int16_t, DIMTZIN, 0)          \
    X(std::int16_t, DIMUNIT, 0)          \
    X(std::int16_t, DIMUPT, 0)           \
    X(std::int16_t, DIMZIN, 8)

class TCAD_DimStyle {
  public:
    // With a list: the list's smallest free ID and the next handle of the document's seed.
    // Without: ID -1 and no handle.
    TCAD_DimStyle(const std::string& aName, TCAD_DimStyleList* aList);

    // Every property write stores only a different value and then marks the list changed.
    const std::string& DimStyle_Name() const { return FDimStyle_Name; }
    void SetDimStyle_Name(const std::string& v) { Store(FDimStyle_Name, v); }
    const std::string& DimStyle_Handle() const { return FDimStyle_Handle; }
    void SetDimStyle_Handle(const std::string& v) { Store(FDimStyle_Handle, v); }
    std::int32_t DimStyle_ID() const { return FDimStyle_ID; }
    void SetDimStyle_ID(std::int32_t v) { Store(FDimStyle_ID, v); }
    std::int16_t DimStyleflag() const { return FDimStyleflag; }
    void SetDimStyleflag(std::int16_t v) { Store(FDimStyleflag, v); }
#define PZW_DIM_ACCESSORS(type, name, def) \
    const type& name() const {             \
        return F##name;                    \
    }                                      \
    void Set##name(const type& v) {        \
        Store(F##name, v);                 \
    }
    PZW_DIM_VARIABLES(PZW_DIM_ACCESSORS)
#undef PZW_DIM_ACCESSORS
    TCAD_DimStyleList* ParentDimstylelist() const {
        return FParentDimStyleList;
    }
    void SetParentDimstylelist(TCAD_DimStyleList* aList) {
        FParentDimStyleList = aList;
    }

    // The defaults, written without notification.
    void FillWithDefault();
    // Every dimension value, the name and the handle; not ID, flag or list.
    void assign(const TCAD_DimStyle& aSource);
    bool IsDimStyleUsed() const;
    int GetSavesize() const;

  private:
    template <class T>
    void Store(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        DimStyleChanged();
    }
    void DimStyleChanged();

    std::string FDimStyle_Name;
    std::string FDimStyle_Handle;
    std::int32_t FDimStyle_ID = -1;
    std::int16_t FDimStyleflag = 0;
#define PZW_DIM_FIELD(type, name, def) type F##name{};
    PZW_DIM_VARIABLES(PZW_DIM_FIELD)
#undef PZW_DIM_FIELD
    TCAD_DimStyleList* FParentDimStyleList = nullptr;
};

class TCAD_DimStyleList {
  public:
    explicit TCAD_DimStyleList(TCAD_Document* aDocument);
    ~TCAD_DimStyleList();
    TCAD_DimStyleList(const TCAD_DimStyleList&) = delete;
    TCAD_DimStyleList& operator=(const TCAD_DimStyleList&) = delete;

    int Count() const { return static_cast<int>(FDimStyles.size()); }
    TCAD_Document* doc() const { return FDocument; }
    int UniObjectID() const { return FUniObjectID; }
    std::int16_t DimStylelistflag = 0;

    bool Changed() const { return (FCustomStatus & 8) != 0; }
    // Writing true also sets Status_Changed.
    void SetChanged(bool aValue);
    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    bool Status_Deleted() const { return (FStatusDef & 16) != 0; }

    // Frees every style; with true creates "Standard" as the current dimension style, with
    // false the document has none.
    void Clear(bool aCreateStandardStyle);
    // -1 when the name exists (compared without regard to case).
    int NewDimStyle(const std::string& aName);
    TCAD_DimStyle* NewDimStyleEx(const std::string& aName);
    // A copy of the given style under a new ID; the given object stays with the caller.
    int Add(const TCAD_DimStyle& aStyle);
    int Create_Or_Find_DimStyle(const std::string& aName);
    // Copies the source's styles; a name the table already holds is skipped, so the count is
    // that of the styles created.
    void Assign(const TCAD_DimStyleList& aSource);
    bool Delete(int aIndex);
    int Remove(const std::string& aName);
    void Rename(TCAD_DimStyle& aStyle, const std::string& aNewName);
    TCAD_DimStyle* Get(int aIndex) const;
    void Put(int aIndex, std::unique_ptr<TCAD_DimStyle> aItem);

    int IndexOfName(const std::string& aName) const;
    int IndexOfHandle(const std::string& aHandle) const;
    int IndexOfID(int aID) const;
    TCAD_DimStyle* GetDimStyle(const std::string& aName) const { return Get(IndexOfName(aName), false); }
    TCAD_DimStyle* GetDimStyle_ByName(const std::string& aName) const { return GetDimStyle(aName); }
    TCAD_DimStyle* GetDimStyle_ByHandle(const std::string& aHandle) const {
        return Get(IndexOfHandle(aHandle), false);
    }
    TCAD_DimStyle* GetDimStyle_ByID(int aID) const { return Get(IndexOfID(aID), false); }
    std::string GetDimStyleNameByHandle(const std::string& aHandle) const;
    std::string GetDimStyleNameByID(int aID) const;
    std::string GetDimStyleHandleByName(const std::string& aName) const;
    int GetLocalFree_DimStyleID() const;
    int GetSavesize() const;
    // True for a valid index. Bad indexes are not reported further: nothing listens for them.
    bool CheckIndex(int aIndex) const;

  private:
    TCAD_DimStyle* Get(int aIndex, bool aReport) const;
    TCAD_DimStyle* InternalNewDimStyle(const std::string& aName);

    std::vector<std::unique_ptr<TCAD_DimStyle>> FDimStyles;
    TCAD_Document* FDocument;
    int FUniObjectID = -10;
    std::uint8_t FStatusDef = 0;
    std::int32_t FCustomStatus = 8;
};

}  // namespace pzw
