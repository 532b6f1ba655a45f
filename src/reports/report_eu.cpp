/*
 * Builds the European and Swiss reports of a project: it decides which positions a report may
 * hold, fills the print library with texts, tables and pictures, and has it lay the result out
 * into FStream. BuildReport is the entry and either prints directly, runs a series position by
 * position, or marks the picked positions and prints one report about them. A run that reaches its
 * end goes through AssignMasterData, FillReportData and FinishReport in this order; a series
 * repeats the first two for each position. The chapters read the project's current position
 * through Current(), so another position is printed by making it the current one first.
 */
#include "reports/report_eu.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/pzw_registry.h"
#include "design/helper_sia2013.h"
#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stud_height.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/result_us.h"
#include "parameter/results/stahlpilz_result.h"
#include "platform/language_texts.h"
#include "reports/rail_layout_note.h"
#include "reports/report_eu_text.h"
#include "reports/report_format.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// Null both without a result list and when the list has no current result, so callers test this
// one pointer.
const TCustomResultEU* ResultOf(const TPZWPosition& aPosition) {
    return aPosition.FResultList ? aPosition.FResultList->CurrentResult() : nullptr;
}

// The letterhead options of the project kind; the stored defaults without a settings store.
struct TLetterhead {
    std::string Logo;
    std::string Firma1;
    std::string Firma2;
    std::string Adresse1;
    std::string Adresse2;
    // Chooses the drawings in AddPictures: 0 gives pictures 0 and 1, 1 gives picture 2, and
    // another value gives none.
    int Grafik = 0;
};

// The values are looked up under the project's ProjektKennung. Without a settings store the texts
// stay empty and Grafik is 0; AssignMasterData then fills empty office lines for the codes that
// have defaults.
TLetterhead LoadLetterhead(ISettings* aSettings, TProject& aProject) {
    TLetterhead head;
    if (!aSettings) return head;
    TPZWRegistry registry(*aSettings);
    registry.LoadFromRegistry(aProject.ProjektKennung());
    head.Logo = registry.Logo;
    head.Firma1 = registry.Firma1;
    head.Firma2 = registry.Firma2;
    head.Adresse1 = registry.Adresse1;
    head.Adresse2 = registry.Adresse2;
    head.Grafik = registry.Grafik;
    return head;
}

}  // namespace

// ---- selection rules ----

double StandardStringLength(const TCustomResultEU& aResult) {
    // The length runs from the start of the first rail to the last anchor of the last rail of the
    // first standard string. A missing list, string, rail or anchor gives 0, which callers print
    // as a length like any other.
    if (!aResult.FSchienenstrangList) return 0;
    const TSchienenstrang* string = aResult.FSchienenstrangList->FirstStandardschiene();
    if (!string || string->SchienenList().Count() == 0) return 0;
    const TAnkerschiene* first = string->SchienenList()[0];
    const TAnkerschiene* last = string->SchienenList()[string->SchienenList().Count() - 1];
    if (last->AnkerList().Count() == 0) return 0;
    // An anchor's position counts from the start of its own rail. With the first rail at 0, the
    // last at 400 and its last anchor at 150, the length is 400 + 150 - 0 = 550.
    return last->FStart + last->AnkerList()[last->AnkerList().Count() - 1]->FPosition - first->FStart;
}

// The kinds with a text of their own are tested first; the rest go through FailedResultKindText.
std::string FailedKindText(const TPZWPosition& aPosition, TResultKind aKind) {
    const bool wall = aPosition.FStuetze && aPosition.FStuetze->IsWandDurchgehend();
    if (aKind == rkPZWNichtMoeglich && wall) return GetRes(20000287);
    if (aKind == rkNichtBerechnet) return GetRes(20000152);
    // The limits of the code named, as the result page names them on its second line.
    if (aKind == rkPZWd50c50) return GetRes(400267) + " d > 500 mm; c < 500 mm; Ved > 0.85 Vrd.max";
    const std::int32_t id = FailedResultKindText(aKind, wall, false);
    // An id of 0 means that the kind has no text there, so the general one is used.
    return GetRes(id != 0 ? id : 400266);
}

// The range test relies on the order of the enum: a grade inserted between bgC55_67 and bgC90_105
// counts as outside, too.
bool IsGradeOutsideStandard(TBetonGuete aGrade) {
    return aGrade == bgC12_15 || aGrade == bgC16_20 || (aGrade >= bgC55_67 && aGrade <= bgC90_105);
}

// The result kind is rkPZWNichtErforderlich, yet the position asks for rails through
// FKonstruktiveLeisten. NeedsReinforcementProof treats such a position like one with
// rkPZWErforderlich.
bool HasConstructiveRailsOnly(const TPZWPosition& aPosition) {
    const TCustomResultEU* result = ResultOf(aPosition);
    return result && result->FResultKind == rkPZWNichtErforderlich && aPosition.FKonstruktiveLeisten;
}

// True only when there is a result. CountSpacers relies on this and uses the result without a test
// of its own, so keep that guarantee when a condition is added.
bool NeedsReinforcementProof(const TPZWPosition& aPosition) {
    const TCustomResultEU* result = ResultOf(aPosition);
    return (result && result->FResultKind == rkPZWErforderlich) || HasConstructiveRailsOnly(aPosition);
}

// Spacers are shown for two of the rail settings only, and not when the chosen type is ahtNone.
bool ShowsSpacers(const TPZWPosition& aPosition) {
    if (!aPosition.FEinstellung) return false;
    const TPositionSchienenType rails = aPosition.FEinstellung->FPositionSchienen;
    return (rails == pstUnten || rails == pstFT_KL) && aPosition.FEinstellung->FAbstandhalter != ahtNone;
}

