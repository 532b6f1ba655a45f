// Main of every test program of the Qt layers: GoogleTest inside a QApplication.
//
// Widgets need an application object, and widget tests run without a screen: the platform is
// "offscreen" unless the environment names one (the programs that need a real X server are run
// through scripts/with-display.sh, which sets PZW_TEST_NEEDS_DISPLAY).
#include <gtest/gtest.h>
#include <QApplication>
#include <QSurfaceFormat>
#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("PZW_TEST_NEEDS_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    // The CAD views draw with the fixed-function pipeline and display lists: a compatibility
    // profile with depth and stencil, set before the application object exists.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
