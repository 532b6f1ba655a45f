// The C interface of the two calculation libraries (PZWCalc for the European and Swiss codes,
// PZWCalcUS for the North American codes). The program loads a library with dlopen and looks the
// entry points up by name; no C++ type crosses this border and no exception leaves it.
//
// Every entry point takes the position in its binary form (the bytes of the position's
// SaveToBytes), writes one result list in its binary form (the list's SaveToStream) through the
// caller's writer, and returns a result code. The caller collects the written bytes and reads the
// list back from their start. The library keeps no state between calls. Its entry points may be
// called from several threads at once: a library runs its calls one after the other (the display
// units and catalogues a call sets up are the library's own), so a second caller waits.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PZW_CALC_BUILDING_LIBRARY)
#define PZW_CALC_EXPORT __attribute__((visibility("default")))
#else
#define PZW_CALC_EXPORT
#endif

// Result codes. 0 and -1 are the codes the calculators themselves answer; the others are the
// library's own failures, in which case nothing usable was written (the caller keeps its results).
enum {
    PZW_CALC_OK = 0,                  // result list written
    PZW_CALC_NO_CALCULATOR = -1,      // no calculator for the position's design code; nothing written
    PZW_CALC_BAD_ARGUMENT = -100,     // a null pointer or size where data is required
    PZW_CALC_BAD_POSITION = -101,     // the position bytes could not be read (damaged or newer)
    PZW_CALC_BAD_RESULTS = -102,      // the incoming result list could not be read (US library)
    PZW_CALC_NO_CATALOGUE = -103,     // the anchor or steel-profile catalogue could not be opened
    PZW_CALC_WRITE_FAILED = -104,     // the caller's writer answered a failure
    PZW_CALC_INTERNAL_ERROR = -105,   // an unexpected failure inside the calculation
    PZW_CALC_BAD_ARRANGEMENT = -106,  // the position's rail arrangement is not one its design code
                                      // lays out (the orthogonal one under a European code); nothing
                                      // written
};

// The caller's writer: appends size bytes to the caller's result stream. Answers 0 on success,
// anything else stops the calculation with PZW_CALC_WRITE_FAILED. The library may call it several
// times for one list; the bytes of all calls, in order, form the list.
typedef int32_t (*PzwCalcWriteFn)(void* context, const void* data, size_t size);

// The position and, for the US library, the incoming result list.
typedef struct PzwCalcInput {
    const unsigned char* position;  // position bytes
    size_t position_size;
    const unsigned char* results;  // US library: the result list with one candidate per US anchor
    size_t results_size;           // (ignored by the European library; may be null / 0)
    int32_t extended_anchors;      // European library: non-zero loads the full anchor catalogue
} PzwCalcInput;

// European library: the ordinary design (Calc), the search for the reinforcement ratio at which a
// stud-rail design becomes possible (CalcRho), and the search for the flat-plate width under a
// steel shear head (CalcTFP). US library: Calc only.
typedef int32_t (*PzwCalcEntryFn)(const PzwCalcInput* input, PzwCalcWriteFn write, void* context);

PZW_CALC_EXPORT int32_t Calc(const PzwCalcInput* input, PzwCalcWriteFn write, void* context);
PZW_CALC_EXPORT int32_t CalcRho(const PzwCalcInput* input, PzwCalcWriteFn write, void* context);
PZW_CALC_EXPORT int32_t CalcTFP(const PzwCalcInput* input, PzwCalcWriteFn write, void* context);

#ifdef __cplusplus
}
#endif