// Stricter than IsStahlpilzVorhanden: the design must have ended in one of two result kinds as
// well. A TCustomResultSIA2013 then needs nothing more, while a TResultEC2 also needs a steel head
// result of an accepted kind. Any other result type gives false.
bool SteelHeadToOrder(const TPZWPosition& aPosition) {
    const TCustomResultEU* result = ResultOf(aPosition);
    if (!result ||
        (result->FResultKind != rkPZWErforderlich && result->FResultKind != rkPZWNichtErforderlich))
        return false;
    if (!aPosition.IsStahlpilzVorhanden()) return false;
    if (dynamic_cast<const TCustomResultSIA2013*>(result)) return true;
    if (const auto* ec = dynamic_cast<const TResultEC2*>(result)) {
        // A missing steel head result is treated as srkNichtVorhanden, so nothing is ordered for
        // it.
        const TStahlPilzResultKind kind =
            ec->FStahlpilzResult ? ec->FStahlpilzResult->FStahlPilzResultKind : srkNichtVorhanden;
        return kind == srkOK || kind == srkTeilflaechenPressung;
    }
    return false;
}

// Asks for the position's own design code, so the answer can change when the code is switched.
bool IsCalculatedEU(const TPZWPosition& aPosition) {
    return aPosition.FResultList && aPosition.FResultList->IsBerechnet(aPosition.FBemessungsvorschrift);
}

// A position can qualify through its European or Swiss result or through its US result. The report
// type decides how strict each way is.
bool IsPositionTickable(const TPZWPosition& aPosition, TReportType aReportType) {
    const bool us = aPosition.FResultListUS && aPosition.FResultListUS->IsBerechnet();
    // A position without a plausibility list counts as plausible.
    const bool plausible = !aPosition.FPlausibilityList || aPosition.FPlausibilityList->IsOk(pmtResult);
    switch (aReportType) {
        case rtSerienkurzausdruck: {
            const TCustomResultEU* result = ResultOf(aPosition);
            // Three kinds of failure bar a position from the short series; other failures may
            // still be printed.
            const bool printable = result && result->FResultKind != rkPZWNichtMoeglich &&
                                   result->FResultKind != rkPZWNichtMoeglichStahlpilz &&
                                   result->FResultKind != rkPZWNichtMoeglichElementdecke;
            return (IsCalculatedEU(aPosition) && printable) || (us && plausible);
        }
        case rtSerienlangausdruck:
            // The long series asks only for a calculation: a failed or implausible design can be
            // ticked here, unlike in the short series.
            return IsCalculatedEU(aPosition) || us;
        case rtAuschreibung:
        case rtAuschreibungNPK: {
            // A tender text offers only what the design placed or found unneeded: a failed design has
            // nothing to tender.
            const TCustomResultEU* result = ResultOf(aPosition);
            return (IsCalculatedEU(aPosition) && result && !IsFailedResultKind(result->FResultKind)) ||
                   (us && plausible);
        }
        case rtUebersichtStahlpilze:
            // This list is about the input, so the position need not be calculated.
            return aPosition.IsStahlpilzVorhanden();
        default:
            return IsCalculatedEU(aPosition) || (us && plausible);
    }
}

// ---- the run ----

TReportEU::TReportEU(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings)
    : TCustomReport(std::move(aPrintFolder)), fProject(&aProject), fUserSettings(aUserSettings) {}

std::string TReportEU::Res(int aId) {
    return GetRes(aId);
}

// Throws instead of returning null, so the chapters can use the reference without a check. Running
// a report without a current position is a mistake in the calling code.
TPZWPosition& TReportEU::Current() const {
    TPZWPosition* position = fProject->GetCurrentPosition();
    if (!position) throw std::logic_error("report without a current position");
    return *position;
}

// May be null although the position exists; chapters that use the result test it first.
const TCustomResultEU* TReportEU::CurrentResultEU() const {
    return ResultOf(Current());
}

namespace {

// The number of the picker's caption for each report type. rtKurz and rtLang end in the default,
// as BuildReport prints them without asking.
int PickerCaption(TReportType aType) {
    switch (aType) {
        case rtAuschreibung:
            return 400241;
        case rtStueckliste:
            return 400242;
        case rtBestellliste:
            return 20000108;
        case rtDatenzusammenstellung:
            return 20000107;
        case rtAuschreibungNPK:
            return 20000137;
        case rtAnordnungsschema:
            return 20000226;
        case rtSerienkurzausdruck:
            return 20000320;
        case rtSerienlangausdruck:
            return 20000321;
        case rtUebersichtStahlpilze:
            return 20011595;
        default:
            return 0;
    }
}

}  // namespace

void TReportEU::BuildReport(TReportType aReportType) {
    // A local object, so that its end comes on every way out of the method, early returns and
    // exceptions included.
    const TEnableMainWindowAtEnd enableAgain(fHost);
    TCustomReport::BuildReport(aReportType);
    // Emptied before anything can be cancelled: a run that ends early then leaves an empty stream
    // and not the bytes of an earlier report.
    FStream.clear();
    // The European and Swiss codes have no paper of their own: the system's.
    const TPZWPosition* current = fProject->GetCurrentPosition();
    FPrintDLL->Options().SetPaper(
        ReportPaperOf(current ? current->Bemessungsvorschrift() : bvEC2, PaperDefaults()));
    // The Count methods below skip positions whose FIsSelected is false. The selection is reset
    // here, and the loop after the picker narrows it.
    fProject->FPositions->SetAllIsSelected();
    const bool series = aReportType == rtSerienkurzausdruck || aReportType == rtSerienlangausdruck;
    const int positions = static_cast<int>(fProject->FPositions->Count());
    // A series moves by one step per position and keeps one for the layout: 5 positions give a
    // scale of 6. The other reports use 100, the value FinishReport sets at the end.
    if (fHost) fHost->SetupProgress(1159, 20000649, series ? positions + 1 : 100, !series);
    // With fewer than two positions there is nothing to pick. A series type can come this way,
    // too, and keeps its FReportType, so its body still prints the position's heading.
    if (aReportType == rtKurz || aReportType == rtLang || positions < 2) {
        if (fHost) fHost->ShowProgress();
        AssignMasterData();
        FillReportData(aReportType);
        FinishReport();
        return;
    }
    if (series) {
        RunSeries(aReportType);
        return;
    }
    const std::optional<std::set<const TPZWPosition*>> picked = PickPositions(aReportType);
    // No value means that the picking was called off. An empty set is different: the report goes
    // on, with every position deselected.
    if (!picked) return;
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        TPZWPosition* position = (*fProject->FPositions)[i];
        position->FIsSelected = picked->count(position) > 0;
    }
    if (fHost) fHost->ShowProgress();
    AssignMasterData();
    FillReportData(aReportType);
    FinishReport();
}

