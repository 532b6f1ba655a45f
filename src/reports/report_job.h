// The report as our print library collects it from the lists it is sent: the static values
// (page header and footer) that hold for the bodies that follow, the bodies in call order and the
// options. Read from universal lists (print_data.h has their layout); unknown objects are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objectstore/universal_list.h"
#include "reports/report_archive.h"

namespace pzw {

struct TReportValue {
    bool IsPicture = false;
    std::string Text;
    TPictureBytes Picture;  // the picture's file bytes (PNG, JPEG, BMP); none when empty
};

struct TReportFieldData {
    std::string Name;
    bool IsPicture = false;
    std::map<int, TReportValue> Cells;  // by record index
};

struct TReportSubReportData {
    std::string Module;
    std::string Name;  // "SubReport_<table>"
    std::vector<TReportFieldData> Fields;
    std::vector<std::pair<std::string, TReportValue>> Statics;
    // The record indices that hold a cell of any field, in order: the records a table shows.
    std::set<int> Records;

    // The table name: the sub-report name without "SubReport_".
    std::string TableName() const;
    const TReportValue* Static(const std::string& aName) const;
};

struct TReportBodyData {
    std::map<std::string, TReportValue> Master;
    std::vector<TReportSubReportData> SubReports;
};

class TReportJob {
  public:
    // The static values for the bodies that follow (the last assignment holds).
    // The lists' pictures are moved out of them.
    void AssignStaticValues(TUniversalList& aList);
    void AddPipeline(TUniversalList& aList);
    // Only the properties present change the options (a second send may carry only one).
    void ApplyOptions(const TUniversalList& aList);

    const std::vector<TReportBodyData>& Bodies() const { return fBodies; }
    std::vector<TReportBodyData>& Bodies() { return fBodies; }
    const std::string& PositionNames() const { return fPositionNames; }
    const std::string& Watermark() const { return fWatermark; }
    // The paper the report asks for ("Letter"; anything else is A4).
    const std::string& Paper() const { return fPaper; }
    void SetWatermark(const std::string& aValue) { fWatermark = aValue; }

  private:
    std::map<std::string, TReportValue> fMaster;
    std::vector<TReportBodyData> fBodies;
    std::string fPositionNames;
    std::string fWatermark;
    std::string fPaper;
};

}  // namespace pzw
