#include "cad/cad_synchro.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace pzw {

namespace {

constexpr unsigned kFirstRegisteredMessage = 0xC000;

struct TMessageRegistry {
    std::mutex Section;
    std::map<std::string, unsigned, std::less<>> Numbers;
};

TMessageRegistry& Registry() {
    static TMessageRegistry registry;
    return registry;
}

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

unsigned RegisterWindowMessage(std::string_view aName) {
    TMessageRegistry& r = Registry();
    const std::lock_guard<std::mutex> guard(r.Section);
    const auto it = r.Numbers.find(aName);
    if (it != r.Numbers.end()) return it->second;
    const auto number = kFirstRegisteredMessage + static_cast<unsigned>(r.Numbers.size());
    r.Numbers.emplace(std::string(aName), number);
    return number;
}

unsigned CadWindowMessage(std::string_view aName) {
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
