// The program: its start-up (design classes, settings, language texts, catalogues, project
// file service), the main window, and the run of the event loop.
#pragma once

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/main_parts.h"

namespace pzw {

class TCalcLibraries;
class TdmPZW;
class TdmPZWDB;
class TIniSettings;
class TPZWMainForm;
class TProjectFileIO;
class TQtProgramStarter;
class TUpdateTracking;

// Where the program's files lie; the program takes them from the platform's folders, tests
// from their own.
struct TProgramFolders {
    std::string Share;  // language texts, catalogues, machine-wide settings, documents
    std::string UserSettingsFile;
    std::string UserDataFolder;  // the recent-files list
    std::string CalcFolder;      // the calculation libraries
};
TProgramFolders ProgramFolders();

// The running program's services and its main window, in start-up order; torn down in the
// reverse order.
class TProgram {
  public:
    // aArguments: the command line (program name first); a project file named by the first
    // argument is opened. aParts: the windows of the layers above that the main window docks
    // (none in the first form; an overload, not a default argument, which clang 14 would not
    // instantiate in the caller).
    TProgram(const QStringList& aArguments, const TProgramFolders& aFolders);
    TProgram(const QStringList& aArguments, const TProgramFolders& aFolders, TMainWindowParts aParts);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    TPZWMainForm& MainWindow() { return *fMainWindow; }
    TdmPZW& Data() { return *fData; }
    const TCalcLibraries& CalcLibraries() const { return *fCalcLibraries; }
    // One message for each catalogue that is missing, unreadable or damaged (naming its file,
    // in the user's language); empty when every catalogue was read.
    const std::vector<std::string>& CatalogueMessages() const { return fCatalogueMessages; }
    // Shows the main window, then the catalogue messages over it (one box).
    void ShowMainWindow();

  private:
    // The update configuration and the start-up notice to the update program.
    void StartUpdateTracking();
    // Opens the steel-shear-head catalogue and loads the anchors into aCatalogues, and looks at
    // the lattice girder catalogue; each one that cannot be read adds its message.
    void OpenCatalogues(TdmPZWDB& aCatalogues, const std::string& aDataFolder);

    std::unique_ptr<TCalcLibraries> fCalcLibraries;
    std::unique_ptr<TQtProgramStarter> fProgramStarter;
    // The notices to the update program; they bracket the whole run.
    std::unique_ptr<TUpdateTracking> fUpdateTracking;
    std::unique_ptr<TIniSettings> fUserSettings;
    std::unique_ptr<TIniSettings> fMachineSettings;
    std::unique_ptr<TProjectFileIO> fFileIO;
    std::unique_ptr<TdmPZW> fData;
    std::unique_ptr<TPZWMainForm> fMainWindow;
    std::vector<std::string> fCatalogueMessages;
};

// Why no window can be shown here (empty when a display is available).
std::string MissingDisplayReason();

// The program's main: starts, shows the main window and runs until it closes. Without a
// display it says so in one line on stderr and answers 2. An error that keeps the program from
// starting is shown in a message box (answer 1); an error that reaches the event loop is shown
// and the program goes on, with the project as it stands.
int RunProgram(int aArgc, char** aArgv, TMainWindowParts aParts);

}  // namespace pzw
