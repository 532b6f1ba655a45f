// A window that keeps the picture it shows while a report is made in its place.
#pragma once

#include <QPointer>
#include <QWidget>

namespace pzw {

// The window keeps the picture it shows while it lives: aWindow's own widgets take no paint
// events meanwhile (its child windows still do), and it is drawn once when it ends.
class TKeepPicture {
  public:
    explicit TKeepPicture(QWidget* aWindow)
        : fWindow(aWindow && aWindow->updatesEnabled() ? aWindow : nullptr) {
        if (fWindow) fWindow->setUpdatesEnabled(false);
    }
    ~TKeepPicture() {
        if (fWindow) fWindow->setUpdatesEnabled(true);
    }
    TKeepPicture(const TKeepPicture&) = delete;
    TKeepPicture& operator=(const TKeepPicture&) = delete;

  private:
    QPointer<QWidget> fWindow;
};

}  // namespace pzw
