/*
 * Builds the text pieces of formula rows and hands them as finished cells to the report. The
 * number functions hold no state; each adds a fixed pattern or unit and leaves the formatting to
 * TReportFormatters. Both row writers hold a reference to the same kind of report object and turn
 * formula texts into fragments before adding a row. Writing a row does not open a table, so a
 * caller first opens one, through NewTable, Open or Heading.
 */
#include "reports/report_eu_formula.h"

#include <vector>

#include "platform/language_texts.h"
#include "reports/report_eu.h"

namespace pzw::formula {

std::string U(double aValue, std::string_view aFormat, std::string_view aUnit) {
    return TReportFormatters::FormatFloatUnit(aUnit, aFormat, aValue);
}

std::string N(double aValue, std::string_view aFormat) {
    return TReportFormatters::FormatFloat(aFormat, false, aValue);
}

std::string I(int aValue) {
    return TReportFormatters::FormatInt(aValue, false);
}

std::string KN(double aValue) {
    return U(aValue, "%.2f", "kN");
}

std::string Nmm2(double aValue) {
    return U(aValue, "%.2f", kNmm2);
}

std::string KNmm(double aValue) {
    return U(aValue, "%.2f", "kNm/m");
}

// The sign follows the unrounded ratio while the number is rounded: 1.004 is shown as 1.00 but
// carries " > 1", and exactly 1.0 carries " ≤ 1". A non-number also gets " > 1".
std::string RatioText(double aRatio) {
    return N(aRatio, "%.2f") + (Fulfilled(aRatio) ? kAtMostOne : kAboveOne);
}

std::string TFormulaRows::S(std::string_view aBase, std::string_view aSub) const {
    return fReport.RtfSubscripted(aBase, aSub);
}

std::string TFormulaRows::E(std::string_view aPieces) const {
    return fReport.RtfSubscripted(aPieces, "");
}

std::string TFormulaRows::Status(int aId) const {
    return E(TRTF::Right(GetRes(aId)));
}

// The last argument of AddRow is the index of the last cell in use, so three cells pass 2 and four
// cells pass 3.
void TFormulaRows::Row(const std::string& aSymbol, std::string_view aExpression, const std::string& aStatus) {
    if (aStatus.empty())
        fReport.AddRow({aSymbol, "=", E(aExpression)}, 2);
    else
        fReport.AddRow({aSymbol, "=", E(aExpression), aStatus}, 3);
}

void TFormulaRows::NewTable() {
    fReport.AddSpacerM2();
    fReport.OpenResultTableEC();
}

void TProofRows::Open() {
    (fReport.*fOpen)();
}

void TProofRows::NewTable() {
    fReport.AddSpacerM2();
    Open();
}

void TProofRows::Heading(int aTextId) {
    fReport.AddSpacerM2();
    fReport.AddHeading2(GetRes(aTextId), true);
    Open();
}

std::string TProofRows::Sym(std::string_view aBase, std::string_view aSub) const {
    return fReport.RtfSubscripted(aBase, aSub);
}

std::string TProofRows::Cell(std::string_view aText) const {
    return fReport.RtfSubscripted(aText, "");
}

// An empty text stays an empty string and is not wrapped in formatting, because Row recognises
// unused cells by their emptiness.
std::string TProofRows::RightCell(std::string_view aText) const {
    if (aText.empty()) return {};
    return fReport.RtfSubscripted(TRTF::Right(aText), "");
}

void TProofRows::Row(const std::string& aF1, const std::string& aF2, const std::string& aF3,
                     const std::string& aF4) {
    const std::vector<std::string> cells = {aF1, aF2, aF3, aF4};
    // Index of the last filled cell: {"", "=", "x", ""} gives 2. It stops at 0, so a row of four
    // empty texts is still written.
    int high = 3;
    while (high > 0 && cells[static_cast<std::size_t>(high)].empty()) --high;
    fReport.AddRow(cells, high);
}

void TProofRows::Step(const std::string& aSymbol, std::string_view aFormula, std::string_view aNumbers,
                      std::string_view aValue, std::string_view aClause, std::string_view aMore) {
    Row(aSymbol, "=", Cell(aFormula), RightCell(aClause));
    Row({}, "=", Cell(aNumbers));
    if (!aMore.empty()) Row({}, {}, Cell(aMore));
    Row({}, "=", Cell(aValue));
}

// The verdict uses the same unrounded test as RatioText, so text and sign agree. An id of 0 leaves
// the verdict cell empty.
void TProofRows::Check(std::string_view aSymbols, std::string_view aValues, double aRatio, int aFulfilledId,
                       int aFailedId) {
    Row(Cell(aSymbols), "=", Cell(aValues));
    const int verdict = Fulfilled(aRatio) ? aFulfilledId : aFailedId;
    Row({}, "=", Cell(RatioText(aRatio)), RightCell(verdict ? GetRes(verdict) : std::string()));
}

void TProofRows::CheckRow(std::string_view aSymbols, double aRatio, int aFulfilledId, int aFailedId) {
    const int verdict = Fulfilled(aRatio) ? aFulfilledId : aFailedId;
    Row(Cell(aSymbols), "=", Cell(RatioText(aRatio)), RightCell(verdict ? GetRes(verdict) : std::string()));
}

void TProofRows::ShortCheck(std::string_view aSymbols, std::string_view aFirst, std::string_view aSecond,
                            double aRatio, int aFulfilledId, int aFailedId) {
    const int verdict = Fulfilled(aRatio) ? aFulfilledId : aFailedId;
    const std::string numbers =
        std::string(aFirst) + kOver + std::string(aSecond) + " = " + RatioText(aRatio);
    Row(Cell(aSymbols), "=", Cell(numbers), RightCell(verdict ? GetRes(verdict) : std::string()));
}

void TProofRows::Note(int aTextId) {
    Note(GetRes(aTextId));
}

// The one-column table is the last one opened here; proof rows that follow need NewTable or
// Heading first.
void TProofRows::Note(const std::string& aText) {
    fReport.AddSpacerM2();
    fReport.OpenTextTable();
    fReport.AddRow({fReport.SymbolText(aText)}, 0);
}

}  // namespace pzw::formula
