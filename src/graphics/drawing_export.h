// Exporting the result drawing as a CAD file: the plan and the section of a position copied into
// a document of their own as two blocks, each placed once, with the helper and statics layers
// switched off; written as DWG or DXF in a chosen version, or one DXF per calculated position
// packed into a ZIP archive. Which views are built, at which detail, and how they are restored
// afterwards is the caller's business: these functions take the two finished documents.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_faults.h"

namespace pzw {

class TCAD_Document;
class TProject;
class TPZWPosition;
class TVelnorGrafik_2D_Draufsicht;
class TVelnorGrafik_2D_Schnitt;

// The file-type list of the single-position save dialog, its preselected entry (1-based) and
// its default extension.
inline constexpr const char* kCadExportFilter =
    "AutoCad 2000 dwg|*.dwg|AutoCad 2000 dxf|*.dxf|AutoCad 2004 dwg|*.dwg|AutoCad 2004 dxf|*.dxf|"
    "AutoCad 2007 dwg|*.dwg|AutoCad 2007 dxf|*.dxf|AutoCad 2010 dwg|*.dwg|AutoCad 2010 dxf|*.dxf|"
    "AutoCad 2013 dwg|*.dwg|AutoCad 2013 dxf|*.dxf|";
inline constexpr int kCadExportDefaultFilterIndex = 10;
inline constexpr const char* kCadExportDefaultExtension = "*.dxf";
// The save dialog of the all-positions export.
inline constexpr const char* kCadExportZipFilter = "ZIP|*.zip";
// Every position of the all-positions export is written as AutoCAD 2013 DXF.
inline constexpr int kCadExportZipVersionCode = 61;

// Names of the two blocks and of the constructions that place them.
inline constexpr const char* kPlanBlockName = "2DDraufsicht_Block";
inline constexpr const char* kSectionBlockName = "2DSchnitt_Block";
inline constexpr const char* kPlanConstructionName = "2DDraufsicht";
inline constexpr const char* kSectionConstructionName = "2DSchnitt";

struct TCadExportFileType {
    int VersionCode = 12;
    std::string Extension;  // ".dwg" or ".dxf"
};

// The version code and the forced extension of a filter entry: the entries alternate DWG and DXF
// from AutoCAD 2000 to 2013; an index outside the list writes AutoCAD 2000 DWG's code with the
// extension its parity gives.
TCadExportFileType CadExportFileType(int aFilterIndex);

// aFileName with its extension replaced by aExtension (".dxf"), or added when it has none.
std::string ForceFileExtension(const std::string& aFileName, const std::string& aExtension);

// The file name the save dialog proposes: the position number (its file-name part only) or, when
// that is empty, the project's file name (its file-name part).
std::string ProposedCadExportName(const std::string& aPositionNumber, const std::string& aProjectFileName);

// The file name the all-positions export proposes: the project's name without folder and
// extension (a project never saved is named in the user's language), with ".zip".
std::string ProposedCadArchiveName(const std::string& aProjectFileName);

// What the two views give the export: their documents (plan and section, built at the result
// detail), the plan's model units per display unit, the column's side a and the drawing width of
// the column in the section, both in the display unit.
struct TCadExportViews {
    const TCAD_Document* Plan = nullptr;
    const TCAD_Document* Section = nullptr;
    double Scale = 0.1;
    double ColumnA = 0;
    double ColumnDrawWidth = 200;
    // The display unit the drawing is written in, as $INSUNITS names it (1 inches, 4 mm).
    std::int16_t InsUnits = 4;
    // A line written above the plan (empty: none): why a failed design shows no rails, or that a
    // slab without integrity protection needs stud rails.
    std::string Note;
};

// $INSUNITS of the display unit in force: 1 for inches, 4 for millimetres.
std::int16_t CadExportInsUnits();

// A new document holding the layer table of the plan, the blocks "2DDraufsicht_Block" and
// "2DSchnitt_Block" with copies of every entity of the plan and of the section, and the
// constructions "2DDraufsicht" and "2DSchnitt" each placing its block once; the section lies
// below the plan. The layers "Hilfslinien" and "Statik" are switched off. The document names its
// unit (aViews.InsUnits); a note stands on the layer "Beschriftung" above the plan.
std::unique_ptr<TCAD_Document> BuildCadExportDocument(const TCadExportViews& aViews);

// The export document of the position the two views draw: both rebuilt at the result detail,
// copied, and afterwards (also after an error) rebuilt and fitted at the detail they showed; in
// the display unit in force (the position's). A failed design's drawing says its failure (the
// result page's text of its kind) above the plan. Null without a position.
std::unique_ptr<TCAD_Document> BuildCadExportOfViews(TVelnorGrafik_2D_Draufsicht& aPlan,
                                                     TVelnorGrafik_2D_Schnitt& aSection);

// Writes the document as DWG or DXF in the version of aVersionCode, scaled back from model units
// to the display unit. 0, or -1 when nothing was written (the reason went to the CAD messages).
int WriteCadExportDocument(TCAD_Document& aDocument, const std::string& aFileName, int aVersionCode,
                           double aScale);

// A built export document and the plan's model units per display unit it is written at.
struct TCadExportDrawing {
    std::unique_ptr<TCAD_Document> Document;
    double Scale = 0.1;
};

// One position of the all-positions export: its number and, for a calculated position, a
// function that makes it the project's current position and builds the export document of its
// views at that position's unit (null when the position is not calculated).
struct TCadExportPosition {
    std::string Number;
    std::function<TCadExportDrawing()> BuildDocument;
};

struct TCadExportZipResult {
    bool Ok = false;
    std::vector<std::string> Entries;        // names in the archive, in position order
    std::string Error;                       // why nothing was written (for the log)
    TFileFault Fault = TFileFault::Unknown;  // its kind, for the user's message
};

// The text ids of the reasons for which the all-positions export leaves a position out.
inline constexpr int kCadExportNotCalculatedTextId = 20037921;
inline constexpr int kCadExportNoSolutionTextId = 20037922;

// What the all-positions export does with the positions of a project, in list order: a
// calculated position (IsBerechnet) gets an entry whose BuildDocument makes it current with
// aMakeCurrent and builds the export document of the two views, scaled by the plan's scale of
// that position (its own unit, whatever position was current before); every other position is
// left out with the reason's text id (not calculated, or no stud-rail solution). The views must
// draw the project's current position.
struct TCadExportPlan {
    std::vector<TCadExportPosition> Positions;
    struct TLeftOut {
        std::size_t Index = 0;
        int TextId = 0;
    };
    std::vector<TLeftOut> LeftOut;
};
TCadExportPlan CadExportPlan(TProject& aProject, const std::function<void(TPZWPosition&)>& aMakeCurrent,
                             TVelnorGrafik_2D_Draufsicht& aPlan, TVelnorGrafik_2D_Schnitt& aSection);

// Writes one AutoCAD 2013 DXF per calculated position into the ZIP archive aZipFile (deflated,
// under the position number, made unique and free of path parts). The archive is written to a
// temporary name beside the target and renamed at the end, so a failed export leaves any older
// archive of that name untouched and no partial file; the DXF files live in a private temporary
// folder that is removed afterwards. Without calculated positions the archive holds no entry.
TCadExportZipResult WriteCadExportZip(const std::string& aZipFile,
                                      const std::vector<TCadExportPosition>& aPositions);

// The entry name of a position in the archive: the number without folder parts or characters
// that archives and file systems refuse; empty numbers become "Position <n>" (1-based).
std::string CadExportEntryName(const std::string& aNumber, std::size_t aIndex);

}  // namespace pzw
