// A small window with a status text and a progress bar, shown while the program works (the
// calculation run, the reports). While it is shown its bar is mirrored on the program's entry in
// the desktop's task bar or dock, where the desktop offers that (the launcher-entry signal on the
// session bus).
#pragma once

#include "app/form_base.h"

class QLabel;
class QProgressBar;

namespace pzw {

// The task-bar mirror of a progress bar: on while a progress window is shown.
class TTaskbarProgress {
  public:
    void SetOn(bool aOn);
    bool On() const { return fOn; }
    // The fraction shown (0..1); none in marquee mode.
    void SetProgress(double aFraction);

  private:
    void Send() const;
    bool fOn = false;
    double fFraction = 0;
};

class TfrmCommonProgress : public TfrmCustom {
    Q_OBJECT
  public:
    explicit TfrmCommonProgress(QWidget* aParent = nullptr);
    ~TfrmCommonProgress() override;

    QString LabelCaption() const;
    void SetLabelCaption(const QString& aText);
    double ProgressMin() const;
    void SetProgressMin(double aValue);
    double ProgressMax() const;
    void SetProgressMax(double aValue);
    double ProgressCurrent() const;
    void SetProgressCurrent(double aValue);
    // A running bar without a position (true) or the determinate bar at the current position.
    void SetProgressMarquee(bool aValue);
    bool ProgressMarquee() const { return fMarquee; }

    // Shows the window centred over aOver (not modal) and paints it at once.
    void ShowOver(QWidget* aOver);
    // Once the window has gone: the keyboard back with aWindow, on aFocus when it still shows,
    // unless the user has gone to another program meanwhile (the road by keys goes on).
    void GiveKeyboardBack(QWidget* aWindow, QWidget* aFocus = nullptr) const;

    const TTaskbarProgress& Taskbar() const { return fTaskbar; }
    QProgressBar* Bar() const { return fBar; }

  protected:
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

  private:
    void Apply();
    QLabel* fStatus;
    QProgressBar* fBar;
    double fMin = 0;
    double fMax = 100;
    double fCurrent = 0;
    bool fMarquee = false;
    TTaskbarProgress fTaskbar;
};

}  // namespace pzw
