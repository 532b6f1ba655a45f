// Building blocks of the formula rows of the European proof chapters: number pieces, subscripts,
// the formula characters and the status rule of a check. Internal to the report generator.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_eu.h"
#include "reports/report_format.h"
#include "reports/rtf.h"

namespace pzw::formula {

// " ⁄ " (fraction slash between blanks), the multiplication dot " · " (U+0387 between blanks).
inline const std::string kOver(kFractionSlash);
inline const std::string kTimes = " " + std::string(kFormulaDot) + " ";
inline constexpr std::string_view kAtMostOne = " \xE2\x89\xA4 1";
inline constexpr std::string_view kAboveOne = " > 1";

// aValue with the pattern aFormat, and with one blank and aUnit.
inline std::string N(double aValue, std::string_view aFormat) {
    return TReportFormatters::FormatFloat(aFormat, false, aValue);
}
inline std::string U(double aValue, std::string_view aFormat, std::string_view aUnit) {
    return TReportFormatters::FormatFloatUnit(aUnit, aFormat, aValue);
}
inline std::string Sub(std::string_view aText) {
    return TRTF::Sub(aText);
}
inline std::string Sup(std::string_view aText) {
    return TRTF::Super(aText);
}
// A utilisation judged unrounded: at most 1 (also exactly 1) is fulfilled; a non-number is not.
inline bool Fulfilled(double aRatio) {
    return aRatio <= 1.0;
}
// "%.2f" of the ratio followed by " ≤ 1" or " > 1".
inline std::string RatioText(double aRatio) {
    return FormatNumberPattern("%.2f", aRatio) + std::string(Fulfilled(aRatio) ? kAtMostOne : kAboveOne);
}

// Rows of the four-column proof tables written through a report.
class TFormulaRows {
  public:
    explicit TFormulaRows(TReportEU& aReport) : fReport(aReport) {}

    // A symbol fragment, and an expression cell (the pieces as one fragment).
    std::string S(std::string_view aBase, std::string_view aSub = {}) const {
        return fReport.RtfSubscripted(aBase, aSub);
    }
    std::string E(std::string_view aPieces) const { return fReport.RtfSubscripted(aPieces, ""); }
    // The status cell: the text of the id right-aligned.
    std::string Status(int aId) const;
    // [aSymbol; "="; E(aExpression)], and the status as fourth cell when it is not empty.
    void Row(const std::string& aSymbol, std::string_view aExpression, const std::string& aStatus = {});
    // A continuation row: empty symbol.
    void Cont(std::string_view aExpression, const std::string& aStatus = {}) {
        Row({}, aExpression, aStatus);
    }
    // Spacer M2 and a new result table.
    void NewTable();
    TReportEU& Report() const { return fReport; }

  private:
    TReportEU& fReport;
};

}  // namespace pzw::formula
