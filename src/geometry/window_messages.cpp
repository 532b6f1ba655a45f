/*
 * Hands out numbers for message names from one mutex-guarded map that is created on first use.
 */
#include "geometry/window_messages.h"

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

}  // namespace

unsigned RegisterWindowMessage(std::string_view aName) {
    TMessageRegistry& r = Registry();
    const std::lock_guard<std::mutex> guard(r.Section);
    const auto it = r.Numbers.find(aName);
    if (it != r.Numbers.end()) return it->second;
    // The size before insertion is the next offset: the first name gets 0xC000, the third 0xC002.
    // Erasing entries would break this.
    const auto number = kFirstRegisteredMessage + static_cast<unsigned>(r.Numbers.size());
    r.Numbers.emplace(std::string(aName), number);
    return number;
}

}  // namespace pzw
