// The punching-proof chapter of a report transcript (the canonical text of the report data): the
// lines of the chapter as they stand, and a reading of them with every cell as plain text
// ("## heading", "[table]", "F1 | F2 | F3 | F4" without the empty cells at the end), for tests
// and for looking at.
#pragma once

#include <string>
#include <vector>

#include "reports/rtf_fragment.h"

namespace pzw::testing {

// The transcript lines from the level-1 heading that holds aHeading to the next level-1 heading.
inline std::vector<std::string> ChapterLines(const std::string& aTranscript, const std::string& aHeading) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start < aTranscript.size()) {
        std::size_t end = aTranscript.find('\n', start);
        if (end == std::string::npos) end = aTranscript.size();
        const std::string line = aTranscript.substr(start, end - start);
        start = end + 1;
        if (line.find("static H1_Title") != std::string::npos) {
            if (inside) break;
            inside = line.find(aHeading) != std::string::npos;
        }
        if (inside) lines.push_back(line);
    }
    return lines;
}

// The quoted texts of a transcript line, unescaped ("-" for a cell without a value is skipped
// as an empty text).
inline std::vector<std::string> QuotedTexts(const std::string& aLine) {
    std::vector<std::string> texts;
    std::size_t at = aLine.find(':');
    if (at == std::string::npos) return texts;
    for (std::size_t i = at + 1; i < aLine.size(); ++i) {
        if (aLine[i] == '-' && (i + 1 == aLine.size() || aLine[i + 1] == ' ')) {
            texts.emplace_back();
            continue;
        }
        if (aLine[i] != '"') continue;
        std::string text;
        for (++i; i < aLine.size() && aLine[i] != '"'; ++i) {
            if (aLine[i] != '\\' || i + 1 >= aLine.size()) {
                text += aLine[i];
                continue;
            }
            const char next = aLine[++i];
            text += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        }
        texts.push_back(text);
    }
    return texts;
}

// The chapter read as plain text, one line per heading, table and record.
inline std::vector<std::string> ReadChapter(const std::vector<std::string>& aLines) {
    std::vector<std::string> out;
    for (const std::string& line : aLines) {
        if (line.find("static H2_Title = ") != std::string::npos) {
            const std::size_t at = line.find('"');
            std::string title = line.substr(at + 1);
            title.pop_back();
            out.push_back("## " + title);
        } else if (line.find("subreport SubReport_") != std::string::npos &&
                   line.find("SubReport_M2") == std::string::npos &&
                   line.find("SubReport_H") == std::string::npos) {
            const std::size_t at = line.find("SubReport_") + 10;
            out.push_back("[" + line.substr(at, line.find(' ', at) - at) + "]");
        } else if (line.find("    record ") == 0) {
            std::string row;
            std::vector<std::string> cells = QuotedTexts(line);
            while (!cells.empty() && CellPlainText(cells.back()).empty()) cells.pop_back();
            for (std::size_t i = 0; i < cells.size(); ++i) row += (i ? " | " : "") + CellPlainText(cells[i]);
            out.push_back(row);
        }
    }
    return out;
}

inline std::string Joined(const std::vector<std::string>& aLines) {
    std::string text;
    for (const std::string& line : aLines) text += line + "\n";
    return text;
}

}  // namespace pzw::testing