// Without a host there is nobody to ask, so the positions that could be ticked are all taken.
std::optional<std::set<const TPZWPosition*>> TReportEU::PickPositions(TReportType aReportType) {
    if (fHost) return fHost->PickPositions(*fProject, aReportType, PickerCaption(aReportType));
    return TickablePositions(*fProject, aReportType);
}

std::set<const TPZWPosition*> TickablePositions(TProject& aProject, TReportType aReportType) {
    std::set<const TPZWPosition*> ticked;
    for (std::size_t i = 0; i < aProject.FPositions->Count(); ++i)
        if (IsPositionTickable(*(*aProject.FPositions)[i], aReportType))
            ticked.insert((*aProject.FPositions)[i]);
    return ticked;
}

// Remembers the current position for as long as the object lives, so code that switches positions
// need not restore it on each of its returns.
TRestoreCurrentPosition::TRestoreCurrentPosition(TProject& aProject)
    : fProject(&aProject), fPosition(aProject.GetCurrentPosition()) {}

TRestoreCurrentPosition::~TRestoreCurrentPosition() {
    if (!fPosition) return;
    fProject->SetCurrentPosition(fPosition);
    // Rebuilt after the switch, just as RunSeries does after it sets a position.
    fPosition->RebuildSchnitte();
}

// The engineer goes on a second line below the address. With an empty address the engineer stands
// alone, so the header does not begin with a blank line.
void AddProjectHeader(TStaticDataContainer& aMaster, const TProject& aProject) {
    const std::string engineer = GetRes(400221) + ": " + aProject.FBearbeiter;
    aMaster.AddText("Header_Firma",
                    aProject.FAnschrift.empty() ? engineer : aProject.FAnschrift + "\r\n" + engineer);
    aMaster.AddText("Header_Bauvorhaben", GetRes(400128) + ": " + aProject.FBauvorhaben);
    aMaster.AddText("Header_Bauteil", GetRes(400129) + ": " + aProject.FBauteil);
}

// Prints the picked positions one after another into a single report by making each the current
// one. A cancelled run discards what was built and leaves FStream empty.
void TReportEU::RunSeries(TReportType aReportType) {
    const std::optional<std::set<const TPZWPosition*>> picked = PickPositions(aReportType);
    if (!picked) return;
    if (fHost) {
        // The scale from BuildReport counted all positions; now only the picked ones count. 3
        // picked give 4: one step each and one for the layout.
        fHost->SetProgressMax(static_cast<int>(picked->size()) + 1);
        fHost->ShowProgress();
    }
    // Declared before the loop switches positions, so the user's position comes back on every
    // return, cancelled or not.
    const TRestoreCurrentPosition restore(*fProject);
    if (fHost) fHost->SetCancellable(true);
    // The offer to cancel stands while a position's pictures are drawn, too.
    const TPictureStepScope step(*this, [this] { return !fHost || !fHost->Cancelled(); });

    // A cancelled series leaves nothing of it in the print library.
    const auto stop = [this] { FPrintDLL->DiscardReport(); };

    // The positions really printed. This can be fewer than were picked, and the names and the
    // final layout go by this list.
    std::vector<TPZWPosition*> built;
    int progress = 0;
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        TPZWPosition* position = (*fProject->FPositions)[i];
        // A position can be ticked for its US result alone. This series prints only European and
        // Swiss results, so it passes over such a position.
        if (!picked->count(position) || !IsCalculatedEU(*position)) continue;
        // Cancelled: no report at all.
        if (fHost && fHost->Cancelled()) return stop();
        // The order matters: the header and the chapters read the current position, so it is set
        // and its sections are rebuilt before either is filled.
        fProject->SetCurrentPosition(position);
        position->RebuildSchnitte();
        AssignMasterData();
        FillReportData(aReportType);
        // Drawing may have stopped halfway and left this position incomplete, so this is asked
        // before the position counts as built.
        if (PicturesStopped()) return stop();
        AddPageBreak();
        built.push_back(position);
        if (fHost) fHost->SetProgressPosition(++progress);
    }
    // The loop asks only at the start of a position; a cancel during the last one is caught here,
    // before the layout begins.
    if (fHost && fHost->Cancelled()) return stop();
    std::string names;
    for (std::size_t i = 0; i < built.size(); ++i) {
        // The separator stands between names only: two positions give two entries and one "^".
        if (i) names += "^";
        names += Res(400122) + ": " + built[i]->FNumber;
    }
    FPrintDLL->Options().SetPositionNames(names);
    FPrintDLL->SetOptions();
    // The offer to cancel stands while the print library lays the series out.
    if (!built.empty()) FinishReport(true);
    if (fHost) fHost->SetCancellable(false);
}

