/*
 * Runs a report of the US designs from choosing positions to the finished stream. BuildReport sets
 * the paper, lets the user narrow the positions where a report covers several, has
 * AssignMasterData write header and footer and FillReportData write the body, then asks the print
 * library for the laid-out result. A series repeats the middle steps once per position, making
 * each the project's current position first, because the chapter methods read their data from
 * there. FIsSelected on the positions carries the choice to the scheme and the data compilation.
 * The last methods turn section values into text with a raised power of ten.
 */
#include "reports/report_us.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "data/anchor_catalogue.h"
#include "data/pzw_registry.h"
#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

// Null both when the position has no US result list and when its list has no current result, so
// callers need a single null check.
const TResultUS* ResultOf(const TPZWPosition& aPosition) {
    return aPosition.FResultListUS ? aPosition.FResultListUS->CurrentResult() : nullptr;
}

}  // namespace

// A failed or uncalculated design answers false, which keeps it out of the series and out of the
// selection BuildReport makes for the tables.
bool IsCalculatedUS(const TPZWPosition& aPosition) {
    const TResultUS* result = ResultOf(aPosition);
    return result &&
           (result->FResultKind == rkPZWErforderlich || result->FResultKind == rkPZWNichtErforderlich);
}

// Project and settings are kept as plain pointers, so both must outlive the report object. The
// settings may be null.
TReportUS::TReportUS(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings)
    : TCustomReport(std::move(aPrintFolder)), fProject(&aProject), fUserSettings(aUserSettings) {}

std::string TReportUS::Res(int aId) {
    return GetRes(aId);
}

// Chapter methods call this without checking, so a position must be current before any of them
// runs. RunSeries and AddArrangementScheme see to that themselves inside their loops.
TPZWPosition& TReportUS::Current() const {
    TPZWPosition* position = fProject->GetCurrentPosition();
    if (!position) throw std::logic_error("report without a current position");
    return *position;
}

const TResultUS* TReportUS::CurrentResult() const {
    return ResultOf(Current());
}

// Differs from IsCalculatedUS in one case: a design that needs no studs counts only if the
// position asks for constructive rails (FKonstruktiveLeisten).
bool TReportUS::HasRails(const TPZWPosition& aPosition) const {
    const TResultUS* result = ResultOf(aPosition);
    if (!result) return false;
    return result->FResultKind == rkPZWErforderlich ||
           (result->FResultKind == rkPZWNichtErforderlich && aPosition.FKonstruktiveLeisten);
}

// ---- the run ----

std::optional<std::set<const TPZWPosition*>> TReportUS::PickPositions(TReportType aReportType,
                                                                      int aCaptionId) {
    // With a host the user chooses, and an empty optional ends the run without a report. Without a
    // host every tickable position is taken.
    if (fHost) return fHost->PickPositions(*fProject, aReportType, aCaptionId);
    return TickablePositions(*fProject, aReportType);
}

void TReportUS::BuildReport(TReportType aReportType) {
    // A scope object, so its end action also happens on the early return below and when a chapter
    // throws.
    const TEnableMainWindowAtEnd enableAgain(fHost);
    TCustomReport::BuildReport(aReportType);
    FStream.clear();
    // The paper follows the code, whichever position is current and whatever its units.
    const TPZWPosition* current = fProject->GetCurrentPosition();
    if (!current && fProject->FPositions->Count() > 0) current = (*fProject->FPositions)[0];
    FPrintDLL->Options().SetPaper(ReportPaperOf(current ? current->Bemessungsvorschrift() : bvACI318_11_US));
    bool produced = false;
    bool series = false;
    // Start from everything selected. Only the data compilation and the arrangement scheme narrow
    // this, and only with two or more positions.
    fProject->FPositions->SetAllIsSelected();
    const int positions = static_cast<int>(fProject->FPositions->Count());
    if (fHost) fHost->SetupProgress(1159, 20000649, 100, true);
    // One pass for the reports that are filled once. The flag it sets decides below whether the
    // print library is asked for anything.
    const auto single = [&] {
        if (fHost) fHost->ShowProgress();
        AssignMasterData();
        FillReportData(aReportType);
        produced = true;
    };
    switch (aReportType) {
        case rtKurz:
            single();
            break;
        case rtDatenzusammenstellung:
        case rtAnordnungsschema: {
            // With fewer than two positions there is nothing to choose, so no dialog is shown and
            // the selection stays as set above.
            if (positions < 2) {
                single();
                break;
            }
            const auto picked =
                PickPositions(aReportType, aReportType == rtDatenzusammenstellung ? 20000107 : 20000226);
            if (!picked) break;
            // Being ticked is not enough: a position must also be calculated. With three positions
            // ticked and one of them failed, two stay selected.
            for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
                TPZWPosition* position = (*fProject->FPositions)[i];
                position->FIsSelected = IsCalculatedUS(*position) && picked->count(position) > 0;
            }
            single();
            break;
        }
        case rtSerienkurzausdruck:
            if (fHost) {
                fHost->SetupProgress(1159, 20000649, positions + 1, false);
                fHost->ShowProgress();
            }
            if (positions < 2) {
                AssignMasterData();
                FillReportData(aReportType);
                produced = true;
            } else {
                produced = RunSeries();
                series = true;
            }
            break;
        default:
            break;
    }
    // Nothing was filled, for example after a dismissed choice: FStream stays empty, as cleared at
    // the start.
    if (!produced) return;
    FPrintDLL->SetOptions();
    if (fHost) fHost->SetProgressPosition(100);
    FStream.clear();
    // The offer to cancel a series stands while the print library lays it out.
    if (series && fHost) {
        FPrintDLL->GetReport(FStream, [this] { return !fHost->Cancelled(); });
        fHost->SetCancellable(false);
    } else {
        FPrintDLL->GetReport(FStream);
    }
}

