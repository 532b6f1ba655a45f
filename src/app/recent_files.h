// The list of the project files opened or saved last and of the folders they lie in, kept per
// user in one file (the older JSON persistence: marker DC 7F 41 02 and a zlib stream of compact
// JSON) that survives program runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_lists.h"
#include "persist/persist_rtti.h"

namespace pzw {

// One entry: the full path of a project file, or of a folder with a trailing '/'.
class TRecentFile : public TObject {
    PZW_PERSIST_CLASS(TRecentFile)
  public:
    TRecentFile() = default;
    explicit TRecentFile(std::string aFileName) : fFileName(std::move(aFileName)) {}

    const std::string& FileName() const { return fFileName; }
    bool Sticky() const { return fSticky; }
    void SetSticky(bool aValue) { fSticky = aValue; }

    std::string fFileName;
    // Pinned: stands above the others and is never trimmed.
    bool fSticky = false;
};

class TRecentFiles : public TObject {
    PZW_PERSIST_CLASS(TRecentFiles)
  public:
    using TList = TObjectList<TRecentFile>;

    explicit TRecentFiles(int aMaxItems = 13);

    // Adds the file to the files and its folder (the path up to and including the last '/')
    // to the folders. A name already listed (ASCII case ignored) moves to the top and keeps
    // its stored spelling and pin; otherwise unpinned entries are dropped from the end while
    // the list holds MaxItems or more, and the new entry goes to the top unpinned.
    void AddRecentFile(const std::string& aFileName);
    void Clear();
    // Moves the entry to the top of whichever list holds it.
    void MoveToTop(const TRecentFile* aItem);
    // Drops every file and folder entry that no longer exists (links followed), pinned or not.
    void RemoveNonExistent();
    // Clears the lists, then reads the file. A missing or damaged file leaves what could be
    // read (possibly nothing); nothing is reported.
    void LoadFromFile(const std::filesystem::path& aFile);
    // Writes the whole list through a temporary file renamed over aFile, making the folder
    // when missing; false when that failed (the list stays in memory).
    bool SaveToFile(const std::filesystem::path& aFile);

    int MaxItems() const { return fMaxItems; }
    TList& Files() { return *fFiles; }
    TList& Folders() { return *fFolders; }
    const TList& Files() const { return *fFiles; }
    const TList& Folders() const { return *fFolders; }

    std::int32_t fMaxItems;
    std::unique_ptr<TList> fFiles = std::make_unique<TList>();
    std::unique_ptr<TList> fFolders = std::make_unique<TList>();
};

// The folder part of a file name: up to and including the last '/'; empty without one.
std::string RecentFolderOf(std::string_view aFileName);

// The rows a panel shows for one list: the pinned entries in list order (at most aMaxDisplay),
// a separator when the list holds pinned and unpinned entries, then the unpinned ones (at most
// aMaxDisplay). An entry row names its index in the list; a separator row has none.
struct TRecentRow {
    static constexpr std::size_t Separator = static_cast<std::size_t>(-1);
    std::size_t Index = Separator;
    bool IsSeparator() const { return Index == Separator; }
};
std::vector<TRecentRow> RecentRows(const TRecentFiles::TList& aList, std::size_t aMaxDisplay);

// The two caption lines of an entry. A file: its name, then its folder without the trailing
// '/'. A folder (given with its trailing '/'): its last name, then the whole path without the
// trailing '/'.
struct TRecentCaption {
    std::string Line1;
    std::string Line2;
};
TRecentCaption RecentFileCaption(std::string_view aFileName);
TRecentCaption RecentFolderCaption(std::string_view aFolder);

}  // namespace pzw
