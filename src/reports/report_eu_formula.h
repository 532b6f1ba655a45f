// The building blocks of the formula rows of the European report's proof chapters: the formula
// characters and units, the number pieces, subscripts and superscripts, the verdict of a check,
// and the two row writers of the proof tables (TFormulaRows: symbol, "=", expression and status;
// TProofRows: the derivation steps and checks of the punching proofs). Internal to the report
// generator, Qt-free.
//
// One meaning per name for every chapter file: the chapter files are compiled in batches, and
// each names at its top (using-declarations) what it takes from here, so that a file of its
// library that gives one of these names a helper of its own shows up as a clash.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_format.h"
#include "reports/rtf.h"

namespace pzw {

class TReportEU;

namespace formula {

// ---- formula characters and units ----
// " · " with the formula dot of the proof texts (U+0387) and " ⁄ " (U+2044).
inline const std::string kDot = " " + std::string(kFormulaDot) + " ";
inline const std::string kOver(kFractionSlash);
// The comparisons of a utilisation with 1.
inline const std::string kAtMostOne = " \xE2\x89\xA4 1";
inline const std::string kAboveOne = " > 1";
// Greek letters and signs of the formulas.
inline const std::string kAlpha = "\xCE\xB1";
inline const std::string kBeta = "\xCE\xB2";
inline const std::string kGamma = "\xCE\xB3";
inline const std::string kDelta = "\xCE\x94";
inline const std::string kMu = "\xCE\xBC";
inline const std::string kRho = "\xCF\x81";
inline const std::string kSigma = "\xCF\x83";
inline const std::string kTau = "\xCF\x84";
inline const std::string kPsi = "\xCF\x88";
inline const std::string kTheta = "\xCE\xB8";
inline const std::string kRoot = "\xE2\x88\x9A";
inline const std::string kThird = "\xE2\x85\x93";
inline const std::string kDegree = "\xC2\xB0";
// Units.
inline const std::string kMm2 = "mm\xC2\xB2";
inline const std::string kCm2 = "cm\xC2\xB2";
inline const std::string kCm3 = "cm\xC2\xB3";
inline const std::string kNmm2 = "N/mm\xC2\xB2";

// ---- verdicts and the constants of the checks ----
// The verdict texts of a check: "OK" and "not fulfilled".
inline constexpr int kOk = 400135;
inline constexpr int kFailed = 400349;
// The partial factor of the stud steel in the fatigue checks.
inline constexpr double kGammaS = 1.15;
// A dynamic share (or a moment) at most this large counts as none.
inline constexpr double kNoValue = 1e-12;

// ---- number pieces ----
// The value in the pattern.
std::string N(double aValue, std::string_view aFormat);
// The value in the pattern, a blank and the unit (no blank without a unit).
std::string U(double aValue, std::string_view aFormat, std::string_view aUnit);
// The whole number.
std::string I(int aValue);
// Forces, stresses and moments per metre in "%.2f" with their units.
std::string KN(double aValue);
std::string Nmm2(double aValue);
std::string KNmm(double aValue);
// The subscript and superscript groups.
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
// The value of a check in "%.2f" with " ≤ 1" (fulfilled) or " > 1".
std::string RatioText(double aRatio);

// ---- rows of the four-column result tables (symbol, "=", expression, status) ----
class TFormulaRows {
  public:
    explicit TFormulaRows(TReportEU& aReport) : fReport(aReport) {}

    // A symbol fragment, and an expression cell (the pieces as one fragment).
    std::string S(std::string_view aBase, std::string_view aSub = {}) const;
    std::string E(std::string_view aPieces) const;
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

// ---- rows of the punching-proof derivations ----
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

}  // namespace formula
}  // namespace pzw