// Fills the short report of each picked and calculated position into one document. False means
// that no report is to be made, because the choice was dismissed or the run cancelled.
bool TReportUS::RunSeries() {
    const auto picked = PickPositions(rtSerienkurzausdruck, 20000320);
    if (!picked) return false;
    // One more than the loop can reach: with 3 picked positions the maximum is 4 and the loop ends
    // at 3 at most, leaving a step for the layout afterwards.
    if (fHost) fHost->SetProgressMax(static_cast<int>(picked->size()) + 1);
    // The loop changes the project's current position; this puts the former one back on every way
    // out.
    const TRestoreCurrentPosition restore(*fProject);
    if (fHost) fHost->SetCancellable(true);
    // The offer to cancel stands while a position's pictures are drawn, too.
    const TPictureStepScope step(*this, [this] { return !fHost || !fHost->Cancelled(); });
    // A cancelled series leaves nothing of it in the print library.
    const auto stop = [this] {
        FPrintDLL->DiscardReport();
        return false;
    };
    std::string names;
    int progress = 0;
    // Walk the project's list and not the picked set, whose order is that of the pointers, so the
    // report follows the order of the project.
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        TPZWPosition* position = (*fProject->FPositions)[i];
        if (!picked->count(position) || !IsCalculatedUS(*position)) continue;
        // Cancelled: no report at all.
        if (fHost && fHost->Cancelled()) return stop();
        // Must come before the master data and the body, which read the current position.
        fProject->SetCurrentPosition(position);
        position->RebuildSchnitte();
        AssignMasterData();
        FillReportData(rtSerienkurzausdruck);
        // Drawing can be broken off inside FillReportData by the step above, leaving this position
        // incomplete, so the whole series is dropped here.
        if (PicturesStopped()) return stop();
        AddPageBreak();
        if (fHost) fHost->SetProgressPosition(++progress);
        // Names are joined with "^" between them: positions 1 and 2 give "<label>: 1^<label>: 2".
        if (!names.empty()) names += "^";
        names += Res(400122) + ": " + position->FNumber;
    }
    if (fHost && fHost->Cancelled()) return stop();
    FPrintDLL->Options().SetPositionNames(names);
    FPrintDLL->SetOptions();
    return true;
}

int TReportUS::FillReportData(TReportType aReportType) {
    TCustomReport::FillReportData(aReportType);
    switch (aReportType) {
        case rtKurz:
        case rtSerienkurzausdruck:
            AddShortReportBody();
            break;
        case rtDatenzusammenstellung:
            AddDataCompilation();
            break;
        case rtAnordnungsschema:
            AddArrangementScheme();
            break;
        default:
            break;
    }
    // Comes after the body, when all modules and rows of this pass have been added. A series gets
    // here once per position.
    return FPrintDLL->CreatePipelines();
}

// ---- page header and footer ----

void TReportUS::AssignMasterData() {
    std::string logoFile;
    std::string firma1, firma2, adresse1, adresse2;
    if (fUserSettings) {
        TPZWRegistry registry(*fUserSettings);
        registry.LoadFromRegistry(fProject->ProjektKennung());
        logoFile = registry.Logo;
        firma1 = registry.Firma1;
        firma2 = registry.Firma2;
        adresse1 = registry.Adresse1;
        adresse2 = registry.Adresse2;
    }
    // Each line falls back on its own: a user who filled in only the first company line keeps it
    // and gets the default text for the other three.
    if (firma1.empty()) firma1 = Res(400222);
    if (firma2.empty()) firma2 = Res(400223);
    if (adresse1.empty()) adresse1 = Res(400224);
    if (adresse2.empty()) adresse2 = Res(400225);
    TStaticDataContainer& master = FPrintDLL->StaticData();
    master.AddModule("Master");
    AddProjectHeader(master, *fProject);
    // Only a report about a single position names it in the page header. In the series
    // AddShortReportBody writes the number as a heading instead.
    if (FReportType == rtKurz || FReportType == rtLang)
        master.AddText("Header_Position", Res(400122) + ": " + Current().FNumber);
    master.AddText("Header_Datum", Res(400220) + ": " + fToday);
    const std::optional<TStorePicture> logo = LetterheadLogo(logoFile);
    // The picture is passed by address from a local, which lives until this method returns, past
    // AssignStaticValues below.
    if (logo) master.AddPicture("Header_Logo", &*logo);
    master.AddText("Footer_Name", FRTF.UnicodeText(Res(20000423), 13));
    master.AddText("Footer_Version", Res(400050) + ": " + fVersion);
    master.AddText("Footer_Firma1", firma1);
    master.AddText("Footer_Firma2", firma2);
    master.AddText("Footer_Adresse1", adresse1);
    master.AddText("Footer_Adresse2", adresse2);
    master.AddText("Footer_LanguageSeite", Res(400315));
    master.AddText("Footer_LanguageVon", Res(400316));
    FPrintDLL->AssignStaticValues();
}

