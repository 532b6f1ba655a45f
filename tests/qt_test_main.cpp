// Main of every test program of the Qt layers: GoogleTest inside a QApplication.
//
// Widgets need an application object, and widget tests run without a screen: the platform is
// "offscreen" unless the environment names one (the programs that need a real X server are run
// through scripts/with-display.sh, which sets PZW_TEST_NEEDS_DISPLAY).
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

#include "app/gl_surface_format.h"

int main(int argc, char** argv) {
    if (std::getenv("PZW_TEST_NEEDS_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    // The surface of the program's OpenGL views, before the application object exists.
    pzw::SetDefaultGlSurfaceFormat();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
