// Our report templates: how each sub-report of the report data is laid out (headings, spacers,
// page breaks, tables with their column widths, text blocks, pictures) and the size of every
// picture component. The page itself (A4 portrait, letterhead, footer, watermark) is in
// report_layout.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

enum class TTemplateKind { Heading1, Heading2, PageHeader, Spacer, PageBreak, Text, Pictures, Table, Pairs };

struct TSubReportTemplate {
    TTemplateKind Kind = TTemplateKind::Table;
    double Spacing = 0;           // spacers: the height in points
    std::vector<double> Columns;  // tables: column widths as parts of the text width (empty: equal)
    bool Ruled = false;           // tables: a line under every row
    // Tables whose first field is the group key of the rows: no column of its own; a key that
    // is not "Group..." stands as a bold line above its group, and a new group starts with a rule.
    bool GroupKey = false;
    // Column heads named "<table>_TH<row><column>" (row 1 to 3, column from 1); the heads
    // "_TH1" to "_TH4" are captions over the spans of columns that start at SpanHeads.
    bool RowColumnHeads = false;
    std::vector<int> SpanHeads;
    // A list (the notes' bullets): kept whole on one page, together with the lists that follow
    // it straight away and the heading above it, wherever that fits on a page; only a list
    // longer than a page is broken, and then as any table.
    bool KeepWhole = false;
};

// The template of a sub-report name ("SubReport_H1", "SubReport_EingabenSechsspaltig", ...); an
// unknown name is a table with equal columns.
TSubReportTemplate FindSubReportTemplate(std::string_view aSubReportName);

struct TPictureSize {
    int Height = 0;  // pixels at 96 dpi
    int Width = 0;
};
// The template's size of a picture component of a module ("PZW", "Draufsicht_I1"); none for an
// unknown one.
std::optional<TPictureSize> FindPictureTemplate(std::string_view aModule, std::string_view aPicture);
// The template modules, one per entry.
std::vector<std::string> TemplateModules();
// A text description of a module's templates (sub-reports and pictures).
std::string DescribeTemplateModule(std::string_view aModule);

}  // namespace pzw
