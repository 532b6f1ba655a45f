// The program's main window with the program's own parts (pages, graphics window, print
// preview), shown on the screen as a user sees it.
#pragma once

#include <QTest>
#include <filesystem>

#include "app_fixture.h"
#include "graphics/graphic_window.h"
#include "program/program_parts.h"

namespace pzw::test {

class TProgramWindowTest : public TMainWindowTest {
  protected:
    // The window at 1280 x 860, shown and exposed.
    TPZWMainForm& ShowWindow() {
        fParts = pzw::ProgramParts();
        TPZWMainForm& window = MakeWindow();
        window.resize(1280, 860);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    // The shown window with the project in aFile opened by its Open command.
    TPZWMainForm& ShowWindowWith(const std::filesystem::path& aFile) {
        TPZWMainForm& window = ShowWindow();
        fPrompts->OpenNames.push_back(aFile.string());
        window.OpenProject();
        ProcessEvents();
        return window;
    }

    static TfrmPZWGraphic& Graphic(TPZWMainForm& aWindow) {
        return dynamic_cast<TfrmPZWGraphic&>(aWindow.Graphic());
    }
};

}  // namespace pzw::test
