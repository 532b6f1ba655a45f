#include "app/project_opening.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/project_handling.h"
#include "data/dm_pzw.h"
#include "data/project_file_io.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/project.h"
#include "platform/file_faults.h"
#include "platform/language_texts.h"

namespace pzw {

namespace fs = std::filesystem;

TProjectOpening OpenProjectFileInto(TdmPZW& aData, const std::string& aFileName, int aIndex,
                                    const ICatalogueAccess* aCatalogue) {
    TProjectOpening opening;
    aData.SetLastChangedItem(item::kNone);
    std::error_code ec;
    const fs::path file = fs::absolute(aFileName, ec);
    opening.FileName = file.string();
    const auto fail = [&](TFileFault aFault, std::string_view aDetail = {}) {
        const std::string most = std::to_string(TAussparungList::kMaxCount);
        opening.Failure = FileFailureText(TFileTask::OpenProject, file.string(), aFault, aDetail, most);
    };
    if (ec || !fs::is_regular_file(file, ec)) {
        fail(fs::is_directory(file, ec) ? TFileFault::IsFolder : TFileFault::NotFound);
        opening.FailureIsNote = true;
        return opening;
    }
    // The file is read into a project of its own: the open project stays as it was when the
    // file cannot be read.
    auto project = std::make_unique<TProject>();
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) {
        fail(ec ? FaultOfErrorCode(ec) : TFileFault::Empty);
    } else {
        // The reasons in the user's words; the readers' own texts go to the log.
        try {
            if (project->LoadFromFile(file) == TProjectLoadResult::Failed)
                throw std::logic_error("no project file service is installed");
            if (project->FPositions->Count() == 0) fail(TFileFault::Empty);
        } catch (const EProjectFileError& e) {
            std::fprintf(stderr, "PZWCalculation: %s: %s\n", file.c_str(), e.what());
            fail(e.Fault(), e.Detail());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "PZWCalculation: %s: %s\n", file.c_str(), e.what());
            fail(FaultOfException(e));
        }
    }
    if (!opening.Failure.empty()) {
        // Reading switched the display units to the file's positions: back to the open one's.
        if (TPZWPosition* position = aData.GetCurrentPosition()) aData.Project().SetCurrentPosition(position);
        return opening;
    }
    project->FFileName = opening.FileName;
    const std::size_t count = project->FPositions->Count();
    const std::size_t index = aIndex > 0 && static_cast<std::size_t>(aIndex) < count ? aIndex : 0;
    project->SetCurrentPosition((*project->FPositions)[index]);
    aData.ReplaceProject(std::move(project));
    // The opened project is as its file holds it; what the repairs and the binding of the pages
    // change from here on marks it changed (SettleOpenedProject).
    aData.SetChanged(false);
    opening.Opened = true;

    TProject& opened = aData.Project();
    opening.Upgraded = UpgradeSIA2003Positions(opened);
    const bool removed = aCatalogue && RemoveUnknownAnchorResults(opened, *aCatalogue);
    const bool invalid = RemoveInvalidResults(opened);
    opening.Repaired = opening.Upgraded || removed || invalid;
    aData.GetCurrentPosition()->RebuildSchnitte();
    ResetKonstruktiveLeisten(opened);
    return opening;
}

void SettleOpenedProject(TdmPZW& aData, const TProjectOpening& aOpening) {
    if (!aOpening.Opened) return;
    // Binding the pages to the opened position may have left an editor's item behind; marking
    // the repaired project changed must not deliver it as an edit (it would drop the results).
    aData.SetLastChangedItem(item::kNone);
    if (aOpening.Repaired) aData.SetChanged(true);
    aData.SetLastChangedItem(item::kNone);
    if (TPZWPosition* position = aData.GetCurrentPosition())
        position->SetBemessungsvorschrift(position->Bemessungsvorschrift());
}

std::string StoredInputFaultText(const TProject& aProject, const TStoredInputCheck& aCheck,
                                 const std::string& aFileName) {
    if (!aCheck) return {};
    std::string text;
    const TPZWPositions& positions = *aProject.FPositions;
    for (std::size_t i = 0; i < positions.Count(); ++i) {
        const std::vector<std::string> faults = aCheck(*positions[i]);
        if (faults.empty()) continue;
        std::string name = FormatText(GetRes(20037857), {std::to_string(i + 1)});
        if (!positions[i]->FNumber.empty()) name += " (" + positions[i]->FNumber + ")";
        text += "\n\n" + name + ":";
        for (const std::string& fault : faults) text += "\n" + fault;
    }
    if (text.empty()) return {};
    return FormatText(GetRes(20037856), {aFileName}) + text;
}

}  // namespace pzw
