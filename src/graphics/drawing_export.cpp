/*
 * Builds a CAD document from the plan and section views, saves it as a drawing, and packs one such
 * drawing per calculated position into a ZIP archive. BuildCadExportOfViews rebuilds both views at
 * result detail and hands their documents to BuildCadExportDocument, which copies them in as two
 * blocks. CadExportPlan wraps this path in a closure per calculated position, and
 * WriteCadExportZip runs the closures in list order. The closures share the two views and hold
 * references to them and a plain position pointer, so the views and the project must outlive the
 * plan.
 */
#include "graphics/drawing_export.h"

#include <zip.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "cad/block.h"
#include "cad/document.h"
#include "cad/entity.h"
#include "cad/insert.h"
#include "cad/layer.h"
#include "cad/object_tree.h"
#include "graphics/custom_grafik.h"
#include "graphics/design_views.h"
#include "parameter/core/inits.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_texts.h"
#include "platform/language_texts.h"
#include "units/quantities.h"

namespace pzw {

namespace fs = std::filesystem;

TCadExportFileType CadExportFileType(int aFilterIndex) {
    static constexpr int cCodes[] = {12, 13, 24, 25, 36, 37, 48, 49, 60, 61};
    TCadExportFileType type;
    // The list index is 1-based: 3 reads cCodes[2] and gives 24 with ".dwg", 10 gives 61 with
    // ".dxf". The range test keeps the table access in bounds; index 0 falls back to 12 and, being
    // even, gets ".dxf".
    type.VersionCode = aFilterIndex >= 1 && aFilterIndex <= 10 ? cCodes[aFilterIndex - 1] : 12;
    type.Extension = aFilterIndex % 2 != 0 ? ".dwg" : ".dxf";
    return type;
}

std::string ForceFileExtension(const std::string& aFileName, const std::string& aExtension) {
    fs::path path(aFileName);
    // Only the part from the last dot on counts as the extension, so "a.b.dwg" becomes "a.b.dxf".
    path.replace_extension(aExtension);
    return path.string();
}

std::string ProposedCadExportName(const std::string& aPositionNumber, const std::string& aProjectFileName) {
    // "A/12" proposes "12"; a number ending in a slash has no file-name part and falls through to
    // the project name.
    const std::string number = fs::path(aPositionNumber).filename().string();
    if (!number.empty()) return number;
    return fs::path(aProjectFileName).filename().string();
}

std::string ProposedCadArchiveName(const std::string& aProjectFileName) {
    return fs::path(aProjectFileName).stem().string() + ".zip";
}

namespace {

struct TLimits {
    // Max starts below Min so that the first point taken in sets both. Limits that nothing widened
    // keep Min.y above Max.y, which is how Empty recognises them.
    TPoint3D Max{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D Min{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    bool Empty() const { return Min.y > Max.y; }
};

// The extents of every visible construction of every floor.
TLimits FloorLimits(const TCAD_Document& aDocument) {
    TLimits limits;
    aDocument.Floors.UpdateLimits(limits.Max, limits.Min, true);
    return limits;
}

// A block of aTarget holding a copy of every entity of every construction of aSource.
void CopyIntoBlock(const TCAD_Document& aSource, TCAD_Document& aTarget, const std::string& aBlockName) {
    TCAD_Block* block = aTarget.Blockliste.NewItem();
    block->SetBlockName(aBlockName);
    block->SetBasePoint({0, 0, 0});
    TCAD_EntityList& entities = block->EntityList();
    aSource.Floors.ForEachNode([&](const TUniversalCADObject& node) {
        // A deleted construction can still be met in the tree walk, so its status has to be tested
        // here or its entities would reappear in the export.
        if (node.TypID() != kTypConstruction || node.Status_Deleted()) return;
        // The block gets clones, so the view's own document keeps its entities and can go on being
        // drawn.
        if (const TCAD_EntityList* list = node.Entities())
            for (int i = 0; i < list->Count(); ++i) entities.AddEntity(list->GetItem(i)->Clone());
    });
}

// A construction of its own placing the block once at aPoint.
void PlaceBlock(TCAD_Document& aDocument, const std::string& aConstruction, const std::string& aBlockName,
                const TPoint3D& aPoint) {
    TCustomGrafik host(aDocument);
    TUniversalCADObject* construction = host.NewConstruction("", aConstruction, 0, false);
    if (!construction || !construction->Entities())
        throw std::runtime_error("the export drawing has no place for " + aConstruction);
    // Unit scale factors, zero angles and a single row and column place the block unchanged; only
    // aPoint moves it.
    construction->Entities()->AddEntity(
        std::make_unique<TInsert_>(aPoint, TPoint3D{1, 1, 1}, 0.0, 0.0, 0.0, 0, 1, 1, aBlockName));
}

// A construction of its own holding aText on the layer "Beschriftung", its first line's top
// left a text height above the plan's top left corner (aPlan in model units, aScale model units
// per display unit).
void AddNote(TCAD_Document& aDocument, const std::string& aText, const TLimits& aPlan, double aScale) {
    TCustomGrafik host(aDocument);
    host.SetLayer("Beschriftung");
    TUniversalCADObject* construction = host.NewConstruction("", "Hinweis", 0, false);
    if (!construction || !construction->Entities())
        throw std::runtime_error("the export drawing has no place for its note");
    // Text heights in the display unit: 60 mm, or its inches.
    const double height = TLengthValue::ConvertedValue(60, lu_mm);
    const double x = aPlan.Empty() ? 0.0 : aPlan.Min.x / aScale;
    // AddText takes display units while the limits are in model units, hence the division. With
    // aScale 0.1, Max.y 50 and height 60, y is 500 + 120 = 620: the text hangs down from its top,
    // so its first line ends about 60 above the plan.
    const double y = (aPlan.Empty() ? 0.0 : aPlan.Max.y / aScale) + 2 * height;
    host.AddText(aText, {x, y, 0}, {0, 0, 1}, 1, height, 0);
}

void HideLayer(TCAD_Document& aDocument, const std::string& aName) {
    // A plan without this layer is no error; there is then nothing to hide.
    if (TCAD_Layer* layer = aDocument.Layers.GetLayer_ByName(aName)) layer->SetVisible(false);
}

}  // namespace

std::unique_ptr<TCAD_Document> BuildCadExportDocument(const TCadExportViews& aViews) {
    if (!aViews.Plan || !aViews.Section)
        throw std::invalid_argument("the export needs the plan and the section");
    auto document = std::make_unique<TCAD_Document>();
    document->New(true);
    document->Layers.Assign(&aViews.Plan->Layers);

    const TLimits plan = FloorLimits(*aViews.Plan);
    // The lower edge of the plan, in model units, is the line the section is hung under; an empty
    // plan puts it at 0.
    const double y0 = plan.Empty() ? 0.0 : plan.Min.y;
    CopyIntoBlock(*aViews.Plan, *document, kPlanBlockName);
    PlaceBlock(*document, kPlanConstructionName, kPlanBlockName, {0, 0, 0});

    // The section lies below the plan, its column face under the plan's column.
    const TLimits section = FloorLimits(*aViews.Section);
    const double height = section.Empty() ? 0.0 : std::fabs(section.Max.y - section.Min.y);
    // The insertion point is the section's origin, moved down by the section's full height. With
    // ColumnA 300, ColumnDrawWidth 200 and Scale 0.1, x is (150 - 200) * 0.1 = -5; with y0 -40 and
    // height 25, y is -65.
    const TPoint3D at{(aViews.ColumnA / 2 - aViews.ColumnDrawWidth) * aViews.Scale, y0 - height, 0};
    CopyIntoBlock(*aViews.Section, *document, kSectionBlockName);
    PlaceBlock(*document, kSectionConstructionName, kSectionBlockName, at);

    if (!aViews.Note.empty()) AddNote(*document, aViews.Note, plan, aViews.Scale);

    // Hiding only switches the layers off: their entities are still in the blocks and a user of
    // the file can show them again.
    HideLayer(*document, "Hilfslinien");
    HideLayer(*document, "Statik");
    document->Globals.InsUnits = aViews.InsUnits;
    return document;
}

std::int16_t CadExportInsUnits() {
    return TLengthValue::GlobalUnit == lu_in ? 1 : 4;
}

namespace {

// Puts a view back at the detail it showed, rebuilt and fitted, when the export ends.
class TRestoredView {
  public:
    // The detail is read on construction, so the guard must be created before the first
    // SetGrafikDetail on the view.
    explicit TRestoredView(TVelnorCustomGrafik& aView) : fView(aView), fDetail(aView.GrafikDetail()) {}
    ~TRestoredView() {
        // The detail is set first because the rebuild has to use it, and the fit comes last
        // because it needs the rebuilt drawing.
        fView.SetGrafikDetail(fDetail);
        fView.ReBuildAll();
        fView.ZoomAll();
    }
    TRestoredView(const TRestoredView&) = delete;
    TRestoredView& operator=(const TRestoredView&) = delete;

