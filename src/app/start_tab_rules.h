// The window-free rules of the start tab: what the column-type, slab-type and edge commands do
// to the current position, which gallery entries and design codes are offered and in which
// order, and which documents the documents menu lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "platform/language_texts.h"

namespace pzw {

class TPZWPosition;
class TLengthValue;

// The span given to a side without a neighbour's distance: 200 when the global length unit is
// the inch, else 5000, in the global unit.
double DefaultSpan();

// Edge sides of the toggle commands.
enum class TEdgeSide { Oben = 0, Unten = 1, Links = 2, Rechts = 3 };

// Adds the side as a slab edge, or removes it when it is one. A new edge removes the opposite
// one (top and bottom of a wall may both be edges), which then takes this side's span; the
// column's edge distances follow, the toggled side's span is initialised and the rails are laid
// half-orthogonally.
void ToggleEdge(TPZWPosition& aPosition, TEdgeSide aSide);
// Makes the support interior (a one-sided wall keeps its left edge) and initialises the spans
// of the sides that were edges; false when there were no edges (nothing done).
bool ClearEdges(TPZWPosition& aPosition);
// No edges; each former edge gets distance 0 and the default span.
void ResetEdges(TPZWPosition& aPosition);

bool IsWallType(TStuetzentyp aType);
// The new column type with what follows from it: spans, slab type, rail arrangement, edges and
// the default dimensions of the type.
void ChangeColumnType(TPZWPosition& aPosition, TStuetzentyp aType);
// The new slab type: footings and walls lose the openings (and, under the national approval,
// columns with separate shear-force zones); footings lose their edges.
void ChangeSlabType(TPZWPosition& aPosition, TBauteilposition aType);
// The results cleared, the new code set and the inputs initialised for it (the perimeters are
// left to the change handler, which rebuilds them with every item the switch delivers), a wall
// column reset under the SIA and Eurocode 2 codes, constructive rails kept only under
// SIA 262:2013, and the element slab's lever arm updated.
void ChangeDesignCode(TPZWPosition& aPosition, TBemessungsvorschriftPZW aCode);
// Whether a change of the design code loses results: the position holds any.
bool CodeChangeLosesResults(const TPZWPosition& aPosition);
// The covers as typed before a change of the design code (mm), and the lines saying which of
// them the new code's least cover raised: "c_o: <before> → <after>", the values in the display
// unit standing when it is called (the new code's). None when the covers stayed.
struct TCoversMm {
    double Oben = 0;
    double Unten = 0;
};
TCoversMm CoversOf(const TPZWPosition& aPosition);
std::vector<std::string> RaisedCovers(const TCoversMm& aBefore, const TPZWPosition& aPosition);
// The change-notification item of a design code (101 to 110).
int DesignCodeItem(TBemessungsvorschriftPZW aCode);

// One gallery entry: caption text id, picture and the type it selects.
struct TGalleryEntry {
    int TextId;
    int Picture;
    int Tag;
};
std::vector<TGalleryEntry> ColumnTypeEntries(const TPZWPosition& aPosition);
std::vector<TGalleryEntry> SlabTypeEntries(const TPZWPosition& aPosition);

// The codes of the design-code menu in their order for the language: the codes of the
// language's country first (Swiss languages the SIA 262 codes, en-US ACI 318-11, the Canadian
// languages CSA A23.3-04), then the others in their normal order. SIA 262:2003 is not offered.
std::vector<TBemessungsvorschriftPZW> DesignCodeMenuOrder(TLanguageSelect aLanguage);

// Whether a documents folder is shown for the design code: its name carries a country mark
// (" DE", " EN", " FR", " NL", " PL" for Eurocode 2; " CH" for SIA 262:2013; " US" for the US and
// Canadian codes).
bool DocumentsFolderVisible(std::string_view aFolderName, TBemessungsvorschriftPZW aCode);

// The documents menu: folders (sorted by name) with their documents, then the documents of the
// folder itself. A folder whose name holds "Dokumente" (any case) shows aDocumentsWord there.
struct TDocumentsEntry {
    std::string Caption;
    std::filesystem::path Path;
    bool IsFolder = false;
    bool Visible = true;
    std::vector<TDocumentsEntry> Children;
};
// Folders below kMaxDocumentsDepth and entries beyond kMaxDocumentsEntries are not listed;
// hidden, unreadable and linked folders are passed over.
inline constexpr int kMaxDocumentsDepth = 6;
inline constexpr std::size_t kMaxDocumentsEntries = 1000;
std::vector<TDocumentsEntry> ListDocuments(const std::filesystem::path& aFolder, std::string_view aExtension,
                                           TBemessungsvorschriftPZW aCode, std::string_view aDocumentsWord);

// The state of the edge commands for the position.
struct TEdgeCommandState {
    bool EdgesVisible;  // the edge group
    bool XEnabled;      // +x and -x (not for walls)
    bool XChecked;      // +x: right edge
    bool XNegChecked;   // -x: left edge
    bool YChecked;      // +y: top edge
    bool YNegChecked;   // -y: bottom edge
    bool RotateVisible;
    bool ShearCapacityVisible;
};
TEdgeCommandState EdgeCommandState(const TPZWPosition& aPosition);

}  // namespace pzw