// Clears the watermark, passes the options on and lets the print library write the laid-out
// report. It must come after FillReportData, which creates the pipelines.
void TReportEU::FinishReport(bool aCancellable) {
    FPrintDLL->Options().SetWatermark("");
    FPrintDLL->SetOptions();
    if (fHost) fHost->SetProgressPosition(100);
    FStream.clear();
    if (aCancellable && fHost)
        FPrintDLL->GetReport(FStream, [this] { return !fHost->Cancelled(); });
    else
        FPrintDLL->GetReport(FStream);
}

// A series type shares its body with the single report; the bodies tell them apart by FReportType.
// CreatePipelines comes last, when the chapters have added their content, and its return value is
// passed on.
int TReportEU::FillReportData(TReportType aReportType) {
    TCustomReport::FillReportData(aReportType);
    switch (aReportType) {
        case rtLang:
        case rtSerienlangausdruck:
            AddLongReportBody();
            break;
        case rtKurz:
        case rtSerienkurzausdruck:
            AddShortReportBody();
            break;
        case rtAuschreibung:
            AddAusschreibung();
            break;
        case rtAuschreibungNPK:
            AddAusschreibungNPK();
            break;
        case rtStueckliste:
            AddPartsListReport();
            break;
        case rtBestellliste:
            AddBestellliste();
            break;
        case rtDatenzusammenstellung:
            AddDatenzusammenstellung();
            break;
        case rtAnordnungsschema:
            AddAnordnungsschema();
            break;
        case rtUebersichtStahlpilze:
            AddUebersichtStahlpilze();
            break;
    }
    return FPrintDLL->CreatePipelines();
}

// ---- page header and footer ----

void TReportEU::AssignMasterData() {
    TPZWPosition& position = Current();
    TLetterhead head = LoadLetterhead(fUserSettings, *fProject);
    const TBemessungsvorschriftPZW code = position.FBemessungsvorschrift;
    // The first of four consecutive text numbers for the office lines; 400222 stands for 400222 to
    // 400225. 0 means that the code has no defaults and empty lines stay empty.
    int defaults = 0;
    // Every Swiss code carries the Swiss office lines, so that no page of a series lacks them.
    if (position.IsBemessungsvorschriftSIA262()) defaults = 400222;
    if (code == bvEC2 || code == bvEC2_Z_90_9_901) defaults = 400332;
    if (defaults) {
        // Each line is filled by itself, so a stored company name stays even when its address
        // comes from the defaults.
        if (head.Firma1.empty()) head.Firma1 = Res(defaults);
        if (head.Firma2.empty()) head.Firma2 = Res(defaults + 1);
        if (head.Adresse1.empty()) head.Adresse1 = Res(defaults + 2);
        if (head.Adresse2.empty()) head.Adresse2 = Res(defaults + 3);
    }
    TStaticDataContainer& master = FPrintDLL->StaticData();
    master.AddModule("Master");
    AddProjectHeader(master, *fProject);
    // A single report names its position in the header and has the date in a field of its own. In
    // the others the date takes the position's field, and a series names the position in the body
    // instead.
    const bool single = FReportType == rtKurz || FReportType == rtLang;
    master.AddText("Header_Position",
                   single ? Res(400122) + ": " + position.FNumber : Res(400220) + ": " + fToday);
    if (single) master.AddText("Header_Datum", Res(400220) + ": " + fToday);
    // A logo file of the letterhead, else the built-in logo.
    const std::optional<TStorePicture> logo = LetterheadLogo(head.Logo);
    if (logo) master.AddPicture("Header_Logo", &*logo);
    std::string name = Res(400048);
    const std::string registered = "\xC2\xAE";
    // The search goes on behind the inserted text, because that contains the sign again; starting
    // at the same place would replace it without end.
    for (std::size_t at = name.find(registered); at != std::string::npos;
         at = name.find(registered, at + TRTF::Super(registered).size()))
        name.replace(at, registered.size(), TRTF::Super(registered));
    master.AddText("Footer_Name", FRTF.UnicodeText(name, 13));
    master.AddText("Footer_Version", Res(400050) + ": " + fVersion);
    master.AddText("Footer_Firma1", head.Firma1);
    master.AddText("Footer_Firma2", head.Firma2);
    master.AddText("Footer_Adresse1", head.Adresse1);
    master.AddText("Footer_Adresse2", head.Adresse2);
    master.AddText("Footer_LanguageSeite", Res(400315));
    master.AddText("Footer_LanguageVon", Res(400316));
    // Hands over what was added above, so a new header or footer field must be added before this
    // call.
    FPrintDLL->AssignStaticValues();
}

// ---- bodies ----

namespace {

// Needs an element slab with at least one of the two girder kinds present and enabled. Slab data
// kept at a position with another slab type does not count.
bool HasElementSlabGirders(const TPZWPosition& aPosition) {
    const TElementdecke* slab = aPosition.FElementdecke.get();
    return aPosition.FBeton->FBauteilposition == btElementDecke && slab &&
           ((slab->FMontagegittertraeger && slab->FMontagegittertraeger->FEnable) ||
            (slab->FSchubgittertraeger && slab->FSchubgittertraeger->FEnable));
}

// A load that is not a TLoadEU gives false, and so does a missing one.
bool IsSeismic(const TPZWPosition& aPosition) {
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    return load && load->FErdbebenbelastung;
}

}  // namespace

// Page header, the name of a series position, input, proof, the shear proof of long columns and
// walls and the rails: the start both bodies share.
void TReportEU::AddBodyStart(TReportType aSeriesType) {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    AddPageHeader(Res(20000309));
    // aSeriesType is the series type of the calling body, so this holds only in a series, where
    // the page header shows the date in place of the position.
    if (FReportType == aSeriesType) {
        AddHeading2(Res(400122) + ": " + position.FNumber, false);
        AddSpacerM2();
    }
    AddInputChapter();
    AddProofChapter();
    // Both result types get this chapter. For walls under bvEC2_Z_90_9_901 it replaces the proof
    // above, which AddProofChapter leaves out.
    if (dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) ||
        dynamic_cast<const TResultEC2_Z90_9_901Wand*>(result))
        AddShearProofChapter();
    if (HasRails(position)) AddLeistenliste();
}

