/*
 * Holds the built-in templates as fixed tables and answers lookups by name. A sub-report's
 * template is put together from two tables, the general one and the options for list tables,
 * joined by the sub-report's name. Pictures have a table of their own, keyed by module and name. A
 * sub-report that is not found gets a default table layout, whereas a picture that is not found
 * gives no size.
 */
#include "reports/report_templates.h"

#include <array>

namespace pzw {

namespace {

// Spacing is non-zero just for the two spacers. Columns holds shares of the width that add up to 1
// wherever the list is not empty, for example 0.2 + 0.14 + 0.16 + 0.5; a changed share has to be
// balanced in another column.
struct TNamedTemplate {
    const char* Module;
    const char* Name;
    TTemplateKind Kind;
    double Spacing;
    std::vector<double> Columns;
    bool Ruled;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<TNamedTemplate>& Templates() {
    static const std::vector<TNamedTemplate> templates = {
        {"Common", "SubReport_H1", TTemplateKind::Heading1, 0, {}, false},
        {"Common", "SubReport_H2", TTemplateKind::Heading2, 0, {}, false},
        {"Common", "SubReport_Header", TTemplateKind::PageHeader, 0, {}, false},
        {"Common", "SubReport_M1", TTemplateKind::Spacer, 6, {}, false},
        {"Common", "SubReport_M2", TTemplateKind::Spacer, 14, {}, false},
        {"Common", "SubReport_PageBreak", TTemplateKind::PageBreak, 0, {}, false},
        {"PZW", "SubReport_Text", TTemplateKind::Text, 0, {}, false},
        {"PZW", "SubReport_Draufsicht", TTemplateKind::Pictures, 0, {}, false},
        {"PZW", "SubReport_Schnitt", TTemplateKind::Pictures, 0, {}, false},
        {"PZW", "SubReport_Bild", TTemplateKind::Pictures, 0, {}, false},
        {"PZW", "SubReport_BildKleinerDraufsicht", TTemplateKind::Pictures, 0, {}, false},
        {"PZW", "SubReport_BildKleinerSchnitt", TTemplateKind::Pictures, 0, {}, false},
        {"PZW", "SubReport_EingabenZweispaltig", TTemplateKind::Table, 0, {0.45, 0.55}, false},
        {"PZW",
         "SubReport_EingabenSechsspaltig",
         TTemplateKind::Table,
         0,
         {0.36, 0.14, 0.04, 0.2, 0.04, 0.22},
         false},
        {"PZW",
         "SubReport_Eingaben",
         TTemplateKind::Table,
         0,
         {0.28, 0.1, 0.03, 0.14, 0.11, 0.03, 0.14, 0.17},
         false},
        {"PZW",
         "SubReport_ErgebnisuebersichtSIA",
         TTemplateKind::Table,
         0,
         {0.32, 0.12, 0.04, 0.14, 0.1, 0.28},
         false},
        {"PZW", "SubReport_ErgebnisuebersichtEC", TTemplateKind::Table, 0, {0.16, 0.04, 0.6, 0.2}, false},
        {"PZW",
         "SubReport_DurchstanznachweisSIA262_2013",
         TTemplateKind::Table,
         0,
         {0.16, 0.04, 0.6, 0.2},
         false},
        {"PZW", "SubReport_Hinweise", TTemplateKind::Table, 0, {0.04, 0.96}, false},
        {"PZW", "SubReport_Leisten", TTemplateKind::Table, 0, {1.0}, false},
        {"PZW", "SubReport_TabelleAussparungen", TTemplateKind::Table, 0, {}, true},
        {"PZW", "SubReport_TabelleAusschreibung", TTemplateKind::Table, 0, {0.1, 0.12, 0.78}, true},
        {"PZW", "SubReport_TabelleStuecklisteMenge", TTemplateKind::Table, 0, {0.2, 0.8}, true},
        {"PZW", "SubReport_TabelleStuecklisteEinzeln", TTemplateKind::Table, 0, {0.2, 0.14, 0.16, 0.5}, true},
        {"PZW", "SubReport_BestelllisteProjektdaten", TTemplateKind::Pairs, 0, {0.3, 0.7}, false},
        {"PZW",
         "SubReport_TabelleDatenzusammenstellung",
         TTemplateKind::Table,
         0,
         {0.04, 0.1, 0.06, 0.06, 0.09, 0.05, 0.06, 0.09, 0.07, 0.06, 0.07, 0.07, 0.18},
         true},
        {"PZW",
         "SubReport_DatenzusammenstellungUS",
         TTemplateKind::Table,
         0,
         {0.04, 0.11, 0.06, 0.06, 0.09, 0.05, 0.06, 0.09, 0.08, 0.08, 0.06, 0.22},
         true},
    };
    return templates;
}

// The list tables: group keys and heads by row and column.
struct TTableOptions {
    // Must equal a Name in Templates() letter for letter; an entry that matches none has no effect
    // and raises no error.
    const char* Name;
    bool GroupKey;
    bool RowColumnHeads;
    std::vector<int> SpanHeads;
};

const std::vector<TTableOptions>& TableOptions() {
    static const std::vector<TTableOptions> options = {
        {"SubReport_TabelleAusschreibung", true, false, {}},
        {"SubReport_TabelleStuecklisteMenge", true, false, {}},
        {"SubReport_TabelleStuecklisteEinzeln", true, false, {}},
        {"SubReport_TabelleDatenzusammenstellung", true, true, {0, 1, 4, 8}},
        {"SubReport_DatenzusammenstellungUS", true, true, {0, 1, 4, 8}},
    };
    return options;
}

struct TNamedPicture {
    const char* Module;
    const char* Name;
    // In pixels at 96 dpi: the full text width is 496 / 72 * 96 = 661, rounded down.
    TPictureSize Size;
};

// The text width is 496 points (661 pixels at 96 dpi).
constexpr std::array<TNamedPicture, 7> kPictures = {{
    {"PZW", "Draufsicht_I1", {560, 661}},
    {"PZW", "Schnitt_I1", {300, 661}},
    {"PZW", "Bild_I1", {500, 661}},
    {"PZW", "BildKleiner_Draufsicht", {300, 320}},
    {"PZW", "BildKleiner_Schnitt", {300, 320}},
    {"Master", "Header_Logo", {53, 147}},
    {"PZW", "Tabelle_I1", {120, 160}},
}};

}  // namespace

// The module plays no part in this search and the first match wins, so sub-report names have to
// stay unique across modules; a second entry of the same name would never be found.
TSubReportTemplate FindSubReportTemplate(std::string_view aSubReportName) {
    for (const TNamedTemplate& t : Templates()) {
        if (aSubReportName != t.Name) continue;
        // The values are given by position, here and in the fallback at the end, so a member
        // inserted into TSubReportTemplate or moved there shifts them in both places. The options
        // start switched off and are filled in below.
        TSubReportTemplate found{t.Kind, t.Spacing, t.Columns, t.Ruled, false, false, {}, false};
        // Marks the notes table, the one template that sets this flag.
        found.KeepWhole = aSubReportName == "SubReport_Hinweise";
        for (const TTableOptions& o : TableOptions())
            if (aSubReportName == o.Name) {
                found.GroupKey = o.GroupKey;
                found.RowColumnHeads = o.RowColumnHeads;
                found.SpanHeads = o.SpanHeads;
            }
        return found;
    }
    // An unknown name still gives something to lay out: a ruled table without column shares, group
    // key or special heads.
    return {TTemplateKind::Table, 0, {}, true, false, false, {}, false};
}

// Unlike sub-reports, a picture needs both its module and its name to match.
std::optional<TPictureSize> FindPictureTemplate(std::string_view aModule, std::string_view aPicture) {
    for (const TNamedPicture& p : kPictures)
        if (aModule == p.Module && aPicture == p.Name) return p.Size;
    return std::nullopt;
}

// Written by hand, not gathered from the tables: a template under a new module has to have that
// module added here. "Master" has a picture but no sub-report.
std::vector<std::string> TemplateModules() {
    return {"Master", "Common", "PZW"};
}

// Sub-reports come first, then pictures, each in table order; an unknown module gives an empty
// string. The kind is printed as the number of its enumerator, so reordering TTemplateKind changes
// this text. The notes table, for example, ends in "columns 2". Spacing, ruling and the list table
// options do not appear, so a change to them does not show here.
std::string DescribeTemplateModule(std::string_view aModule) {
    std::string out;
    for (const TNamedTemplate& t : Templates()) {
        if (aModule != t.Module) continue;
        out += std::string(t.Name) + " kind " + std::to_string(static_cast<int>(t.Kind)) + " columns " +
               std::to_string(t.Columns.size()) + "\n";
    }
    for (const TNamedPicture& p : kPictures)
        if (aModule == p.Module)
            out += std::string(p.Name) + " picture " + std::to_string(p.Size.Width) + " x " +
                   std::to_string(p.Size.Height) + "\n";
    return out;
}

}  // namespace pzw
