/*
 * Binds two shared libraries at run time and turns one call into either one into a plain outcome
 * record, then words that outcome for the user. Load fills one handle or one error text per
 * family, and these two slots plus the folder are the only state later lookups use. RunCalculation
 * picks the library and entry point from the request, passes the input as raw bytes and gathers
 * the answer through a callback. CalcFailureMessage needs just the outcome, so it works without
 * the libraries. Load has to come before a run, otherwise the run ends as LibraryNotLoaded.
 */
#include "app/calc_library.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "app/plausibility_format.h"
#include "platform/folders.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// The caller's stream of an entry point: the bytes the library writes, in order.
struct TCollector {
    TBytes Bytes;
    // The library calls this through a C function pointer, so no exception may leave it: running
    // out of memory becomes the return value 1. Each call appends, so 10 bytes followed by 5 give
    // one stream of 15.
    static std::int32_t Write(void* aContext, const void* aData, std::size_t aSize) noexcept {
        try {
            auto* self = static_cast<TCollector*>(aContext);
            const auto* p = static_cast<const std::uint8_t*>(aData);
            // A null pointer is accepted only with size 0, where the insert below adds nothing.
            if (aSize > 0 && !p) return 1;
            self->Bytes.insert(self->Bytes.end(), p, p + aSize);
            return 0;
        } catch (const std::bad_alloc&) {
            return 1;
        }
    }
};

}  // namespace

TCalcLibraries::~TCalcLibraries() {
    Free();
}

bool TCalcLibraries::Load(const std::string& aFolder) {
    Free();
    fFolder = IncludeTrailingPathDelimiter(aFolder);
    // A failure in one family moves on to the next instead of returning, so one missing file
    // doesn't block the other library and each slot gets its own reason.
    for (const TCalcFamily family : {TCalcFamily::EU, TCalcFamily::US}) {
        TModule& m = family == TCalcFamily::EU ? fEU : fUS;
        const std::string file = LibraryFile(family);
        std::error_code ec;
        // dlopen searches the loader's own paths for a name without a slash; insisting on an
        // absolute path ties the load to the given folder.
        if (!std::filesystem::path(file).is_absolute()) {
            m.Error = "not an absolute path";
            continue;
        }
        // With the error code argument a failed file query yields false instead of throwing, so a
        // path that can't be examined is also reported as "no such file".
        if (!std::filesystem::is_regular_file(file, ec)) {
            m.Error = "no such file";
            continue;
        }
        // Kept loaded until Free (and in memory until the process ends): the library's
        // registries are filled by its static initialisers.
        m.Handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        // RTLD_NOW makes unresolved symbols fail at this point rather than in the middle of a
        // calculation. The dlerror text is copied at once because later dl calls may overwrite it.
        if (!m.Handle) {
            const char* why = dlerror();
            m.Error = why ? why : "the library could not be loaded";
        }
    }
    return fEU.Handle && fUS.Handle;
}

void TCalcLibraries::Free() {
    // Clearing the handle makes a second Free harmless, and clearing the error keeps an old reason
    // from surviving into the next Load.
    for (TModule* m : {&fEU, &fUS}) {
        if (m->Handle) dlclose(m->Handle);
        m->Handle = nullptr;
        m->Error.clear();
    }
}

const TCalcLibraries::TModule& TCalcLibraries::Module(TCalcFamily aFamily) const {
    return aFamily == TCalcFamily::EU ? fEU : fUS;
}

bool TCalcLibraries::IsLoaded(TCalcFamily aFamily) const {
    return Module(aFamily).Handle != nullptr;
}

std::string TCalcLibraries::LibraryFile(TCalcFamily aFamily) const {
    return fFolder + FileName(aFamily);
}

const std::string& TCalcLibraries::LoadError(TCalcFamily aFamily) const {
    return Module(aFamily).Error;
}

PzwCalcEntryFn TCalcLibraries::Entry(TCalcFamily aFamily, TCalcFunctionType aFunction) const {
    void* handle = Module(aFamily).Handle;
    // With glibc a null handle means the default search scope, so dlsym would look through the
    // whole program instead of one library.
    if (!handle) return nullptr;
    // Both families have an entry point named "Calc"; looking it up by handle keeps them apart.
    return reinterpret_cast<PzwCalcEntryFn>(dlsym(handle, EntryName(aFamily, aFunction)));
}