// Holds the chapters of the long body in a tighter order: openings follow the rails at once, and
// the pictures close the report.
void TReportEU::AddShortReportBody() {
    TPZWPosition& position = Current();
    AddBodyStart(rtSerienkurzausdruck);
    if (position.FBeton->FAussparungen.Count() > 0) {
        AddSpacerM1();
        AddTabelleAussparungen();
    }
    if (HasElementSlabGirders(position)) AddElementSlabChapter();
    if (position.IsStahlpilzVorhanden()) AddSteelHeadChapter();
    AddNotesChapter();
    if (IsSeismic(position)) AddSeismicChapter();
    // The pictures are the last part here, so a position without placed rails is finished at this
    // point. A chapter added below would be lost for it.
    if (!PlacesRails(position)) return;
    AddPageBreak();
    AddPictures(false);
}

void TReportEU::AddLongReportBody() {
    TPZWPosition& position = Current();
    AddBodyStart(rtSerienlangausdruck);
    if (position.IsStahlpilzVorhanden()) AddSteelHeadChapter();
    // Here the pictures stand in the middle, so the check encloses only them and the later
    // chapters follow in either case.
    if (PlacesRails(position)) {
        AddPageBreak();
        AddPictures(true);
    }
    if (position.FBeton->FAussparungen.Count() > 0) {
        AddPageBreak();
        AddTabelleAussparungen();
    }
    if (HasElementSlabGirders(position)) AddElementSlabChapter();
    AddNotesChapter();
    if (IsSeismic(position)) AddSeismicChapter();
}

void TReportEU::AddPictures(bool aLong) {
    TPZWPosition& position = Current();
    // A failed design has no arrangement to show: its plan and section would be empty.
    if (const TCustomResultEU* result = CurrentResultEU(); result && IsFailedResultKind(result->FResultKind))
        return;
    // The setting is read afresh for each position. Its value decides which picture numbers are
    // drawn, while aLong adds to them.
    const int grafik = LoadLetterhead(fUserSettings, *fProject).Grafik;
    if (grafik == 0) {
        AddHeading1(Res(20000226), true);
        AddPicture(position, 0);
        AddSpacerM1();
        AddSpacerM1();
        AddPicture(position, 1);
        if (aLong) {
            const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get());
            // Picture 4 is added only in the long report, and only when there is additional
            // reinforcement in at least one direction.
            if (bars && (bars->IsZulagenbewehrungX() || bars->IsZulagenbewehrungY())) AddPicture(position, 4);
        }
    } else if (grafik == 1) {
        if (aLong) AddHeading1(Res(20000226), true);
        AddPicture(position, 2);
    }
}

// Asks whether rails belong to the result, which is enough for the list of rails. PlacesRails asks
// whether a layout exists, which the pictures need.
bool TReportEU::HasRails(const TPZWPosition& aPosition) const {
    return NeedsReinforcementProof(aPosition);
}

// The arrangement scheme shows the rails the design placed; without them it would be an empty plan
// under a title that tells the site to lay rails.
bool TReportEU::PlacesRails(const TPZWPosition& aPosition) const {
    const TCustomResultEU* result = ResultOf(aPosition);
    return result && PlacedRailLayout(result->FSchienenstrangList.get(), NeedsReinforcementProof(aPosition),
                                      aPosition.FStuetze->IsWandDurchgehend()) != TRailLayout::None;
}

// ---- punching proof frame ----

void TReportEU::AddProofChapter() {
    TPZWPosition& position = Current();
    // The numbers of the two heading parts: the second is printed in brackets after the first. A
    // code that is not in the switch gets neither heading nor proof.
    int first = 0;
    int second = 0;
    switch (position.FBemessungsvorschrift) {
        case bvSIA:
            first = 400219, second = 400205;
            break;
        case bvGutachten:
            first = 400219, second = 400204;
            break;
        case bvEC2:
            first = 400339, second = 20000310;
            break;
        case bvEC2_Z_90_9_901:
            // The design followed the national technical approval, not the plain code.
            if (position.FStuetze->IsWandDurchgehend()) return;
            first = 400339, second = 20000311;
            break;
        case bvSIA262_2013:
            first = 400339, second = 20000053;
            break;
        case bvSIA262_2013Gutachten:
            first = 400339, second = 20000054;
            break;
        default:
            return;
    }
    AddSpacerM1();
    AddHeading1(Res(first) + " (" + Res(second) + ")", true);
    // The two older Swiss codes get an overview table and no integrity chapter; the other codes
    // get a full proof followed by one.
    if (position.IsBemessungsvorschriftSIA262_2003()) {
        AddResultOverviewSIA2003();
    } else if (position.IsBemessungsvorschriftSIA262_2013()) {
        AddProofSIA2013();
        AddIntegrityChapter();
    } else {
        AddProofEC2();
        AddIntegrityChapter();
    }
}