  private:
    TVelnorCustomGrafik& fView;
    TGrafikDetail fDetail;
};

// The result page's text of a failed design's kind (no stud-rail solution for a kind without a
// text of its own); for a slab whose punching check needs no studs while integrity needs stud
// rails, that verdict (the drawing shows no rails, or rails that do not suffice); empty for a
// design.
std::string FailureNote(const TPZWPosition& aPosition) {
    // Tested before the result kind, because this verdict also applies where the design itself has
    // not failed and the checks below would return an empty note.
    if (IntegrityStudsMissing(aPosition)) return GetRes(kIntegrityStudsRequiredText);
    const TCustomResult* result = aPosition.CurrentResult();
    if (!result || !IsFailedResultKind(result->FResultKind) || result->FResultKind == rkNichtBerechnet)
        return {};
    // An id of 0 means that the kind has no text of its own, and the general text is used instead.
    const std::int32_t id = FailedResultKindText(result->FResultKind, aPosition.FStuetze->IsWandDurchgehend(),
                                                 !aPosition.IsBemessungsvorschriftEU());
    return GetRes(id ? id : kNoStudRailSolutionText);
}

}  // namespace

std::unique_ptr<TCAD_Document> BuildCadExportOfViews(TVelnorGrafik_2D_Draufsicht& aPlan,
                                                     TVelnorGrafik_2D_Schnitt& aSection) {
    const TPZWPosition* position = aPlan.Position();
    // Leaving before the guards exist means the views are not rebuilt for nothing.
    if (!position) return nullptr;
    const TRestoredView restoreSection(aSection);
    const TRestoredView restorePlan(aPlan);
    aPlan.SetGrafikDetail(gdResult);
    // The exported plan is not turned: its texts stay upright, whatever turn the view shows.
    aPlan.ReBuildWithUprightTexts();
    aSection.SetGrafikDetail(gdResult);
    aSection.ReBuildAll();
    aSection.ZoomAll();
    TCadExportViews views;
    views.Plan = &aPlan.Document();
    views.Section = &aSection.Document();
    // Read after the rebuild, so that the scale matches the coordinates now in the plan's
    // document.
    views.Scale = aPlan.GetScale();
    views.ColumnA = position->FStuetze->FA.GetValue();
    views.ColumnDrawWidth = TInits::Stuetze::Breite_();
    views.InsUnits = CadExportInsUnits();
    views.Note = FailureNote(*position);
    // The document is complete before the guards' destructors run, so restoring the views, the
    // plan first and then the section, cannot change what was copied.
    return BuildCadExportDocument(views);
}

int WriteCadExportDocument(TCAD_Document& aDocument, const std::string& aFileName, int aVersionCode,
                           double aScale) {
    // Saving multiplies by the reciprocal: 0.1 model units per display unit gives a factor of 10.
    // A scale of 0 would divide by zero and is written unscaled.
    return aDocument.SaveToDXF(aFileName, false, aVersionCode, aScale != 0 ? 1 / aScale : 1);
}

TCadExportPlan CadExportPlan(TProject& aProject, const std::function<void(TPZWPosition&)>& aMakeCurrent,
                             TVelnorGrafik_2D_Draufsicht& aPlan, TVelnorGrafik_2D_Schnitt& aSection) {
    TCadExportPlan plan;
    for (std::size_t i = 0; i < aProject.FPositions->Count(); ++i) {
        TPZWPosition* position = (*aProject.FPositions)[i];
        TCadExportPosition entry;
        entry.Number = position->FNumber;
        if (position->IsBerechnet())
            entry.BuildDocument = [aMakeCurrent, &aPlan, &aSection, position] {
                // The views draw the current position, so the switch must come before the build.
                // The closure owns a copy of aMakeCurrent but only refers to the views.
                aMakeCurrent(*position);
                // The scale of the position now current: each drawing in its own unit.
                TCadExportDrawing drawing;
                drawing.Document = BuildCadExportOfViews(aPlan, aSection);
                drawing.Scale = aPlan.GetScale();
                return drawing;
            };
        else if (const TCustomResult* result = position->CurrentResult();
                 result && result->FResultKind != rkNichtBerechnet)
            plan.LeftOut.push_back({i, kCadExportNoSolutionTextId});
        else
            plan.LeftOut.push_back({i, kCadExportNotCalculatedTextId});
        // Positions left out are added too, with an empty BuildDocument, so an index in this list
        // equals the index in the project and "Position <n>" keeps its number.
        plan.Positions.push_back(std::move(entry));
    }
    return plan;
}

std::string CadExportEntryName(const std::string& aNumber, std::size_t aIndex) {
    std::string name;
    for (const char c : fs::path(aNumber).filename().string()) {
        // Without the cast, the bytes of a UTF-8 umlaut would be negative where char is signed,
        // and would count as control characters.
        const auto u = static_cast<unsigned char>(c);
        const bool refused = u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                             c == '"' || c == '<' || c == '>' || c == '|';
        // "A/12:3" first loses its folder part and then becomes "12_3".
        name += refused ? '_' : c;
    }
    // Catches empty names and names of dots and spaces alone, such as "..", which would point to a
    // folder; at index 2 the result is "Position 3".
    if (name.find_first_not_of(". ") == std::string::npos) name = "Position " + std::to_string(aIndex + 1);
    return name;
}

namespace {

// A folder of our own beside the archive, removed with what it holds when the export ends.
class TTemporaryFolder {
  public:
    explicit TTemporaryFolder(const fs::path& aParent) {
        std::string pattern = (aParent / "TempCADExportDirXXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs the string's own writable buffer, and
        // the folder it creates is open to this user only.
        if (!::mkdtemp(pattern.data()))
            throw fs::filesystem_error("cannot create a temporary folder", aParent,
                                       std::error_code(errno, std::generic_category()));
        fPath = pattern;
    }
    ~TTemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code is used because a destructor must not throw; a folder
        // that cannot be removed is left behind silently.
        fs::remove_all(fPath, ignored);
    }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    const fs::path& Path() const { return fPath; }

