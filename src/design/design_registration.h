// The one registration call of the design layer: fills the class tables of the model
// (parameter/code_classes.h) with the per-code classes of this layer, so that a support made
// afterwards owns the influence area (and, once they exist, the perimeter builders) of its code.
// The program, each calculation library and each test main that uses this layer call it once at
// start-up, before any support is made; calling it again changes nothing. Referencing the classes
// from here also keeps their object files, and with them their persistence descriptions, in
// every program linked against the static library.
#pragma once

namespace pzw {

void RegisterDesignClasses();

}  // namespace pzw