void TReportEU::AddResultOverviewSIA2003() {
    // The table is opened before the result is tested, so a position without a result keeps an
    // empty table below its heading.
    const TCustomResultEU* result = CurrentResultEU();
    OpenResultTableSIA();
    if (!result) return;
    const double actual = StandardStringLength(*result);
    const double required = result->Fls.GetValueIn(lu_mm);
    // Put between the actual and the required length, so the sign is seen from the actual one: 550
    // actual against 600 required gives " < ".
    const char* comparison = required < actual ? " > " : required == actual ? " = " : " < ";
    const std::string remark =
        FRTF.UnicodeText("(l" + TRTF::Sub("s,ist") + comparison + "l" + TRTF::Sub("s,erf") + ")", 20);
    // The number after the cells is the index of the last one: 5 for six cells, 4 for a row
    // without a remark.
    AddRow({Res(400309), RtfSubscripted("l", "s,ist"), "=",
            TReportFormatters::FormatFloat("%.0f", true, actual), "mm", remark},
           5);
    AddRow({Res(400310), RtfSubscripted("l", "s,erf"), "=",
            TReportFormatters::FormatInt(RoundToInt(required), true), "mm"},
           4);
    // The perimeters below are multiplied by this factor, and the remark shows it beside them: u1
    // = 2000 mm with a factor of 0.90 is printed as 1800 mm.
    const std::string ke = "(k" + TRTF::Sub("e") + " = " + FormatNumberPattern("%.2f", result->Fke) + ")";
    const std::string dot = "\xCE\x87 k" + TRTF::Sub("e");
    AddRow({SymbolText(Res(400311)), FRTF.UnicodeText("u" + TRTF::Sub("1") + dot, 20), "=",
            TReportFormatters::FormatFloat("%.0f", true, result->Fu1.GetValueIn(lu_mm) * result->Fke), "mm",
            FRTF.UnicodeText(ke, 20)},
           5);
    AddRow({SymbolText(Res(400312)), FRTF.UnicodeText("u" + TRTF::Sub("2") + dot, 20), "=",
            TReportFormatters::FormatFloat("%.0f", true, result->Fu2.GetValueIn(lu_mm) * result->Fke), "mm",
            FRTF.UnicodeText(ke, 20)},
           5);
    AddRow({Res(400313), RtfSubscripted("V", "Rd,eff"), "=",
            TReportFormatters::FormatFloat("%.2f", true, result->FVrdeffOhneBewehrung), "kN"},
           4);
    AddRow({Res(400314), RtfSubscripted("V", "Rd,max"), "=",
            TReportFormatters::FormatFloat("%.2f", true, result->FVrdeffMitBewehrung), "kN"},
           4);
    // A failed design still shows its numbers; the reason follows below in a table of its own.
    if (IsFailedResultKind(result->FResultKind)) {
        AddSpacerM2();
        OpenTextTable();
        AddRow({SymbolText(FailedKindText(Current(), result->FResultKind))}, 0);
    }
}

// ---- notes and seismic loads ----

void TReportEU::AddNotesChapter() {
    // Collects the notes that fit the design code, the input and the result. The order of the
    // calls is the order on paper.
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    if (IsLong())
        AddPageBreak();
    else
        AddSpacerM1();
    AddHeading1(Res(400213), true);
    OpenNotesTable();
    const std::string bullet = "\xE2\x80\xA2";
    auto note = [&](const std::string& aText) { AddRow({bullet, aText}, 1); };
    if (result && result->FChangedGeometrie) note(Res(400286));
    const TBemessungsvorschriftPZW code = position.FBemessungsvorschrift;
    const TBetonGuete grade = position.FBeton->FBetonGuete;
    // Null unless the position is an element slab now, so slab data left from an earlier choice
    // brings no note.
    const TElementdecke* slab =
        position.FBeton->FBauteilposition == btElementDecke ? position.FElementdecke.get() : nullptr;
    // Rails are placed only where the design laid them out: the note names their layout, and the
    // notes on the rails' resistance and their studs stand only beside it.
    const TRailLayout layout =
        result ? PlacedRailLayout(result->FSchienenstrangList.get(), NeedsReinforcementProof(position),
                                  position.FStuetze->IsWandDurchgehend())
               : TRailLayout::None;
    const bool placed = layout != TRailLayout::None;
    // Held as a function because both code branches need it, each as its last note.
    const auto placement = [&] {
        if (placed) note(Res(RailLayoutNoteEU(layout)));
    };
    if (code == bvEC2 || code == bvEC2_Z_90_9_901) {
        const bool wall = position.FStuetze->IsWandDurchgehend();
        if (!wall) note(Res(400365));
        const auto* column = dynamic_cast<const TStuetzeEC2*>(position.FStuetze.get());
        // A wall always gets this note, a column only when its result is of the approval's column
        // type and its shear ranges are designed.
        if (wall || (dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) && column &&
                     column->FQuerkraftbereicheBemessen))
            note(Res(20000252));
        if (IsGradeOutsideStandard(grade)) note(Res(400366));
        // The flexural reinforcement lies over a column, along a wall, or in a wall's strip footing.
        if (!wall)
            note(Res(400367));
        else
            note(Res(position.FBeton->FBauteilposition == btStreifenFundament ? 20009104 : 20009103));
        if (slab && slab->FECMode == ecPure) note(Res(400368));
        if (slab && slab->FECMode == ecNAD) note(Res(400374));
        if (position.IsStahlpilzVorhanden()) note(Res(20001208));
        placement();
    } else if (position.IsBemessungsvorschriftSIA262()) {
        if (code == bvSIA) note(Res(400423));
        if (code == bvGutachten) note(Res(400424));
        if (code == bvSIA262_2013 || code == bvSIA262_2013Gutachten) note(Res(20000361));
        if (placed && code == bvSIA262_2013) note(Res(20000090));
        if (placed && code == bvSIA262_2013Gutachten) note(Res(20000091));
        if (IsGradeOutsideStandard(grade)) note(Res(400366));
        if (const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get())) {
            const double rhox = THelperSIA2013::GetRhoxcalc(position);
            const double rhoy = THelperSIA2013::GetRhoycalc(position);
            // The largest entered ratio is compared with the larger of the two calculated values.
            // With 1.5 and 1.6 calculated, an entry of 1.8 brings the note and one of 1.6 does
            // not.
            if (std::max({bars->FRho, bars->FRhoX, bars->FRhoY}) > std::max(rhox, rhoy))
                note(FormatTextArgs(Res(20000612), {rhox, rhoy}));
        }
        note(Res(400367));
        if (slab && slab->FECMode == ecPure) note(Res(400368));
        if (slab && slab->FECMode == ecNAD) note(Res(400374));
        if (position.IsStahlpilzVorhanden()) {
            const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result);
            const auto* check = sia && sia->FStahlpilzResult
                                    ? sia->FStahlpilzResult->FNachweisTeilflaechenpressung.get()
                                    : nullptr;
            // Written as "not <= 1" so that a NaN brings the note as well. Without a steel head
            // result there is no check and no note.
            if (check && !(check->eta() <= 1)) note(Res(20000199));
        }
        placement();
    }
    // Studs rounded up beyond the free height reach into the covers.
    // The difference of the two millimetres as printed (each to the nearest, halves to even), so
    // that the note's own numbers add up.
    if (const TStudHeightFit fit = StudHeightFit(position); placed && fit.Exceeds()) {
        // Heights of 205.5 and 200.5 are printed as 206 and 200, so the note says 6; the rounded
        // true difference would be 5 and would not match them.
        const double height = std::nearbyint(fit.Height), free = std::nearbyint(fit.Free);
        note(FormatTextArgs(Res(20037707), {height, height - free, free}));
    }
    // The closing note stands in a table of its own and is printed for every design code.
    OpenNotesTable();
    note(Res(20000623));
}

