// The report data handed to the print library: three lists of the universal object store.
//
// Static data (TStaticDataContainer): one module object per AddModule ("Master": page header and
// footer), each with one child per component holding short property 1 (text or picture).
// Pipeline data (TPipeDataContainer): the report body. One module object per AddModule
// ("Common", "PZW"), each holding sub-report objects "SubReport_<table>"; a sub-report holds one
// field object per AddField (ID = field index; short property -1 is the prototype telling the
// kind, short property r the cell of record r) and, on demand, "StaticKeys" (ID -1) and
// "StaticValues" (ID -2) whose properties with the same ID pair a component name with its value.
// Options (TOptionList): one object "OptionsData" (ID 1) with short text properties 14 (position
// names), 15 (watermark) and 16 (paper: "Letter", else A4; a report without it is laid on A4). Operations in
// the wrong state are ignored, as the report generators rely on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/store_fields.h"
#include "objectstore/universal_list.h"

namespace pzw {

class TPrintDLL;

enum TFieldDataType : std::uint8_t { dtText, dtPicture };

// Kept for the callers that pass one; the layout of our print library does not read it.
struct TFormulaFont {
    std::string Name;
    int Size = 0;
};

struct TFieldDefinition {
    std::string FieldName;
    TFieldDataType DataType = dtText;
    TUniversalObject* UniObject = nullptr;  // owned by the list
    std::unique_ptr<TFormulaFont> FormulaFont;
};
using TFieldDefinitonArray = std::vector<TFieldDefinition>;

// Short property ids of the option object.
inline constexpr std::int32_t kOptionPositionNames = 14;
inline constexpr std::int32_t kOptionWatermark = 15;
inline constexpr std::int32_t kOptionPaper = 16;
inline constexpr const char* kPaperLetter = "Letter";
inline constexpr const char* kPaperA4 = "A4";
// Object ids of the static-value pair of a sub-report.
inline constexpr std::int32_t kStaticKeysID = -1;
inline constexpr std::int32_t kStaticValuesID = -2;
// The prototype property of a field.
inline constexpr std::int32_t kFieldPrototypeID = -1;

class TReportDataContainer {
  public:
    explicit TReportDataContainer(TPrintDLL* aPrintDLL);
    virtual ~TReportDataContainer();
    TReportDataContainer(const TReportDataContainer&) = delete;
    TReportDataContainer& operator=(const TReportDataContainer&) = delete;

    TUniversalList& UniList() { return *FUniList; }
    const std::string& CurrentModuleName() const { return FCurrentModuleName; }

    virtual void AddModule(const std::string& strModuleName);

    // Container operations without a caller in the reports: a module "Common" whose child
    // "SubReport_Container" becomes the current container, and moving the current module into it.
    void OpenContainer();
    void CloseContainer() { FCurrentContainer = nullptr; }
    // -2 without a current container, -1 when the module was moved, 0 when not.
    int AddToContainer();

  protected:
    std::unique_ptr<TUniversalList> FUniList;
    TPrintDLL* FPrintDLL = nullptr;
    TUniversalObject* FCurrentModuleObject = nullptr;
    TUniversalObject* FCurrentContainer = nullptr;
    std::string FCurrentModuleName;

    // A new object named aName at the end of aList with the list's next free ID.
    static TUniversalObject* AppendObject(TUniversalList& aList, const std::string& aName);
};

class TStaticDataContainer : public TReportDataContainer {
  public:
    using TReportDataContainer::TReportDataContainer;
    void AddText(const std::string& strComponentName, const std::string& strValue);
    // The picture is copied into the list; none stores an empty picture.
    void AddPicture(const std::string& strComponentName, const TStorePicture* aPicture);
};

class TPipeDataContainer : public TReportDataContainer {
  public:
    using TReportDataContainer::TReportDataContainer;

    void AddModule(const std::string& strModuleName) override;
    // The sub-report "SubReport_<name>" is the caller's full name; null without a module.
    TUniversalObject* AddSubReport(const std::string& strSubReportName);
    TUniversalObject* AddSubReport(const std::string& strModuleName, const std::string& strSubReportName);
    void AddField(const std::string& strName, TFieldDataType aDataType,
                  const TFormulaFont* aFormulaFont = nullptr);
    void SetStaticText(const std::string& strComponentName, const std::string& strValue);
    void SetStaticPicture(const std::string& strComponentName, const TStorePicture* aPicture);
    // The picture moved into the list.
    void SetStaticPicture(const std::string& strComponentName, TStorePicture&& aPicture);
    // One record: value i goes to text field i while i is below the value count, the field count
    // and, when given (not -1), up to aHighIndex; picture fields are skipped. An empty text is an
    // empty cell. The record index advances by one whenever a sub-report is open.
    void AddValues(const std::vector<std::string>& Values, int aHighIndex = -1);
    // Picture j of the first field named strFieldName (ignoring case), when it is a picture field.
    void AddPictures(const std::string& strFieldName, const std::vector<const TStorePicture*>& Pictures);

    const std::string& CurrentSubReportName() const { return FCurrentSubReportName; }
    int CurrentRecordIndex() const { return FCurrentRecordIndex; }
    const TFieldDefinitonArray& CurrentFields() const { return FCurrentFields; }

  private:
    TUniversalObject* FCurrentSubReportObject = nullptr;
    TUniversalObject* FStaticKeyObject = nullptr;
    TUniversalObject* FStaticValueObject = nullptr;
    TFieldDefinitonArray FCurrentFields;
    int FCurrentRecordIndex = 0;
    int FCurrentStaticCount = 0;
    std::string FCurrentSubReportName;

    // Creates the static-value pair on first use; false without an open sub-report.
    bool PrepareStatics();
};

class TOptionList {
  public:
    TOptionList();
    TUniversalList& UniList() { return *FUniList; }
    void SetPositionNames(const std::string& aFPositionNames);
    void SetWatermark(const std::string& aValue);
    void SetPaper(const std::string& aValue);

  private:
    std::unique_ptr<TUniversalList> FUniList;
    TUniversalObject* FUniObject = nullptr;
};

}  // namespace pzw
