// OpenGL views are made only where an OpenGL context can be had: on the "offscreen" and
// "minimal" platforms, and where the driver gives no context, a view widget would crash or stay
// black, so a placeholder takes its place.
#pragma once

#include <QWidget>
#include <functional>

namespace pzw {

// Whether an OpenGL context can be created and made current on this platform (asked once).
bool CanCreateGlContext();

// The view made by aMakeView when CanCreateGlContext(), else a placeholder panel; both with
// aParent as parent and the object name aName.
QWidget* CreateGlView(const std::function<QWidget*(QWidget*)>& aMakeView, QWidget* aParent,
                      const QString& aName);

// The OpenGL view the main window shows until the graphics window exists: a white surface.
QWidget* MakeBlankGlView(QWidget* aParent);

// True for a widget made as the placeholder of CreateGlView.
bool IsGlPlaceholder(const QWidget* aWidget);

}  // namespace pzw