const char* TCalcLibraries::EntryName(TCalcFamily aFamily, TCalcFunctionType aFunction) {
    // The function type is ignored for US: cftRho gives "CalcRho" for EU but "Calc" here.
    if (aFamily == TCalcFamily::US) return "Calc";
    switch (aFunction) {
        case TCalcFunctionType::cftRho:
            return "CalcRho";
        case TCalcFunctionType::cftTeilflaechenpressung:
            return "CalcTFP";
        case TCalcFunctionType::cftDefault:
            break;
    }
    return "Calc";
}

const char* TCalcLibraries::FileName(TCalcFamily aFamily) {
    return aFamily == TCalcFamily::EU ? kEuropeanLibrary : kUSLibrary;
}

TCalcOutcome RunCalculation(const TCalcLibraries& aLibraries, const TCalcRequest& aRequest) noexcept {
    TCalcOutcome out;
    out.Family = aRequest.Family;
    out.Function = aRequest.Function;
    try {
        out.LibraryFile = aLibraries.LibraryFile(aRequest.Family);
        out.EntryPoint = TCalcLibraries::EntryName(aRequest.Family, aRequest.Function);
        // Tested before Entry, which returns null both for an unloaded library and for a missing
        // symbol; this order keeps the two failures distinct.
        if (!aLibraries.IsLoaded(aRequest.Family)) {
            out.Code = kCalcLibraryNotLoaded;
            out.Failure = TCalcFailure::LibraryNotLoaded;
            out.Detail = aLibraries.LoadError(aRequest.Family);
            return out;
        }
        const PzwCalcEntryFn entry = aLibraries.Entry(aRequest.Family, aRequest.Function);
        if (!entry) {
            // The code is OK although nothing ran, so success must be judged by Failure or
            // HasResults, not by Code.
            out.Code = PZW_CALC_OK;
            out.Failure = TCalcFailure::EntryPointMissing;
            return out;
        }
        // The struct only borrows the request's buffers, so the request must stay unchanged until
        // the entry point returns. Zero initialisation leaves the results list null with size 0
        // for EU runs.
        PzwCalcInput input{};
        input.position = aRequest.Position.data();
        input.position_size = aRequest.Position.size();
        if (aRequest.Family == TCalcFamily::US) {
            input.results = aRequest.SeededList.data();
            input.results_size = aRequest.SeededList.size();
        }
        input.extended_anchors = 1;
        TCollector collected;
        out.Code = entry(&input, &TCollector::Write, &collected);
        if (out.Code == PZW_CALC_OK) {
            out.ResultBytes = std::move(collected.Bytes);
        } else {
            // Whatever the library wrote before it failed is not read.
            out.Failure =
                out.Code == PZW_CALC_NO_CALCULATOR ? TCalcFailure::NoCalculator : TCalcFailure::LibraryError;
        }
    } catch (const std::exception& e) {
        out.Code = PZW_CALC_INTERNAL_ERROR;
        out.Failure = TCalcFailure::WorkerException;
        out.ResultBytes.clear();
        try {
            // Copying the text can itself run out of memory, and an exception leaving this
            // noexcept function would end the program; the outcome then goes back without the
            // text.
            out.Detail = e.what();
        } catch (const std::bad_alloc&) {
        }
    } catch (...) {
        // Not an exception of ours or of the library's C interface: still a completion, with
        // its cause unknown.
        out.Code = PZW_CALC_INTERNAL_ERROR;
        out.Failure = TCalcFailure::WorkerException;
        out.ResultBytes.clear();
        out.Detail = "?";
    }
    return out;
}

