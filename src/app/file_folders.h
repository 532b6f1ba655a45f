// Where the file dialogs start: per kind of file the folder of the file last chosen for it, kept
// in the user's settings so that the next run starts there too. Plain code without Qt; main
// thread only.
#pragma once

#include <string>

namespace pzw {

class ISettings;

enum class TFileKind { Project, ReportPdf, ReportRtf, CadDrawing, CadArchive };

class TFileFolders {
  public:
    // The store the folders are kept in between runs (null: this run only). The main window sets
    // its user settings while it exists.
    static void SetSettings(ISettings* aSettings);
    // The folder of the file last chosen for aKind while it still exists, else aFallback.
    static std::string StartFolder(TFileKind aKind, const std::string& aFallback = {});
    // aFile was chosen for aKind: its folder is the next start.
    static void Remember(TFileKind aKind, const std::string& aFile);
    // aFolder joined with aName (aName alone for an empty folder): the name a save dialog
    // proposes.
    static std::string InFolder(const std::string& aFolder, const std::string& aName);
    // Forgets the folders of this run (tests).
    static void Clear();
};

}  // namespace pzw
