/*
 * Registers the CAD window messages on first demand and keeps one atomic flag for the whole
 * process as the stop-drawing signal.
 */
#include "cad/cad_synchro.h"

#include <atomic>

namespace pzw {

namespace {

std::atomic<bool>& StopDrawingEvent() {
    static std::atomic<bool> event{false};
    return event;
}

// The library's own names first, in their order, then the stop-drawing message.
bool RegisterCadMessages() {
    for (std::string_view name : kCadWindowMessageNames) RegisterWindowMessage(name);
    RegisterWindowMessage(kStopDrawingMessageName);
    return true;
}

}  // namespace

unsigned CadWindowMessage(std::string_view aName) {
    // The static's initialiser runs once even when several threads call, so the fixed registration
    // order is complete before a number is returned.
    static const bool registered = RegisterCadMessages();
    (void)registered;
    return RegisterWindowMessage(aName);
}

bool StopDrawingSignalled() {
    return StopDrawingEvent().load();
}

void SignalStopDrawing() {
    StopDrawingEvent().store(true);
}

void ResetStopDrawing() {
    StopDrawingEvent().store(false);
}

}  // namespace pzw
