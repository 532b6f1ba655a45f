// The splash window shown before the main window: a picture that fades in, stays a second and
// fades out, then closes. The fade is plain steps (TSplashFade) the window's one timer drives.
#pragma once

#include <QDialog>
#include <QTimer>

namespace pzw {

// The opacity steps: in by 10 per tick of 50 ms (a value above 244 becomes 255), then one tick
// of 1000 ms, then out by 10 per tick of 50 ms (a value of 10 or less becomes 0); done at 0.
class TSplashFade {
  public:
    enum class TPhase { FadeIn, Hold, FadeOut, Done };
    static constexpr int kFadeInterval = 50;
    static constexpr int kHoldInterval = 1000;

    int Alpha() const { return fAlpha; }
    TPhase Phase() const { return fPhase; }
    // The interval until the next tick in ms; 0 when done.
    int Interval() const;
    // One tick of the current phase.
    void Tick();

  private:
    int fAlpha = 0;
    TPhase fPhase = TPhase::FadeIn;
};

class TfrmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* aParent = nullptr);
    const TSplashFade& Fade() const { return fFade; }

  protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

  private:
    void Step();
    TSplashFade fFade;
    QTimer fTimer;
};

}  // namespace pzw
