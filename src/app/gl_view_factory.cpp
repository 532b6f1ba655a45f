#include "app/gl_view_factory.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

namespace pzw {

namespace {

class TBlankGlView : public QOpenGLWidget, protected QOpenGLFunctions {
  public:
    using QOpenGLWidget::QOpenGLWidget;

  protected:
    // Resolving the functions needs a current context, which Qt provides here; the calls in
    // paintGL depend on it.
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

constexpr const char* kPlaceholderProperty = "pzwGlPlaceholder";

bool ProbeGlContext() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, because the two must be compatible for
    // makeCurrent.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    // Locals are destroyed in reverse order, the surface before the context, so the context lets
    // go of it first.
    context.doneCurrent();
    return true;
}

}  // namespace

bool CanCreateGlContext() {
    // The first call fixes the answer, so it must not come before the application object exists.
    static const bool canCreate = ProbeGlContext();
    return canCreate;
}

QWidget* CreateGlView(const std::function<QWidget*(QWidget*)>& aMakeView, QWidget* aParent,
                      const QString& aName) {
    QWidget* view = nullptr;
    if (CanCreateGlContext()) {
        // The function passed in must return a widget, as the name is set on it without a null
        // test.
        view = aMakeView(aParent);
    } else {
        view = new QWidget(aParent);
        view->setProperty(kPlaceholderProperty, true);
        // A plain child widget does not paint its own background by default; without this the
        // white set below would not show.
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, Qt::white);
        view->setPalette(palette);
    }
    view->setObjectName(aName);
    return view;
}

QWidget* MakeBlankGlView(QWidget* aParent) {
    return new TBlankGlView(aParent);
}

bool IsGlPlaceholder(const QWidget* aWidget) {
    return aWidget && aWidget->property(kPlaceholderProperty).toBool();
}

}  // namespace pzw
