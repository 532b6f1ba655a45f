// Reads the rich text the result pages write (pages/rtf_builder.h) for display: the runs of
// text with their bold, italic, underline, strike-out, sub- and superscript, size and colour,
// and the line and paragraph breaks. Only what the builder writes is understood; other control
// words are passed over, destinations starting with "\*" and the font table are skipped, a field
// shows its result. Group nesting is bounded; a document that opens deeper is read flat from
// there on. ParseRtf is plain code; RtfToTextDocument fills a QTextDocument.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QTextDocument;

namespace pzw {

struct TRtfCharFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // -1 subscript, 1 superscript, 0 normal.
    int Script = 0;
    // Half-points (the RTF default 24; the builder's documents set 16).
    int SizeHalfPoints = 24;
    // 0x00RRGGBB; -1: the default colour.
    std::int32_t Color = -1;
    bool operator==(const TRtfCharFormat&) const = default;
};

struct TRtfRun {
    // UTF-8; "\n" stands for a line or paragraph break.
    std::string Text;
    TRtfCharFormat Format;
};

struct TRtfDocumentText {
    std::vector<TRtfRun> Runs;
    // All runs' text.
    std::string PlainText() const;
};

inline constexpr int kRtfMaxDepth = 64;

TRtfDocumentText ParseRtf(std::string_view aRtf);

// Replaces the content of aDocument with the runs of aRtf.
void RtfToTextDocument(std::string_view aRtf, QTextDocument& aDocument);

}  // namespace pzw