void TReportEU::AddSeismicChapter() {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    if (IsLong())
        AddPageBreak();
    else
        AddSpacerM1();
    const bool ec2 = position.IsBemessungsvorschriftETA();
    if (!ec2 && !position.IsBemessungsvorschriftSIA262()) return;
    const double h = position.FBeton->FPlattendicke.GetValueIn(lu_mm);
    // Without a result the length is 0, and the ratios below are 0 as well; the chapter is still
    // printed.
    const auto length = static_cast<std::int64_t>(RoundToInt(result ? StandardStringLength(*result) : 0.0));
    const std::string grade = TToStr::ConcreteStrength(position.FBeton->FBetonGuete);
    // The ratios are held as fractions: 0.003 is handed to the text as 0.3.
    const double rhoRequired = result ? result->FRhoErdbebenErf * 100 : 0.0;
    const double rho = result ? result->FRhoErdbeben * 100 : 0.0;
    // Both code families have six consecutive texts in the same order, so one sequence of calls
    // serves both. A text added to one set needs its counterpart at the same distance in the
    // other.
    const int base = ec2 ? 400382 : 400292;
    AddHeading1(Res(base), true);
    AddSpacerM1();
    AddTextBlock(Res(base + 1));
    AddTextBlock(Res(base + 2));
    // The second value is 3.5 times the slab thickness: 300 mm gives 1050 mm.
    AddTextBlock(FormatTextArgs(Res(base + 3), {h, 3.5 * h, length}));
    AddTextBlock(Res(base + 4));
    AddTextBlock(FormatTextArgs(Res(base + 5), {grade, rhoRequired, rho}));
    // The short report ends here for these codes; the Swiss chapter goes on in both lengths.
    if (ec2 && !IsLong()) return;
    AddSpacerM1();
    AddTextBlock(Res(400298));
    if (ec2) {
        AddTextBlock(Res(400388));
    } else {
        AddTextBlock(Res(400299));
        AddTextBlock(Res(400300));
    }
}

// ---- rails and openings ----

void TReportEU::AddLeistenliste() {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    if (!NeedsReinforcementProof(position)) return;
    AddSpacerM1();
    AddHeading1(Res(20000363), true);
    OpenTable("Leisten", "Leisten", 1);
    if (position.FKonstruktiveLeisten) AddRow({Res(20000781)}, 0);
    // The distinct rail types in the order they first appear. A type can occur in several entries,
    // but it gets one row, with the number the position gives for that type.
    std::vector<std::string> types;
    if (result && result->FReportDataList)
        for (std::size_t i = 0; i < result->FReportDataList->Count(); ++i) {
            const std::string& type = (*result->FReportDataList)[i]->FSchieneTyp;
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        }
    for (const std::string& type : types)
        AddRow({std::to_string(position.GetAnzahlSchienen(type)) + " x " + type}, 0);
    // Uses the strict test, so a steel head that failed its check is not listed among the parts.
    if (SteelHeadToOrder(position)) AddRow({"1 x " + SteelHeadDesignation(position)}, 0);
    if (position.IsBemessungsvorschriftETA())
        AddRow({Res(400289)}, 0);
    else if (position.IsBemessungsvorschriftSIA262())
        AddRow({Res(20000208)}, 0);
    const double joint = position.FBeton->FFugenbreite.GetValueIn(lu_mm);
    // Only element slabs with a joint wider than 0 get this row.
    if (position.FBeton->FBauteilposition == btElementDecke && joint > 0)
        AddRow({FormatTextArgs(Res(400370), {joint, std::string("mm")})}, 0);
}

