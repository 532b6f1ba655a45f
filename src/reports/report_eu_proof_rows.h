// The rows of the punching-proof derivations of the European report: a four-column table of
// symbol, "=", formula / numbers / value and a right-aligned clause or verdict, with the number
// texts and the formula signs those rows are made of. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_format.h"
#include "reports/rtf.h"

namespace pzw {

class TReportEU;

namespace proofrows {

// " · " with the formula dot of the proof texts (U+0387) and " ⁄ " (U+2044).
inline const std::string kDot = std::string(" ") + std::string(kFormulaDot) + " ";
inline const std::string kOver = std::string(kFractionSlash);
inline const std::string kAtMostOne = " \xE2\x89\xA4 1";
inline const std::string kAboveOne = " > 1";
inline const std::string kMm2 = "mm\xC2\xB2";
inline const std::string kNmm2 = "N/mm\xC2\xB2";
inline const std::string kDelta = "\xCE\x94";
// The partial factor of the stud steel in the fatigue checks.
inline constexpr double kGammaS = 1.15;
// A dynamic share (or a moment) at most this large counts as none.
inline constexpr double kNoValue = 1e-12;

// The subscript and superscript groups.
inline std::string Sub(std::string_view aText) {
    return TRTF::Sub(aText);
}
inline std::string Sup(std::string_view aText) {
    return TRTF::Super(aText);
}

// The value in the pattern, a blank and the unit (no blank without a unit).
std::string U(double aValue, std::string_view aFormat, std::string_view aUnit);
// The value in the pattern.
std::string N(double aValue, std::string_view aFormat);
// The whole number.
std::string I(int aValue);
// Forces, stresses and moments per metre in "%.2f" with their units.
std::string KN(double aValue);
std::string Nmm2(double aValue);
std::string KNmm(double aValue);
// The value of a check in "%.2f" with " ≤ 1" (at most 1, judged unrounded) or " > 1".
std::string RatioText(double aRatio);

// The rows of one proof table family; aOpen opens its table (the Eurocode result table or the
// SIA 262:2013 proof table).
class TProofRows {
  public:
    using TOpen = void (TReportEU::*)();
    TProofRows(TReportEU& aReport, TOpen aOpen) : fReport(aReport), fOpen(aOpen) {}

    void Open();
    // Spacer, then the table.
    void NewTable();
    // Spacer, numbered level-2 heading of the text, then the table.
    void Heading(int aTextId);

    // x with the subscript y, a fragment (the symbol cells).
    std::string Sym(std::string_view aBase, std::string_view aSub) const;
    // A formula text as a fragment.
    std::string Cell(std::string_view aText) const;
    // The text right-aligned as a fragment; empty for an empty text.
    std::string RightCell(std::string_view aText) const;

    // One row; the fields after the last non-empty one stay unset.
    void Row(const std::string& aF1, const std::string& aF2, const std::string& aF3,
             const std::string& aF4 = {});
    // A step: symbol row (with the clause, when there is one), numbers row, the continuation
    // rows (without "="), value row. aFormula, aNumbers, aMore and aValue are formula texts.
    void Step(const std::string& aSymbol, std::string_view aFormula, std::string_view aNumbers,
              std::string_view aValue, std::string_view aClause = {}, std::string_view aMore = {});
    // A long check: the ratio of the symbols with the ratio of the values, then the ratio with
    // its comparison and the verdict. aSymbols is a formula text of symbol pieces.
    void Check(std::string_view aSymbols, std::string_view aValues, double aRatio, int aFulfilledId,
               int aFailedId);
    // A check in one row: ratio of the symbols, the ratio with its comparison, verdict.
    void CheckRow(std::string_view aSymbols, double aRatio, int aFulfilledId, int aFailedId);
    // A short check: ratio of the symbols, "a ⁄ b = ratio ≤ 1", verdict.
    void ShortCheck(std::string_view aSymbols, std::string_view aFirst, std::string_view aSecond,
                    double aRatio, int aFulfilledId, int aFailedId);
    // Spacer and a one-column text table with the text.
    void Note(int aTextId);
    void Note(const std::string& aText);

    TReportEU& Report() { return fReport; }

  private:
    TReportEU& fReport;
    TOpen fOpen;
};

}  // namespace proofrows
}  // namespace pzw
