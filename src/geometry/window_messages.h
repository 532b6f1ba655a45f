// Registered window messages: process-wide numbers for message names, which any layer may ask
// for (the CAD view's messages, the matrix solver's). Hosts look the messages up by name.
#pragma once

#include <string_view>

namespace pzw {

// The number of a named message, the same for every caller of the process: names are numbered
// in the order they are first asked for, from 0xC000 up (the range of registered messages).
unsigned RegisterWindowMessage(std::string_view aName);

}  // namespace pzw
