// Positions with a current result for the European report tests, a settings store in memory for
// the letterhead options, a run host that records what the run asked of the windows, and the
// recording print library's transcript.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"
#include "platform/settings.h"
#include "reports/report_eu.h"
#include "reports/rtf_fragment.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw::testing {

inline std::string RecorderFolder() {
    const char* dir = std::getenv("PZW_TEST_PRINT_STUB_DIR");
    return std::string(dir ? dir : ".") + "/print_recorder";
}

// Every value the letterhead reads, with the overrides by value name.
class TMemorySettings final : public ISettings {
  public:
    std::map<std::string, std::string> Overrides;

    bool KeyExists(std::string_view aKey) const override {
        for (const auto& [key, value] : fValues)
            if (key.first == aKey) return true;
        return false;
    }
    bool ValueExists(std::string_view aKey, std::string_view aName) const override {
        return ReadValue(aKey, aName).has_value();
    }
    std::optional<std::string> ReadValue(std::string_view aKey, std::string_view aName) const override {
        if (auto o = Overrides.find(std::string(aName)); o != Overrides.end()) return o->second;
        auto v = fValues.find({std::string(aKey), std::string(aName)});
        if (v == fValues.end()) return std::nullopt;
        return v->second;
    }
    bool WriteValue(std::string_view aKey, std::string_view aName, std::string_view aText) override {
        fValues[{std::string(aKey), std::string(aName)}] = std::string(aText);
        return true;
    }
    bool CreateKey(std::string_view) override { return true; }
    bool DeleteKey(std::string_view) override { return true; }
    bool DeleteValue(std::string_view, std::string_view) override { return true; }

  private:
    std::map<std::pair<std::string, std::string>, std::string> fValues;
};

// A picker that ticks what it is told (all by default) or cancels; the calls it received.
class TRecordingHost final : public IReportRunHost {
  public:
    std::optional<std::set<const TPZWPosition*>> PickPositions(TProject& aProject, TReportType,
                                                               int aCaptionId) override {
        ++Picks;
        Captions.push_back(aCaptionId);
        if (ThrowInPicker) throw std::runtime_error("picker failed");
        if (Cancel) return std::nullopt;
        std::set<const TPZWPosition*> ticked;
        for (std::size_t i = 0; i < aProject.FPositions->Count(); ++i) {
            const TPZWPosition* p = (*aProject.FPositions)[i];
            if (!Untick.count(p)) ticked.insert(p);
        }
        return ticked;
    }
    void SetupProgress(int, int, int aMax, bool) override { Max = aMax; }
    void SetProgressMax(int aMax) override { Max = aMax; }
    void ShowProgress() override { ++Shown; }
    void SetProgressPosition(int aPosition) override { Position = aPosition; }
    void SetCancellable(bool aCancellable) override { Cancellable = aCancellable; }
    // Answers "cancelled" once CancelAfter positions are done (the progress stands there; never
    // when negative): asked between the positions and after each of their pictures.
    bool Cancelled() override {
        ++CancelAsked;
        return CancelAfter >= 0 && Position >= CancelAfter;
    }
    void EnableMainWindow() override { ++Enabled; }

    bool Cancel = false;
    bool ThrowInPicker = false;
    std::set<const TPZWPosition*> Untick;
    std::vector<int> Captions;
    int Picks = 0;
    int Shown = 0;
    int Max = 0;
    int Position = 0;
    int Enabled = 0;
    int CancelAfter = -1;
    int CancelAsked = 0;
    bool Cancellable = false;
};

// The European report tests' surroundings: the design classes, metric units, the point as decimal
// separator and the English texts of the build tree.
class ReportEUTestBase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        SwitchUnitSystem(false);
        fSeparator = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = ".";
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override {
        FormatSettings().DecimalSeparator = fSeparator;
        SwitchUnitSystem(false);
    }

    std::string fSeparator;
};

// A calculated Eurocode 2 slab position (inner rectangular column 400 x 400, d = 200, h = 250,
// C30/37) named aNumber, with a current result that needs rails.
inline TPZWPosition* AddCalculatedPosition(TProject& aProject, const std::string& aNumber,
                                           TBemessungsvorschriftPZW aCode = bvEC2) {
    TPZWPosition* p = aProject.FPositions->NewPosition(aCode);
    TSlab slab;
    slab.Code = aCode;
    FillPosition(*p, slab);
    p->FNumber = aNumber;
    TCustomResultEU* result = p->FResultList->NewResult(aCode, 400, 400, stEckig, 200);
    result->FResultKind = rkPZWErforderlich;
    result->Fbeta = 1.15;
    result->Fu1.SetValueAndUnit(2056.6, lu_mm, true);
    result->FAnkerdurchmesser.SetValueAndUnit(12, lu_mm, true);
    p->FResultList->SetCurrentResult(result);
    return p;
}

// The current result's design laid rails out: one radial string with one stud.
inline void AddPlacedRail(TPZWPosition& aPosition) {
    TSchienenstrang* string = aPosition.FResultList->CurrentResult()->Stranglist()->NewStrang(leaAngular);
    string->SchienenList().NewRail(string)->AnkerList().NewAnker()->FPosition = 80;
}

