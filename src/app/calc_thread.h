// The calculation worker: one QThread per run, which calls the library (RunCalculation) and
// posts its completion to the main thread as a queued event. The runner hands the outcome to
// the controller's completion there, after the thread has ended, and frees the thread.
#pragma once

#include <QObject>
#include <QThread>
#include <memory>

#include "app/calc_controller.h"
#include "app/calc_library.h"

namespace pzw {

// One run in its own thread. The request is made on the main thread before Start; the outcome
// is read only after the thread has finished.
class TCalcThread : public QThread {
    Q_OBJECT
  public:
    TCalcThread(const TCalcLibraries& aLibraries, TCalcRequest aRequest, QObject* aParent = nullptr);
    ~TCalcThread() override;

    const TCalcOutcome& Outcome() const { return fOutcome; }
    TCalcOutcome TakeOutcome() { return std::move(fOutcome); }

  signals:
    // Emitted in the worker when the run ended, whatever its end; connect it queued.
    void runEnded();

  protected:
    void run() override;

  private:
    const TCalcLibraries& fLibraries;
    TCalcRequest fRequest;
    TCalcOutcome fOutcome;
};

// The program's runner: one worker at a time, completion delivered on the thread that owns the
// runner (the main thread).
class TQtCalcRunner : public QObject, public ICalcRunner {
    Q_OBJECT
  public:
    explicit TQtCalcRunner(const TCalcLibraries& aLibraries, QObject* aParent = nullptr);
    // Waits for a worker still running; its completion is not delivered.
    ~TQtCalcRunner() override;

    // Refuses (std::logic_error) while a worker runs.
    void Start(TCalcRequest aRequest, TCalcDone aDone) override;
    bool IsRunning() const { return fThread != nullptr; }

  signals:
    // After a completion was handed on (the controller's handler has run).
    void calculationFinished();

  private:
    void Finish();

    const TCalcLibraries& fLibraries;
    std::unique_ptr<TCalcThread> fThread;
    TCalcDone fDone;
};

}  // namespace pzw