  private:
    fs::path fPath;
};

// The kind of a libzip error where it is one of the operating system.
TFileFault ZipFault(const zip_error_t* aError) {
    // Only a system error carries an errno value; libzip's own codes would be misread as one.
    return zip_error_system_type(aError) == ZIP_ET_SYS
               ? FaultOfErrorCode(std::error_code(zip_error_code_system(aError), std::generic_category()))
               : TFileFault::Unknown;
}

std::string ZipError(zip_t* aArchive) {
    const char* text = aArchive ? zip_strerror(aArchive) : nullptr;
    return text ? text : "unknown archive error";
}

}  // namespace

TCadExportZipResult WriteCadExportZip(const std::string& aZipFile,
                                      const std::vector<TCadExportPosition>& aPositions) {
    TCadExportZipResult result;
    // A bare file name has an empty parent path; making it absolute first gives the folder
    // creation and the temporary folder a real one.
    const fs::path target = fs::absolute(aZipFile);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        result.Error = "cannot create the folder " + target.parent_path().string() + ": " + ec.message();
        result.Fault = FaultOfErrorCode(ec);
        return result;
    }
    try {
        // Placed in the target's folder so that the final rename stays within one file system.
        TTemporaryFolder folder(target.parent_path());
        const fs::path partial = folder.Path() / "archive.zip";
        int error = 0;
        zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive) {
            // A failed zip_open leaves no archive to ask for its error, only a code, so a separate
            // error object is filled from it and released again.
            zip_error_t why;
            zip_error_init_with_code(&why, error);
            result.Error = std::string("cannot create the archive: ") + zip_error_strerror(&why);
            result.Fault = ZipFault(&why);
            zip_error_fini(&why);
            return result;
        }
        std::set<std::string> names;
        for (std::size_t i = 0; i < aPositions.size(); ++i) {
            const TCadExportPosition& position = aPositions[i];
            if (!position.BuildDocument) continue;
            std::string name = CadExportEntryName(position.Number, i);
            // The suffix is added to a fresh base name each time, so it does not pile up: three
            // positions "12" become "12.dxf", "12 (2).dxf" and "12 (3).dxf".
            for (int n = 2; !names.insert(name + ".dxf").second; ++n)
                name = CadExportEntryName(position.Number, i) + " (" + std::to_string(n) + ")";
            name += ".dxf";
            const fs::path file = folder.Path() / name;
            const TCadExportDrawing drawing = position.BuildDocument();
            const std::unique_ptr<TCAD_Document>& document = drawing.Document;
            if (!document || WriteCadExportDocument(*document, file.string(), kCadExportZipVersionCode,
                                                    drawing.Scale) != 0) {
                zip_discard(archive);
                result.Error = "the drawing of position " + name + " was not written";
                // Without a document no save took place, and the fault stays Unknown.
                if (document) result.Fault = document->LastSaveFault;
                return result;
            }
            // libzip reads the file only when the archive is closed, so each DXF must stay in the
            // folder until then.
            zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
            const zip_int64_t index =
                source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                // The archive takes over the source only when adding succeeds; after a failure it
                // is still ours to free.
                if (source) zip_source_free(source);
                result.Error = "cannot add " + name + " to the archive: " + ZipError(archive);
                // The error belongs to the archive and must be read before the discard frees it.
                result.Fault = ZipFault(zip_get_error(archive));
                zip_discard(archive);
                return result;
            }
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
            result.Entries.push_back(name);
        }
        // libzip writes an archive without entries as no file at all: write the empty archive's
        // end record ourselves then.
        if (result.Entries.empty()) {
            zip_discard(archive);
            static constexpr unsigned char cEmptyZip[22] = {0x50, 0x4B, 0x05, 0x06};
            std::FILE* out = std::fopen(partial.c_str(), "wb");
            bool written = out && std::fwrite(cEmptyZip, 1, sizeof cEmptyZip, out) == sizeof cEmptyZip;
            // Buffered bytes may reach the disk only in fclose, so its failure counts as a failed
            // write.
            if (out && std::fclose(out) != 0) written = false;
            if (!written) {
                result.Error = "cannot write the archive " + partial.string();
                result.Fault = FaultOfErrorCode(std::error_code(errno, std::generic_category()));
                return result;
            }
        } else if (zip_close(archive) != 0) {
            result.Error = "cannot write the archive: " + ZipError(archive);
            result.Fault = ZipFault(zip_get_error(archive));
            // A failed zip_close leaves the archive open, so it still has to be discarded.
            zip_discard(archive);
            return result;
        }
        // The rename replaces an older archive in one step, and it must happen while the temporary
        // folder still exists.
        fs::rename(partial, target, ec);
        if (ec) {
            result.Error = "cannot write " + target.string() + ": " + ec.message();
            result.Fault = FaultOfErrorCode(ec);
            // Entries lists what the archive holds, and no new archive came into being.
            result.Entries.clear();
            return result;
        }
        result.Ok = true;
    } catch (const std::exception& e) {
        // The temporary folder is already gone here: unwinding out of the try block ran its
        // destructor.
        result.Error = e.what();
        result.Fault = FaultOfException(e);
        result.Entries.clear();
    }
    return result;
}

}  // namespace pzw