void TReportEU::AddTabelleAussparungen() {
    const TCustomBeton& beton = *Current().FBeton;
    AddHeading1(Res(400101), true);
    OpenTable("TabelleAussparungen", "TabelleAussparungen", 6);
    const std::string mm = " [mm]";
    Pipe().SetStaticText("TabelleAussparungen_TH1", Res(400134));
    Pipe().SetStaticText("TabelleAussparungen_TH2", Res(400226));
    Pipe().SetStaticText("TabelleAussparungen_TH3", Res(400122) + " x" + mm);
    Pipe().SetStaticText("TabelleAussparungen_TH4", Res(400122) + " y" + mm);
    Pipe().SetStaticText("TabelleAussparungen_TH5", Res(400131) + mm);
    Pipe().SetStaticText("TabelleAussparungen_TH6", Res(400132) + mm);
    // The outlines are held in the global display unit.
    auto millimetres = [](double aValue) {
        // The value is read in the display unit and converted to whole millimetres, so the table
        // does not change when the user switches units.
        return TReportFormatters::RightAligned(
            FormatNumberPattern("%.0f", TLengthValue(aValue, TLengthValue::GlobalUnit).GetValueIn(lu_mm)));
    };
    for (int i = 0; i < beton.FAussparungen.Count(); ++i) {
        const TAussparung& opening = *beton.FAussparungen.FItems[static_cast<std::size_t>(i)];
        // 0 marks an outline that is neither a rectangle nor a circle; its type cell stays empty
        // while its sizes are still printed.
        const int kind = opening.Typ() == atRect ? 400227 : opening.Typ() == atCircle ? 400228 : 0;
        const TPoint3D centre = opening.MittelPunkt();
        AddRow({FRTF.UnicodeText(TRTF::Center(std::to_string(i + 1)), 20),
                FRTF.UnicodeText(TRTF::Center(kind ? Res(kind) : std::string()), 20), millimetres(centre.x),
                millimetres(centre.y), millimetres(opening.Width()), millimetres(opening.Height())},
               5);
    }
}

// ---- result tables ----

void TReportEU::OpenResultTableEC() {
    OpenTable("ErgebnisuebersichtEC", "ErgebnisuebersichtEC", 4);
}

// Opens the same table as OpenResultTableEC, so a change to that table's name or number of columns
// belongs in both.
void TReportEU::OpenResultTableElementSlab() {
    OpenTable("ErgebnisuebersichtEC", "ErgebnisuebersichtEC", 4);
}

// Six columns, because AddResultOverviewSIA2003 fills up to six cells in a row, the last being the
// remark.
void TReportEU::OpenResultTableSIA() {
    OpenTable("ErgebnisuebersichtSIA", "ErgebnisuebersichtSIA", 6);
}

void TReportEU::OpenResultTableSIA2013() {
    OpenTable("DurchstanznachweisSIA262_2013", "DurchstanznachweisSIA262_2013", 4);
}

// ---- order tables ----

std::string TReportEU::SteelHeadDesignation(const TPZWPosition& aPosition) const {
    // The text is also the key by which CountSteelHeads matches heads, so any change to it changes
    // what is counted together. It is empty when the position has no steel head or the result
    // holds none.
    const TCustomResultEU* result = ResultOf(aPosition);
    const TCustomStahlpilzResult* head = nullptr;
    if (const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result))
        head = sia->FStahlpilzResult.get();
    else if (const auto* ec = dynamic_cast<const TResultEC2*>(result))
        head = ec->FStahlpilzResult.get();
    if (!head || !aPosition.FStahlpilz) return {};
    // The type and the web thicknesses come from the result, while the column's sides come from
    // the input, in millimetres.
    const TLengthValuePoint spacing = aPosition.FStahlpilz->Calcasxy(
        aPosition.FStuetze->FA.GetValueIn(lu_mm), aPosition.FStuetze->FB.GetValueIn(lu_mm), head->FVSPType,
        head->FStegdickeX, head->FStegdickeY);
    return aPosition.FStahlpilz->GetVSPName(head->FVSPType, spacing, TLengthRecord(head->FStegdickeX, lu_mm));
}

// Adds up the spacers of the selected positions whose description equals aText. The caller must
// build its text as below, type, space and size, or nothing matches.
int TReportEU::CountSpacers(const std::string& aText) const {
    int sum = 0;
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*fProject->FPositions)[i];
        if (!position.FIsSelected || !NeedsReinforcementProof(position) || !ShowsSpacers(position)) continue;
        const TAbstandhalterType type = position.FEinstellung->FAbstandhalter;
        const std::string text =
            TToStr::Abstandhalter(type) + " " +
            TToStr::AbstandhalterGroesse(type, position.FBeton->FBetondeckungUnten.GetValueIn(lu_mm));
        if (text != aText) continue;
        const TCustomResultEU* result = ResultOf(position);
        // The result is used without a test because NeedsReinforcementProof above is true only
        // when there is one.
        const double diameter = result->FAnkerdurchmesser.GetValueIn(lu_mm);
        int count =
            result->FSchienenstrangList ? result->FSchienenstrangList->AbstandhalterCount(diameter) : 0;
        // This result type can hold a second list of rails for shear, whose spacers are needed as
        // well.
        if (const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result);
            column && column->FStranglistQuerkraft)
            count += column->FStranglistQuerkraft->AbstandhalterCount(diameter);
        // A position can occur several times in the building: 12 spacers at a position with
        // FAnzahl 3 count as 36.
        sum += count * position.FAnzahl;
    }
    return sum;
}

// Sums the rails of one type over the selected positions. Entries of 4 and 2 rails at a position
// with FAnzahl 3 give 18.
int TReportEU::CountRails(const std::string& aSchieneTyp) const {
    int sum = 0;
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*fProject->FPositions)[i];
        const TCustomResultEU* result = ResultOf(position);
        if (!result || !position.FIsSelected || !NeedsReinforcementProof(position) ||
            !result->FReportDataList)
            continue;
        for (std::size_t d = 0; d < result->FReportDataList->Count(); ++d) {
            const TReportData* data = (*result->FReportDataList)[d];
            if (data->FSchieneTyp == aSchieneTyp) sum += data->FSchieneAnzahl * position.FAnzahl;
        }
    }
    return sum;
}

// Counts one head per occurrence of a position: two positions with the same designation and
// FAnzahl 3 and 2 give 5.
int TReportEU::CountSteelHeads(const std::string& aDesignation) const {
    int sum = 0;
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*fProject->FPositions)[i];
        if (!position.FIsSelected || !ResultOf(position) || !SteelHeadToOrder(position)) continue;
        if (SteelHeadDesignation(position) == aDesignation) sum += position.FAnzahl;
    }
    return sum;
}

}  // namespace pzw
