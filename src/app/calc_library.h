// The two calculation libraries as the program binds them, and one run of an entry point.
//
// Both libraries are loaded once, by absolute path from the program's library folder
// (GetCalcDllFolder()), with dlopen; a missing file leaves its family unloaded and every run of
// that family then ends with code 1. A run gets everything it needs as bytes made on the main
// thread (the position, for the US library the seeded candidate list) and hands back the bytes
// the library wrote: the worker never touches a model object. Nothing here needs Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/pzw_calc_api.h"
#include "parameter/core/domain_enums.h"
#include "persist/storage_stream.h"

namespace pzw {

// Which entry point of the European library a run calls; US runs always call Calc and carry
// cftDefault.
enum class TCalcFunctionType : std::uint8_t { cftDefault, cftRho, cftTeilflaechenpressung };

// The library a run goes to: the European and Swiss codes, or the ACI and CSA codes.
enum class TCalcFamily : std::uint8_t { EU, US };

// Completion code of a run whose library is not loaded (the library's own codes are 0, -1 and
// the calculator's error codes, see calc/pzw_calc_api.h).
inline constexpr std::int32_t kCalcLibraryNotLoaded = 1;

// Why a run brought no results back. None: the entry point answered 0 and its bytes are there.
enum class TCalcFailure : std::uint8_t {
    None,
    LibraryNotLoaded,   // code 1: no library file, or the file could not be loaded
    EntryPointMissing,  // code 0: the library does not export the entry point; nothing was called
    NoCalculator,       // code -1: no calculator for the design code
    LibraryError,       // -100 .. -105 or another code of the calculator
    WorkerException,    // the worker failed before the library answered (code -105)
    ResultUnreadable    // the bytes the library wrote could not be read (found at take-over)
};

// One run, made on the main thread before the worker starts.
struct TCalcRequest {
    TCalcFamily Family = TCalcFamily::EU;
    TCalcFunctionType Function = TCalcFunctionType::cftDefault;
    // The position as SaveToBytes made it at the moment the run was asked for.
    TBytes Position;
    // US runs: the candidate list (one result per catalogue product) in its stream form.
    TBytes SeededList;
};

// What a run answered; made in the worker and read on the main thread only after completion.
struct TCalcOutcome {
    TCalcFamily Family = TCalcFamily::EU;
    TCalcFunctionType Function = TCalcFunctionType::cftDefault;
    std::int32_t Code = 0;
    TCalcFailure Failure = TCalcFailure::None;
    // The library's result list in its stream form; empty unless Failure is None.
    TBytes ResultBytes;
    // For the message: the library file looked for, the entry point, and the loader's or the
    // failure's own text.
    std::string LibraryFile;
    std::string EntryPoint;
    std::string Detail;

    bool HasResults() const { return Failure == TCalcFailure::None; }
};

class TCalcLibraries {
  public:
    static constexpr const char* kEuropeanLibrary = "libPZWCalc.so";
    static constexpr const char* kUSLibrary = "libPZWCalcUS.so";

    TCalcLibraries() = default;
    // Releases the libraries (Free).
    ~TCalcLibraries();
    TCalcLibraries(const TCalcLibraries&) = delete;
    TCalcLibraries& operator=(const TCalcLibraries&) = delete;

    // Loads both libraries from aFolder (an absolute folder; GetCalcDllFolder() in the
    // program) and answers whether both are loaded. A library file that is missing or cannot be
    // loaded stays unloaded; the reason is kept for the message of a later run. Libraries
    // loaded before are released first. Main thread, while no run is under way.
    bool Load(const std::string& aFolder);
    // Releases every loaded library. Main thread, while no run is under way.
    void Free();

    bool IsLoaded(TCalcFamily aFamily) const;
    const std::string& Folder() const { return fFolder; }
    // The absolute path of the family's library file in the folder.
    std::string LibraryFile(TCalcFamily aFamily) const;
    // Why the family's library is not loaded (empty when it is).
    const std::string& LoadError(TCalcFamily aFamily) const;

    // The entry point of a run; null when the library is not loaded or does not export it.
    PzwCalcEntryFn Entry(TCalcFamily aFamily, TCalcFunctionType aFunction) const;
    static const char* EntryName(TCalcFamily aFamily, TCalcFunctionType aFunction);
    static const char* FileName(TCalcFamily aFamily);

  private:
    struct TModule {
        void* Handle = nullptr;
        std::string Error;
    };
    const TModule& Module(TCalcFamily aFamily) const;

    std::string fFolder;
    TModule fEU;
    TModule fUS;
};

// One run in the worker: looks the entry point up, calls it with the request's bytes and
// collects what it writes. Never throws: a failure of any kind comes back as an outcome with a
// failure kind (a worker exception as TCalcFailure::WorkerException with code -105).
TCalcOutcome RunCalculation(const TCalcLibraries& aLibraries, const TCalcRequest& aRequest) noexcept;

// The message shown for a run that brought no results back: what failed, the library file and
// the folder searched, and the code. Texts of the language service (main thread).
std::string CalcFailureMessage(const TCalcOutcome& aOutcome);
// The name of a rail arrangement, as the result page and the messages give it.
std::string LeistenanordnungName(TLeistenanordnung aLeistenanordnung);

}  // namespace pzw
