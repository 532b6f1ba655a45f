// The C interface of our print library (libPZWPrint.so). The program loads it with dlopen from
// its library folder and looks the entry points up by name; no C++ type and no exception crosses
// this border.
//
// A report is handed over as data: the static data (page header and footer) before each body,
// the bodies in report order, then the options; GetReport lays the pages out and writes the
// report archive (report/report_archive.h) through the caller's writer. The lists arrive as
// universal-list streams; the library reads them during the call and keeps no reference to the
// caller's bytes. The library keeps the report under construction between calls (one report at
// a time, main thread only); GetReport and DiscardReport end it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PZW_PRINT_BUILDING_LIBRARY)
#define PZW_PRINT_EXPORT __attribute__((visibility("default")))
#else
#define PZW_PRINT_EXPORT
#endif

enum {
    PZW_PRINT_OK = 0,
    PZW_PRINT_BAD_ARGUMENT = -100,     // a null pointer where data is required
    PZW_PRINT_BAD_STREAM = -101,       // the bytes are no universal-list stream
    PZW_PRINT_NO_REPORT = -102,        // GetReport without any body
    PZW_PRINT_WRITE_FAILED = -103,     // the caller's writer answered a failure
    PZW_PRINT_NO_GUI = -104,           // no Qt GUI application in the process: no fonts to lay out with
    PZW_PRINT_INTERNAL_ERROR = -105,   // an unexpected failure inside the library
    PZW_PRINT_UNKNOWN_PICTURE = -106,  // GetPictureDimensions: no such picture in the templates
    PZW_PRINT_CANCELLED = -107,        // GetReportStepwise: the caller's step answered stop
};

// A memory stream of the caller: its bytes and its position (the library reads the whole list
// from the start whatever the position).
typedef struct PzwPrintStream {
    const unsigned char* data;
    size_t size;
    size_t position;
} PzwPrintStream;

// The caller's writer: appends size bytes to the caller's (cleared) stream; 0 on success.
typedef int32_t (*PzwPrintWriteFn)(void* context, const void* data, size_t size);

typedef int32_t (*PzwPrintStreamFn)(const PzwPrintStream* stream);
typedef int32_t (*PzwPrintGetReportFn)(PzwPrintWriteFn write, void* context);
typedef int32_t (*PzwPrintPictureFn)(const char* module, const char* picture, int32_t* height,
                                     int32_t* width);
typedef int32_t (*PzwPrintConstFileFn)(const char* module, const char* path);
typedef int32_t (*PzwPrintModuleListFn)(PzwPrintWriteFn write, void* context);
typedef void (*PzwPrintDiscardFn)(void);
// The caller's step, asked between the steps of the layout (each part of a body laid out, each
// page framed, before the archive is written) with the steps done and the steps known so far: 0
// goes on, anything else stops the report.
typedef int32_t (*PzwPrintStepFn)(void* context, int32_t done, int32_t total);
typedef int32_t (*PzwPrintGetReportStepwiseFn)(PzwPrintWriteFn write, void* context, PzwPrintStepFn step,
                                               void* stepContext);

// Strings are UTF-8.
PZW_PRINT_EXPORT int32_t AssignStaticValues(const PzwPrintStream* stream);
PZW_PRINT_EXPORT int32_t CreatePipelines(const PzwPrintStream* stream);
PZW_PRINT_EXPORT int32_t SetOptions(const PzwPrintStream* stream);
PZW_PRINT_EXPORT int32_t GetReport(PzwPrintWriteFn write, void* context);
// GetReport that asks the caller's step between its steps (the caller takes its window's events
// there); when the step answers stop, the report is forgotten, nothing is written and the answer
// is PZW_PRINT_CANCELLED. A null step never stops. The finished archive is written from a thread
// of the library while the caller's thread goes on asking its step every 20 ms; a stop answered
// then comes back as PZW_PRINT_CANCELLED after the write, whose bytes the caller drops.
PZW_PRINT_EXPORT int32_t GetReportStepwise(PzwPrintWriteFn write, void* context, PzwPrintStepFn step,
                                           void* stepContext);
// The template's size of a picture component, in pixels at 96 dpi.
PZW_PRINT_EXPORT int32_t GetPictureDimensions(const char* module, const char* picture, int32_t* height,
                                              int32_t* width);
// Writes the template description of a module to a text file (a developer's aid).
PZW_PRINT_EXPORT int32_t CreateConstFile(const char* module, const char* path);
// The template modules, one per line.
PZW_PRINT_EXPORT int32_t GetModuleList(PzwPrintWriteFn write, void* context);
// Forgets a report under construction (the controller calls it when it is freed).
PZW_PRINT_EXPORT void DiscardReport(void);

#ifdef __cplusplus
}
#endif