std::string CalcFailureMessage(const TCalcOutcome& aOutcome) {
    const std::filesystem::path file(aOutcome.LibraryFile);
    const std::string name = file.filename().string();
    // parent_path drops the final separator, so "/a/b/libPZWCalc.so" splits into "libPZWCalc.so"
    // and, with the separator restored, "/a/b/".
    const std::string folder = IncludeTrailingPathDelimiter(file.parent_path().string());
    const std::string code = plausi::FormatInt(aOutcome.Code);
    switch (aOutcome.Failure) {
        case TCalcFailure::None:
            return {};
        case TCalcFailure::LibraryNotLoaded:
            return plausi::FormatStrings(
                GetRes(20009001, "The calculation library %s could not be loaded from the folder %s (%s)."),
                {name, folder, aOutcome.Detail.empty() ? std::string("?") : aOutcome.Detail});
        case TCalcFailure::EntryPointMissing:
            return plausi::FormatStrings(
                GetRes(20009002, "The calculation library %s in the folder %s has no entry point %s."),
                {name, folder, aOutcome.EntryPoint});
        case TCalcFailure::NoCalculator:
            return plausi::FormatStrings(
                GetRes(20009003,
                       "The calculation library %s has no calculation for the design code of this "
                       "position."),
                {name});
        case TCalcFailure::WorkerException:
            return plausi::FormatStrings(
                GetRes(20009004,
                       "The calculation stopped with an unexpected failure: %s. The previous results "
                       "are kept."),
                {aOutcome.Detail});
        case TCalcFailure::ResultUnreadable:
            return plausi::FormatStrings(
                GetRes(20009005,
                       "The results of the calculation library %s could not be read (%s). The "
                       "previous results are kept."),
                {name, aOutcome.Detail});
        // Only this failure goes on to the code table below; the others have returned their own
        // text.
        case TCalcFailure::LibraryError:
            break;
    }
    // Used for any code without a case below. Every text reaching the final return takes name,
    // folder and code in that order, so a new case must keep these three placeholders.
    int textId = 20009010;
    const char* fallback = "The calculation library %s (folder %s) ended with the code %s.";
    switch (aOutcome.Code) {
        case PZW_CALC_BAD_ARGUMENT:
            textId = 20009011;
            fallback = "The calculation library %s (folder %s) refused the call (code %s).";
            break;
        case PZW_CALC_BAD_POSITION:
            textId = 20009012;
            fallback = "The calculation library %s (folder %s) could not read the position (code %s).";
            break;
        case PZW_CALC_BAD_RESULTS:
            textId = 20009013;
            fallback =
                "The calculation library %s (folder %s) could not read the list of products (code %s).";
            break;
        case PZW_CALC_NO_CATALOGUE:
            textId = 20009014;
            fallback = "The calculation library %s (folder %s) could not open its catalogues (code %s).";
            break;
        case PZW_CALC_WRITE_FAILED:
            textId = 20009015;
            fallback =
                "The results of the calculation library %s (folder %s) could not be received (code %s).";
            break;
        case PZW_CALC_BAD_ARRANGEMENT:
            // Detail: the name of the position's arrangement, as the caller knows it.
            return plausi::FormatStrings(
                       GetRes(20009018,
                              "The calculation library %s (folder %s) does not lay out the rail arrangement "
                              "\"%s\" under the design code of this position (code %s). Choose the radial or "
                              "the "
                              "half-orthogonal arrangement and calculate again."),
                       {name, folder, aOutcome.Detail.empty() ? std::string("?") : aOutcome.Detail, code}) +
                   " " + GetRes(20009017, "The previous results are kept.");
        // Reached when the library itself returned this code; a worker exception carries the same
        // code but was answered in the first switch.
        case PZW_CALC_INTERNAL_ERROR:
            textId = 20009016;
            fallback = "The calculation library %s (folder %s) stopped with an internal failure (code %s).";
            break;
        default:
            break;
    }
    return plausi::FormatStrings(GetRes(textId, fallback), {name, folder, code}) + " " +
           GetRes(20009017, "The previous results are kept.");
}

std::string LeistenanordnungName(TLeistenanordnung aLeistenanordnung) {
    switch (aLeistenanordnung) {
        case leaAngular:
            return GetRes(20000051, "Radial arrangement");
        case leaHalfOrthogonal:
            return GetRes(20000050, "Half-orthogonal arrangement");
        case leaHalfOrthogonalWand:
            return GetRes(20009020, "Half-orthogonal arrangement along a wall");
        case leaOrthogonal:
            return GetRes(20009019, "Orthogonal arrangement");
    }
    // Covers a stored value outside the four named arrangements.
    return "?";
}

}  // namespace pzw
