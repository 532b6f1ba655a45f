/*
 * Keeps two lists of names, files and their folders, with the latest at the front, and turns them
 * into rows and captions for display. Adding a file updates both lists through the same insertion
 * rule, which reorders a known name or trims and prepends a new one. Pins live on the entries and
 * affect trimming and display, not the stored order. Loading replaces the contents of both lists,
 * so it belongs before any additions of the run.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <system_error>

#include "persist/old_json_attributes.h"
#include "persist/old_json_files.h"
#include "persist/persist_exceptions.h"

namespace pzw {

PZW_PERSIST_REGISTER(TRecentFile, TObject, "xRecentFiles.TRecentFile") {
    c.Field("fFileName", &TRecentFile::fFileName);
    c.Field("fSticky", &TRecentFile::fSticky);
}

PZW_PERSIST_REGISTER(TRecentFiles, TObject, "xRecentFiles.TRecentFiles") {
    // The limit comes from the constructor and is not stored, so loading a file does not bring
    // back an older limit.
    c.Field("fMaxItems", &TRecentFiles::fMaxItems, xPersistence::DoNotPersist());
    c.Field("fFiles", &TRecentFiles::fFiles, xPersistence::PersistObjectList(true));
    c.Field("fFolders", &TRecentFiles::fFolders, xPersistence::PersistObjectList(true));
}

namespace {

// Bytes outside A to Z pass unchanged, so the result does not depend on the locale and accented
// letters still differ by case.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// With a limit of 3 and the list A, B, C, D where D is pinned, adding E skips D, drops C and B,
// and leaves E, A, D. A limit of 0 drops all unpinned entries, yet the new one is still added.
void Insert(TRecentFiles::TList& aList, const std::string& aName, std::size_t aMaxItems) {
    auto& items = aList.FItems;
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const std::unique_ptr<TRecentFile>& item) {
            return SameNameIgnoringCase(item->fFileName, aName);
        });
    if (found != items.end()) {
        // Turns A, B, C into C, A, B when C is found: the entries before it move down one place
        // and keep their order. Only the owning pointers move, so addresses of entries stay valid.
        std::rotate(items.begin(), found, found + 1);
        return;
    }
    // Trim from the end; pinned entries stay, so an all-pinned list grows.
    for (std::size_t i = items.size(); i-- > 0 && items.size() >= aMaxItems;)
        if (!items[i]->fSticky) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    items.insert(items.begin(), std::make_unique<TRecentFile>(aName));
}

// Looks for the very object, not its name; false tells MoveToTop to try the folders.
bool MoveToTopOf(TRecentFiles::TList& aList, const TRecentFile* aItem) {
    auto& items = aList.FItems;
    const auto found =
        std::find_if(items.begin(), items.end(),
                     [&](const std::unique_ptr<TRecentFile>& item) { return item.get() == aItem; });
    if (found == items.end()) return false;
    std::rotate(items.begin(), found, found + 1);
    return true;
}

template <class Exists>
void RemoveIf(TRecentFiles::TList& aList, Exists aExists) {
    std::erase_if(aList.FItems,
                  [&](const std::unique_ptr<TRecentFile>& item) { return !aExists(item->fFileName); });
}

std::string WithoutTrailingSlash(std::string_view aPath) {
    // The size test keeps the root "/" from becoming empty.
    if (aPath.size() > 1 && aPath.back() == '/') aPath.remove_suffix(1);
    return std::string(aPath);
}

}  // namespace

TRecentFiles::TRecentFiles(int aMaxItems) : fMaxItems(aMaxItems) {}

void TRecentFiles::AddRecentFile(const std::string& aFileName) {
    // A negative limit becomes 0, since a direct conversion to size_t would make it huge and
    // switch trimming off. The limit holds for each list separately.
    const std::size_t max = fMaxItems > 0 ? static_cast<std::size_t>(fMaxItems) : 0;
    Insert(*fFiles, aFileName, max);
    Insert(*fFolders, RecentFolderOf(aFileName), max);
}

void TRecentFiles::Clear() {
    fFiles->Clear();
    fFolders->Clear();
}

void TRecentFiles::MoveToTop(const TRecentFile* aItem) {
    if (!MoveToTopOf(*fFiles, aItem)) MoveToTopOf(*fFolders, aItem);
}

void TRecentFiles::RemoveNonExistent() {
    // std::filesystem follows links; a dangling link counts as gone.
    RemoveIf(*fFiles, [](const std::string& aName) {
        // With an error code the query answers false instead of throwing, so an entry whose state
        // cannot be determined is dropped as well.
        std::error_code ec;
        return !aName.empty() && std::filesystem::exists(aName, ec);
    });
    RemoveIf(*fFolders, [](const std::string& aName) {
        std::error_code ec;
        // A folder's path that now leads to a plain file counts as gone.
        return !aName.empty() && std::filesystem::is_directory(aName, ec);
    });
}

void TRecentFiles::LoadFromFile(const std::filesystem::path& aFile) {
    Clear();
    try {
        xPersistence::TPersistUtils::Object_LoadFromFile(aFile, *this, xPersistence::DefaultInstanceOptions,
                                                         xPersistence::pibObject);
    } catch (const EPersistenceError&) {
        // A damaged or foreign file: what was read so far stays.
    } catch (const EConvertError&) {
    } catch (const std::filesystem::filesystem_error&) {
    }
}

// Only file system errors become false; other exceptions reach the caller.
bool TRecentFiles::SaveToFile(const std::filesystem::path& aFile) {
    try {
        xPersistence::TPersistUtils::Object_SaveToFile(*this, aFile, xPersistence::DefaultInstanceOptions,
                                                       xPersistence::DefaultSaveOptions,
                                                       xPersistence::pibObject);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

std::string RecentFolderOf(std::string_view aFileName) {
    const std::size_t slash = aFileName.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(aFileName.substr(0, slash + 1));
}

// With a limit of 2 and the list a, b (pinned), c, the rows are index 1, a separator, 0 and 2.
// Indices refer to aList as it is now, so the rows must be built again after it changes.
std::vector<TRecentRow> RecentRows(const TRecentFiles::TList& aList, std::size_t aMaxDisplay) {
    std::vector<TRecentRow> rows;
    std::size_t pinned = 0, unpinned = 0;
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList[i]->fSticky && pinned++ < aMaxDisplay) rows.push_back({i});
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (!aList[i]->fSticky) ++unpinned;
    // Both counts cover the whole list, not just the rows shown, and the separator is not counted
    // against aMaxDisplay.
    if (pinned > 0 && unpinned > 0) rows.push_back({});
    std::size_t shown = 0;
    for (std::size_t i = 0; i < aList.Count() && shown < aMaxDisplay; ++i)
        if (!aList[i]->fSticky) {
            rows.push_back({i});
            ++shown;
        }
    return rows;
}

TRecentCaption RecentFileCaption(std::string_view aFileName) {
    const std::size_t slash = aFileName.rfind('/');
    if (slash == std::string_view::npos) return {std::string(aFileName), std::string()};
    // "/a/b.pzwc" gives "b.pzwc" and "/a"; for "/b.pzwc" the folder part would be empty, so "/" is
    // given instead.
    return {std::string(aFileName.substr(slash + 1)),
            slash == 0 ? "/" : std::string(aFileName.substr(0, slash))};
}

TRecentCaption RecentFolderCaption(std::string_view aFolder) {
    const std::string path = WithoutTrailingSlash(aFolder);
    const std::size_t slash = path.rfind('/');
    // The root has no last name and would leave the first line empty, so it fills both lines, as
    // does a path without '/'. "/home/x/" gives "x" and "/home/x".
    if (path == "/" || slash == std::string::npos) return {path, path};
    return {path.substr(slash + 1), path};
}

}  // namespace pzw
