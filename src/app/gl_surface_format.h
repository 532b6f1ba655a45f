// The OpenGL surface every window of the program asks for: the drawings use the fixed-function
// pipeline and display lists, so a compatibility profile with depth and stencil. Set before the
// application object exists (the program's main and the Qt test main).
#pragma once

#include <QSurfaceFormat>

namespace pzw {

inline void SetDefaultGlSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace pzw