// ---- arrangement scheme ----

void TReportUS::AddArrangementScheme() {
    Pipe().AddModule("PZW");
    TPZWPosition* remembered = fProject->GetCurrentPosition();
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        TPZWPosition& position = *(*fProject->FPositions)[i];
        if (!position.FIsSelected || !HasRails(position) ||
            (position.FPlausibilityList && !position.FPlausibilityList->IsOk(pmtResult)))
            continue;
        // The sections are rebuilt before drawing, and the result is then looked up afresh instead
        // of relying on the one HasRails saw.
        position.RebuildSchnitte();
        if (!ResultOf(position)) continue;
        AddHeading1(Res(400048) + " - " + Res(20000226), false);
        AddSpacerM1();
        AddHeading2(Res(400122) + ": " + position.FNumber, false);
        AddSpacerM2();
        // The position drawn is made current before its two pictures are added; the remembered one
        // returns after the loop.
        fProject->SetCurrentPosition(&position);
        AddSmallPicture(position, 0);
        AddSmallPicture(position, 1);
    }
    fProject->SetCurrentPosition(remembered);
}

// ---- exponent notation ----

std::string TReportUS::PowerOfTenText(double aValue) const {
    // Four significant digits and an exponent of at least three digits: 1.235E+004. The digits come
    // from std::to_chars, which no locale changes.
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::scientific, 3);
    std::string text(buffer, written.ec == std::errc() ? written.ptr : buffer);
    const std::size_t e = text.find_first_of("eE");
    // Infinity and "nan" contain no e and are written as they stand, without the exponent steps
    // below.
    if (e == std::string::npos) return FRTF.UnicodeText(text, 20);  // inf, nan
    std::string mantissa = text.substr(0, e);
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over: "e+04" is
    // read from "04", "e-04" from "-04".
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    if (const std::size_t dot = mantissa.find('.'); dot != std::string::npos)
        mantissa.replace(dot, 1, FormatSettings().DecimalSeparator);
    // A mantissa times 10 to the power 0 is the mantissa itself.
    if (exponent == 0) return FRTF.UnicodeText(mantissa, 20);
    std::string digits = std::to_string(std::abs(exponent));
    // Padding to three digits gives the patterns below the leading zeros they look for, which they
    // then swallow. 12345.6 becomes 1.235E+004, then 1.235·10^4, then 1.235·10 with a raised 4.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    text = mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
    static const std::regex plus(R"(E(\+)[0]+)");
    static const std::regex minus(R"(E(\-)[0]+)");
    static const std::regex power(R"(\^\-?[\d]+)");
    const std::string dot = "\xCE\x87";
    text = std::regex_replace(text, plus, dot + "10^");
    text = std::regex_replace(text, minus, dot + "10^-");
    std::smatch match;
    if (std::regex_search(text, match, power))
        text = match.prefix().str() + TRTF::Super(match.str()) + match.suffix().str();
    // The caret only marked where the exponent starts; it was raised together with the digits and
    // is taken out here.
    std::erase(text, '^');
    return FRTF.UnicodeText(text, 20);
}

std::string TReportUS::AreaAsPowerOfTen(const TSurfaceValue& aValue) const {
    // Only areas in mm² are large enough to be written as powers. In other units, and for values
    // near zero, the plain number is used.
    if (TSurfaceValue::GlobalUnit == su_mm2 && std::fabs(aValue.Value()) > 1e-6)
        return PowerOfTenText(aValue.Value());
    return aValue.AsString(false, true, false, 0);
}

std::string TReportUS::InertiaAsPowerOfTen(const TAreaMomentOfInertiaValue& aValue) const {
    // The threshold is tested in mm^4 whatever the display unit, so rounding residue of a
    // symmetric section reads "0" and not a tiny power of ten.
    if (std::fabs(aValue.GetValueIn(amu_mm4)) <= 0.1) return "0";
    return PowerOfTenText(aValue.Value());
}

std::string TReportUS::InertiaUnitSuffix() {
    const std::string suffix = TAreaMomentOfInertiaValue::GetUnitSuffix();
    // The caret form is replaced by the superscript four (U+2074); any other suffix passes through
    // unchanged.
    if (suffix == "in^4") return "in\xE2\x81\xB4";
    if (suffix == "mm^4") return "mm\xE2\x81\xB4";
    return suffix;
}

}  // namespace pzw
