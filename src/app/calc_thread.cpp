#include "app/calc_thread.h"

#include <stdexcept>
#include <utility>

namespace pzw {

TCalcThread::TCalcThread(const TCalcLibraries& aLibraries, TCalcRequest aRequest, QObject* aParent)
    : QThread(aParent), fLibraries(aLibraries), fRequest(std::move(aRequest)) {
    fOutcome.Family = fRequest.Family;
    fOutcome.Function = fRequest.Function;
}

TCalcThread::~TCalcThread() {
    wait();
}

void TCalcThread::run() {
    // RunCalculation never throws; whatever happens, the completion is posted.
    fOutcome = RunCalculation(fLibraries, fRequest);
    // The request's bytes are not needed any more.
    fRequest.Position = TBytes();
    fRequest.SeededList = TBytes();
    emit runEnded();
}

TQtCalcRunner::TQtCalcRunner(const TCalcLibraries& aLibraries, QObject* aParent)
    : QObject(aParent), fLibraries(aLibraries) {}

TQtCalcRunner::~TQtCalcRunner() {
    if (fThread) {
        fThread->disconnect(this);
        fThread->wait();
    }
}

void TQtCalcRunner::Start(TCalcRequest aRequest, TCalcDone aDone) {
    if (fThread) throw std::logic_error("TQtCalcRunner: a calculation is already running");
    fDone = std::move(aDone);
    fThread = std::make_unique<TCalcThread>(fLibraries, std::move(aRequest));
    // Queued: the completion is handled by this object's thread (the main thread), from its
    // event loop, after the worker has posted it.
    connect(fThread.get(), &TCalcThread::runEnded, this, &TQtCalcRunner::Finish, Qt::QueuedConnection);
    fThread->start();
}

void TQtCalcRunner::Finish() {
    if (!fThread) return;
    // The worker has posted its completion and only returns from run() now.
    fThread->wait();
    TCalcOutcome outcome = fThread->TakeOutcome();
    fThread.reset();
    TCalcDone done = std::move(fDone);
    fDone = nullptr;
    // The handler may start the next run at once (a follow-up run).
    if (done) done(std::move(outcome));
    emit calculationFinished();
}

}  // namespace pzw
