/*
 * Fills the object lists a report is sent as, turning calls for modules, sub-reports, fields and
 * records into named objects with numbered short properties. The containers work like a cursor:
 * AddModule picks the current module, AddSubReport opens a table inside it, and the calls for
 * fields, values and statics write to the table opened last. Opening a module or a table clears
 * the state below it, so the order module, sub-report, fields, records has to be kept. The cursor
 * consists of plain pointers to objects that belong to FUniList.
 */
#include "reports/print_data.h"

#include <algorithm>

#include "objectstore/universal_object.h"
#include "platform/text_util.h"

namespace pzw {

// ---- base ----

TReportDataContainer::TReportDataContainer(TPrintDLL* aPrintDLL)
    : FUniList(std::make_unique<TUniversalList>(nullptr)), FPrintDLL(aPrintDLL) {}

TReportDataContainer::~TReportDataContainer() = default;

TUniversalObject* TReportDataContainer::AppendObject(TUniversalList& aList, const std::string& aName) {
    return aList.NewItem(aList.FindNextFreeID_OnlyID1(), 0, 0, aName);
}

// A name used before is not searched for: each call appends another module and makes it the
// current one.
void TReportDataContainer::AddModule(const std::string& strModuleName) {
    FCurrentModuleObject = AppendObject(*FUniList, strModuleName);
    FCurrentModuleObject->PrepareChildList();
    FCurrentModuleName = strModuleName;
}

// Leaves the current module as it is, so that a module opened earlier can be moved in afterwards
// with AddToContainer.
void TReportDataContainer::OpenContainer() {
    TUniversalObject* module = AppendObject(*FUniList, "Common");
    FCurrentContainer = AppendObject(*module->PrepareChildList(), "SubReport_Container");
    FCurrentContainer->PrepareChildList();
}

// A true answer of the move becomes -1 and a false one 0; 0 is also the answer when there is no
// current module.
int TReportDataContainer::AddToContainer() {
    if (!FCurrentContainer) return -2;
    if (!FCurrentModuleObject) return 0;
    return FUniList->MoveObjectIntoOtherChildList(FCurrentModuleObject, FCurrentContainer->PrepareChildList())
               ? -1
               : 0;
}

// ---- static data ----

void TStaticDataContainer::AddText(const std::string& strComponentName, const std::string& strValue) {
    // Before the first AddModule there is no object to hang the component on, so the call is
    // dropped.
    if (!FCurrentModuleObject) return;
    AppendObject(*FCurrentModuleObject->PrepareChildList(), strComponentName)
        ->SetShortProperty_Text(strValue, 1);
}

void TStaticDataContainer::AddPicture(const std::string& strComponentName, const TStorePicture* aPicture) {
    if (!FCurrentModuleObject) return;
    AppendObject(*FCurrentModuleObject->PrepareChildList(), strComponentName)
        ->SetShortProperty_Image(aPicture, 1);
}

// ---- pipeline data ----

void TPipeDataContainer::AddModule(const std::string& strModuleName) {
    // The base switches to the new module; the rest forgets the table of the module before.
    // Otherwise AddField or AddValues, called before the next AddSubReport, would still write into
    // the old sub-report.
    TReportDataContainer::AddModule(strModuleName);
    FCurrentSubReportObject = nullptr;
    FStaticKeyObject = nullptr;
    FStaticValueObject = nullptr;
    FCurrentFields.clear();
    FCurrentRecordIndex = 0;
    FCurrentStaticCount = 0;
    FCurrentSubReportName.clear();
}

TUniversalObject* TPipeDataContainer::AddSubReport(const std::string& strSubReportName) {
    if (!FCurrentModuleObject) return nullptr;
    FCurrentSubReportObject = AppendObject(*FCurrentModuleObject->PrepareChildList(), strSubReportName);
    FCurrentSubReportObject->PrepareChildList();
    FCurrentSubReportName = strSubReportName;
    // Fields, records and statics are counted per sub-report, so all of them start again here and
    // the static pair is made anew on first use.
    FCurrentFields.clear();
    FCurrentRecordIndex = 0;
    FStaticKeyObject = nullptr;
    FStaticValueObject = nullptr;
    FCurrentStaticCount = 0;
    return FCurrentSubReportObject;
}

TUniversalObject* TPipeDataContainer::AddSubReport(const std::string& strModuleName,
                                                   const std::string& strSubReportName) {
    AddModule(strModuleName);
    return AddSubReport(strSubReportName);
}

// Fields belong before the records: AddValues fills just the fields known at that moment, so a
// field added later has no cells for earlier records.
void TPipeDataContainer::AddField(const std::string& strName, TFieldDataType aDataType,
                                  const TFormulaFont* aFormulaFont) {
    if (!FCurrentSubReportObject) return;
    TUniversalList& children = *FCurrentSubReportObject->PrepareChildList();
    // The ID is the field's index, 0 for the first field and 1 for the second, which keeps it
    // apart from the negative IDs of the static pair in the same child list.
    TUniversalObject* field =
        children.NewItem(static_cast<std::int32_t>(FCurrentFields.size()), 0, 0, strName);
    if (aDataType == dtPicture)
        field->SetShortProperty_Image(nullptr, kFieldPrototypeID);
    else
        field->SetShortProperty_Text("", kFieldPrototypeID);
    TFieldDefinition definition;
    definition.FieldName = strName;
    definition.DataType = aDataType;
    definition.UniObject = field;
    // The font is copied, so the caller's need not outlive the call.
    if (aFormulaFont) definition.FormulaFont = std::make_unique<TFormulaFont>(*aFormulaFont);
    FCurrentFields.push_back(std::move(definition));
}

bool TPipeDataContainer::PrepareStatics() {
    if (!FCurrentSubReportObject) return false;
    // Both objects are made together, so testing the key object is enough.
    if (!FStaticKeyObject) {
        TUniversalList& children = *FCurrentSubReportObject->PrepareChildList();
        FStaticKeyObject = children.NewItem(kStaticKeysID, 0, 0, "StaticKeys");
        FStaticValueObject = children.NewItem(kStaticValuesID, 0, 0, "StaticValues");
    }
    return true;
}

void TPipeDataContainer::SetStaticText(const std::string& strComponentName, const std::string& strValue) {
    if (!PrepareStatics()) return;
    // Name and value get the same property ID, and the count moves on once after both, which keeps
    // the pairs aligned. A name set twice gets a second pair.
    FStaticKeyObject->SetShortProperty_Text(strComponentName, FCurrentStaticCount);
    FStaticValueObject->SetShortProperty_Text(strValue, FCurrentStaticCount);
    ++FCurrentStaticCount;
}

void TPipeDataContainer::SetStaticPicture(const std::string& strComponentName,
                                          const TStorePicture* aPicture) {
    if (!PrepareStatics()) return;
    FStaticKeyObject->SetShortProperty_Text(strComponentName, FCurrentStaticCount);
    FStaticValueObject->SetShortProperty_Image(aPicture, FCurrentStaticCount);
    ++FCurrentStaticCount;
}

void TPipeDataContainer::SetStaticPicture(const std::string& strComponentName, TStorePicture&& aPicture) {
    // Without an open sub-report the picture is not moved from and stays with the caller.
    if (!PrepareStatics()) return;
    FStaticKeyObject->SetShortProperty_Text(strComponentName, FCurrentStaticCount);
    FStaticValueObject->SetShortProperty_Image(std::move(aPicture), FCurrentStaticCount);
    ++FCurrentStaticCount;
}

void TPipeDataContainer::AddValues(const std::vector<std::string>& Values, int aHighIndex) {
    if (!FCurrentSubReportObject) return;
    // With 5 values, 8 fields and aHighIndex 2, the count is first 5, then min(5, 2 + 1) = 3, so
    // cells 0 to 2 are written. A negative aHighIndex sets no limit.
    std::size_t count = std::min(Values.size(), FCurrentFields.size());
    if (aHighIndex >= 0) count = std::min(count, static_cast<std::size_t>(aHighIndex) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const TFieldDefinition& field = FCurrentFields[i];
        if (field.DataType == dtText) field.UniObject->SetShortProperty_Text(Values[i], FCurrentRecordIndex);
    }
    // Advances even when no cell was written, so an empty value list still takes up a record.
    ++FCurrentRecordIndex;
}

void TPipeDataContainer::AddPictures(const std::string& strFieldName,
                                     const std::vector<const TStorePicture*>& Pictures) {
    for (const TFieldDefinition& field : FCurrentFields) {
        if (!textutil::SameText(field.FieldName, strFieldName)) continue;
        if (field.DataType != dtPicture) return;
        // Pictures are numbered from 0 by their place in the vector, independent of
        // FCurrentRecordIndex, which is neither used nor advanced here.
        for (std::size_t j = 0; j < Pictures.size(); ++j)
            field.UniObject->SetShortProperty_Image(Pictures[j], static_cast<std::int32_t>(j));
        return;
    }
}

// ---- options ----

TOptionList::TOptionList() : FUniList(std::make_unique<TUniversalList>(nullptr)) {
    FUniObject = FUniList->NewItem(1, 0, 0, "OptionsData");
}

void TOptionList::SetPositionNames(const std::string& aFPositionNames) {
    FUniObject->SetShortProperty_Text(aFPositionNames, kOptionPositionNames);
}

void TOptionList::SetWatermark(const std::string& aValue) {
    FUniObject->SetShortProperty_Text(aValue, kOptionWatermark);
}

void TOptionList::SetPaper(const std::string& aValue) {
    FUniObject->SetShortProperty_Text(aValue, kOptionPaper);
}

}  // namespace pzw
