// Process-wide names the CAD view offers to its hosts: the registered window messages of the
// CAD library and the stop-drawing signal. Hosts may look the messages up by name; the program
// itself sends only "VX_ABORTFANG". A view that receives the stop-drawing message sets the
// "VX Stop Drawing" signal, which nothing in the program waits on or clears.
#pragma once

#include <array>
#include <string_view>

#include "geometry/window_messages.h"

namespace pzw {

inline constexpr std::array<std::string_view, 18> kCadWindowMessageNames{"VX_STEP",
                                                                         "VX_ABORTFANG",
                                                                         "VX_NUROSAVE",
                                                                         "VX_NEWDOCUMENT",
                                                                         "VX_ABORTALL",
                                                                         "VX_LAYERAKT",
                                                                         "VX_ENABLEFANG",
                                                                         "VX_EBENE",
                                                                         "VX_DRAWBUTTONUP",
                                                                         "VX_CADVIEWPOPUP",
                                                                         "VX_DRAW",
                                                                         "VX_CONSTRUCTIONSSELECTED",
                                                                         "VX_CONSTRUCTIONSSELECTED2",
                                                                         "VX_MOUSEMOVE",
                                                                         "VX_REFRESHLINKS",
                                                                         "VX_LINKEDLISTINDEXREQUEST",
                                                                         "VX_ISLINKEDREQUEST",
                                                                         "VX_Help"};
inline constexpr std::string_view kStopDrawingMessageName = "Vexil Stop Drawing Window Message";
inline constexpr std::string_view kStopDrawingEventName = "VX Stop Drawing";

// The "VX Stop Drawing" signal: manual reset, not set at start-up.
bool StopDrawingSignalled();
void SignalStopDrawing();
void ResetStopDrawing();

// The CAD library's messages, registered in their order at start-up (when first asked for).
unsigned CadWindowMessage(std::string_view aName);

}  // namespace pzw
