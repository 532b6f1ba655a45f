#include "app/report_refusal.h"

#include "parameter/core/plausibility.h"
#include "parameter/model/position.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/result_texts.h"

namespace pzw {

std::int32_t ReportRefusalText(const TPZWPosition& aPosition, TReportType aReportType) {
    if (aReportType != rtKurz && aReportType != rtLang) return 0;
    const bool longReport = aReportType == rtLang;
    // The North American codes have the short report and its series, no long report.
    if (longReport && aPosition.IsBemessungsvorschriftUS()) return 20038420;
    if (longReport ? aPosition.IsPrintableLong() : aPosition.IsPrintableShort()) return 0;
    const TCustomResult* current = aPosition.CurrentResult();
    if (!current || current->FResultKind == rkNichtBerechnet) return 20037910;
    if (aPosition.FPlausibilityList && !aPosition.FPlausibilityList->IsOk(pmtResult)) return 20037911;
    // A result the code does not count as a calculation (SIA 262:2003 counts only a design with
    // studs): the position is not calculated.
    if (!IsFailedResultKind(current->FResultKind)) return 20037910;
    // Calculated, without a stud-rail solution: the long report shows the checks where it can be made.
    if (!longReport && aPosition.IsPrintableLong()) return 20037912;
    return 20038421;
}

}  // namespace pzw