// The lines of a transcript that contain aText.
inline std::vector<std::string> LinesWith(const std::string& aTranscript, const std::string& aText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < aTranscript.size()) {
        std::size_t end = aTranscript.find('\n', start);
        if (end == std::string::npos) end = aTranscript.size();
        std::string line = aTranscript.substr(start, end - start);
        if (line.find(aText) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline int CountOf(const std::string& aText, const std::string& aPart) {
    int n = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1)) ++n;
    return n;
}

// A text as the recorder's transcript quotes it.
inline std::string Quoted(const std::string& aText) {
    std::string out = "\"";
    for (char c : aText) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The records of every sub-report named aSubReport in a transcript, in order, each as its cells
// joined by " | ".
inline std::vector<std::string> Records(const std::string& aTranscript, const std::string& aSubReport) {
    std::vector<std::string> records;
    const std::string head = "subreport " + aSubReport + " ";
    for (std::size_t start = aTranscript.find(head); start != std::string::npos;
         start = aTranscript.find(head, start + 1)) {
        std::size_t end = aTranscript.find("subreport ", start + 1);
        if (end == std::string::npos) end = aTranscript.size();
        for (const std::string& line : LinesWith(aTranscript.substr(start, end - start), "record "))
            records.push_back(line.substr(line.find(':') + 2));
    }
    return records;
}

// The frame of the report tests: metric units, "." as decimal separator and the English texts;
// a project, the letterhead settings and the recording run host.
class ReportTestBase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        SwitchUnitSystem(false);
        fSeparator = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = ".";
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override {
        FormatSettings().DecimalSeparator = fSeparator;
        SwitchUnitSystem(false);
    }

    // Builds a report of the generator class and answers the recorder's transcript.
    template <class TReport>
    std::string RunReport(TReportType aType, const std::string& aToday) {
        TReport report(fProject, RecorderFolder(), &fSettings);
        report.SetHost(&fHost);
        report.SetToday(aToday);
        report.SetProgramVersion("1.2.3.4");
        report.BuildReport(aType);
        return std::string(report.Stream().begin(), report.Stream().end());
    }

    TProject fProject;
    TMemorySettings fSettings;
    TRecordingHost fHost;
    std::string fSeparator;
};

}  // namespace pzw::testing

namespace pzw::testing {

// A quoted text of the canonical report text without its quotes and escapes.
inline std::string Unquoted(const std::string& aQuoted, std::size_t& aPos) {
    std::string out;
    ++aPos;  // the opening quote
    while (aPos < aQuoted.size() && aQuoted[aPos] != '"') {
        char c = aQuoted[aPos++];
        if (c == '\\' && aPos < aQuoted.size()) {
            const char e = aQuoted[aPos++];
            if (e == 'n')
                c = '\n';
            else if (e == 'r')
                c = '\r';
            else if (e == 't')
                c = '\t';
            else if (e == 'x' && aPos + 1 < aQuoted.size()) {
                c = static_cast<char>(std::stoi(aQuoted.substr(aPos, 2), nullptr, 16));
                aPos += 2;
            } else
                c = e;
        }
        out += c;
    }
    ++aPos;  // the closing quote
    return out;
}

// The report body of a transcript as the reader sees it: one line per sub-report ("== name"),
// heading ("H1 text") and record ("name: cell | cell", empty cells at the end left out), every
// rich-text cell as its plain text (a raised or lowered piece as plain characters).
inline std::string PlainOutline(const std::string& aTranscript) {
    std::string out;
    std::string subReport;
    std::size_t start = 0;
    while (start < aTranscript.size()) {
        std::size_t end = aTranscript.find('\n', start);
        if (end == std::string::npos) end = aTranscript.size();
        const std::string line = aTranscript.substr(start, end - start);
        start = end + 1;
        if (line.rfind("  subreport SubReport_", 0) == 0) {
            subReport = line.substr(22, line.find(" #") - 22);
            out += "== " + subReport + "\n";
        } else if (line.rfind("    static H", 0) == 0 && line.find("_Title = \"") != std::string::npos) {
            std::size_t pos = line.find('"');
            out += line.substr(11, 2) + " " + Unquoted(line, pos) + "\n";
        } else if (line.rfind("    record ", 0) == 0) {
            std::string cells;
            std::size_t pos = line.find(':') + 2;
            bool first = true;
            while (pos < line.size()) {
                if (!first) cells += " | ";
                first = false;
                if (line[pos] == '"')
                    cells += CellPlainText(Unquoted(line, pos));
                else
                    ++pos;  // "-": no value
                if (line.compare(pos, 3, " | ") == 0)
                    pos += 3;
                else
                    break;
            }
            while (cells.size() >= 3 && cells.compare(cells.size() - 3, 3, " | ") == 0)
                cells.resize(cells.size() - 3);
            out += subReport + ": " + cells + "\n";
        }
    }
    return out;
}

}  // namespace pzw::testing
