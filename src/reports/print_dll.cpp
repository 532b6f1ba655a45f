/*
 * Loads the print library at run time and passes it the report's data. A report goes through in
 * stages: the caller fills the containers from StaticData, PipeData and Options, the three send
 * methods serialize them and hand over the bytes, and GetReport fetches the finished archive. Each
 * of these checks FReady before it calls into the library, since the entry points are bound only
 * when Load has succeeded. Output comes back through a callback that appends to a byte vector.
 */
#include "reports/print_dll.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "objectstore/byte_stream.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// Answers of the controller itself, given without the library being called; kNoContainer also
// stands for a library that is not ready.
constexpr int kNoStaticData = -5;
constexpr int kNoContainer = -6;
constexpr int kListNotWritten = -7;
constexpr int kSaveVersion = 17;

// The list as the library receives it: version 17, unpacked, no password, positioned at 0
// (the options at their end).
int Send(TUniversalList& aList, PzwPrintStreamFn aEntry, bool aRewind) {
    // The stream is local and the library gets a pointer into its bytes, so that pointer is valid
    // only during the call.
    TByteStream stream;
    if (!aList.SaveTo_ExternMemoryStream(stream, false, "", kSaveVersion)) return kListNotWritten;
    const PzwPrintStream s{stream.Bytes().data(), stream.Size(), aRewind ? 0 : stream.Size()};
    return aEntry(&s);
}

// Leaves aTarget null when the library has no such symbol, which is how the optional entry points
// are recognized later.
template <class F>
bool Bind(void* aHandle, const char* aName, F& aTarget) {
    aTarget = reinterpret_cast<F>(dlsym(aHandle, aName));
    return aTarget != nullptr;
}

}  // namespace

// Adds to what the vector already holds, so the library may deliver in several pieces and the
// caller has to start with an empty vector.
std::int32_t AppendToByteVector(void* aContext, const void* aData, std::size_t aSize) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(aContext);
    const auto* p = static_cast<const std::uint8_t*>(aData);
    bytes.insert(bytes.end(), p, p + aSize);
    return 0;
}

TPrintDLL::TPrintDLL(const std::string& aDLLPath) : FDLLPath(aDLLPath) {
    Load();
}

void TPrintDLL::Load() {
    // With an error code the file test does not throw; a path that cannot be examined counts as
    // not found.
    std::error_code error;
    if (FDLLPath.empty() || !std::filesystem::is_regular_file(FDLLPath, error)) {
        FErrorCode = ecFileNotFound;
        fErrorDetail = "file not found";
        return;
    }
    // Kept in memory after dlclose: the library links Qt, whose statics must not go away while
    // the process runs.
    FDLLHandle = dlopen(FDLLPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!FDLLHandle) {
        FErrorCode = ecBadDLL;
        const char* text = dlerror();
        fErrorDetail = text ? text : "the library could not be loaded";
        return;
    }
    // All seven names are looked up while the array is built; the loop then reports the first
    // missing one in this order.
    const struct {
        const char* Name;
        bool Bound;
    } entries[] = {
        {"AssignStaticValues", Bind(FDLLHandle, "AssignStaticValues", FAssignStaticValues)},
        {"CreatePipelines", Bind(FDLLHandle, "CreatePipelines", FCreatePipelines)},
        {"GetReport", Bind(FDLLHandle, "GetReport", FGetReport)},
        {"SetOptions", Bind(FDLLHandle, "SetOptions", FSetOptions)},
        {"GetPictureDimensions", Bind(FDLLHandle, "GetPictureDimensions", FGetPictureDimensions)},
        {"CreateConstFile", Bind(FDLLHandle, "CreateConstFile", FCreateConstFile)},
        {"GetModuleList", Bind(FDLLHandle, "GetModuleList", FGetModuleList)},
    };
    for (const auto& entry : entries) {
        if (!entry.Bound) {
            FErrorCode = ecBadDLL;
            fErrorDetail = std::string("entry point ") + entry.Name + " missing";
            return;
        }
    }
    // The results are ignored on purpose: without these two symbols the library is still usable,
    // and their callers test the pointers.
    Bind(FDLLHandle, "DiscardReport", fDiscardReport);
    Bind(FDLLHandle, "GetReportStepwise", fGetReportStepwise);
    // Set last, so that every early return above leaves the controller not ready.
    FReady = true;
}

TPrintDLL::~TPrintDLL() {
    // The library has to forget its report while it is still open, so this comes before dlclose.
    if (FReady && fDiscardReport) fDiscardReport();
    FGetReport = nullptr;
    fGetReportStepwise = nullptr;
    FAssignStaticValues = nullptr;
    FCreatePipelines = nullptr;
    FSetOptions = nullptr;
    FGetPictureDimensions = nullptr;
    FCreateConstFile = nullptr;
    FGetModuleList = nullptr;
    // Tests the handle and not FReady, because a library with a missing entry point was opened but
    // never became ready.
    if (FDLLHandle) dlclose(FDLLHandle);
}

TStaticDataContainer& TPrintDLL::StaticData() {
    if (!FStaticData) FStaticData = std::make_unique<TStaticDataContainer>(this);
    return *FStaticData;
}

TPipeDataContainer& TPrintDLL::PipeData() {
    if (!FPipeData) FPipeData = std::make_unique<TPipeDataContainer>(this);
    return *FPipeData;
}

TOptionList& TPrintDLL::Options() {
    if (!FOptionList) FOptionList = std::make_unique<TOptionList>();
    return *FOptionList;
}

int TPrintDLL::AssignStaticValues() {
    if (!FStaticData) return kNoStaticData;
    // Taken out before the ready test, so the container is used up even when nothing is sent. A
    // reference obtained earlier from StaticData is invalid after this call; the same holds for
    // the other two sends.
    const std::unique_ptr<TStaticDataContainer> data = std::move(FStaticData);
    if (!FReady) return kNoStaticData;
    return Send(data->UniList(), FAssignStaticValues, true);
}

int TPrintDLL::CreatePipelines() {
    if (!FPipeData) return kNoContainer;
    const std::unique_ptr<TPipeDataContainer> data = std::move(FPipeData);
    if (!FReady) return kNoContainer;
    return Send(data->UniList(), FCreatePipelines, true);
}

int TPrintDLL::SetOptions() {
    if (!FOptionList) return kNoContainer;
    const std::unique_ptr<TOptionList> options = std::move(FOptionList);
    if (!FReady) return kNoContainer;
    // Unlike the other two lists, the options are passed with the position at the end of the
    // stream.
    return Send(options->UniList(), FSetOptions, false);
}

int TPrintDLL::GetReport(std::vector<std::uint8_t>& aStream) {
    // Cleared before the ready test, so a failed call does not leave an older report in the
    // vector.
    aStream.clear();
    if (!FReady) return kNoContainer;
    return FGetReport(&AppendToByteVector, &aStream);
}

int TPrintDLL::GetReport(std::vector<std::uint8_t>& aStream, const std::function<bool()>& aGoOn) {
    // Without a question to ask, or without the stepwise entry point, the plain call does the work
    // and aGoOn is not asked.
    if (!aGoOn || !fGetReportStepwise) return GetReport(aStream);
    aStream.clear();
    if (!FReady) return kNoContainer;
    // No exception crosses back into the library: one stops the report.
    const PzwPrintStepFn step = [](void* aContext, std::int32_t, std::int32_t) -> std::int32_t {
        try {
            // The function arrives as the untyped context, since a plain function pointer cannot
            // capture it. True becomes 0 (go on), false becomes 1 (stop).
            return (*static_cast<const std::function<bool()>*>(aContext))() ? 0 : 1;
        } catch (...) {
            return 1;
        }
    };
    const int result =
        fGetReportStepwise(&AppendToByteVector, &aStream, step, const_cast<std::function<bool()>*>(&aGoOn));
    // Pieces may have been appended before the stop or failure; a partial archive must not reach
    // the caller.
    if (result != 0) aStream.clear();
    return result;
}

void TPrintDLL::DiscardReport() {
    // Drops the containers not yet sent first, then what the library has already received.
    FStaticData.reset();
    FPipeData.reset();
    FOptionList.reset();
    if (FReady && fDiscardReport) fDiscardReport();
}

int TPrintDLL::GetPictureDimensions(const std::string& strModuleName, const std::string& strPictureName,
                                    int& intHeight, int& intWidth) {
    if (!FReady) return kNoContainer;
    // The caller's values go in as well as out, through locals of the exact type the entry point
    // takes, and are copied back whatever the result is.
    std::int32_t height = intHeight;
    std::int32_t width = intWidth;
    const int result = FGetPictureDimensions(strModuleName.c_str(), strPictureName.c_str(), &height, &width);
    intHeight = height;
    intWidth = width;
    return result;
}

int TPrintDLL::CreateConstFile(const std::string& strModuleName, const std::string& strFilePath) {
    if (!FReady) return kNoContainer;
    return FCreateConstFile(strModuleName.c_str(), strFilePath.c_str());
}

int TPrintDLL::GetModuleList(std::vector<std::string>& aModuleList) {
    if (!FReady) return kNoContainer;
    std::vector<std::uint8_t> bytes;
    const int result = FGetModuleList(&AppendToByteVector, &bytes);
    // On any other result aModuleList keeps its former content.
    if (result == 0) {
        aModuleList.clear();
        std::string line;
        // Splits at line feeds and drops carriage returns: "a\r\nb" gives "a" and "b". An empty
        // line in the middle becomes an empty entry.
        for (const std::uint8_t b : bytes) {
            if (b == '\n') {
                aModuleList.push_back(line);
                line.clear();
            } else if (b != '\r') {
                line += static_cast<char>(b);
            }
        }
        // The last line may come without a line feed; after a final line feed nothing is left to
        // add.
        if (!line.empty()) aModuleList.push_back(line);
    }
    return result;
}

}  // namespace pzw

namespace pzw {

std::string PrintLibraryProblem(const TPrintDLL& aPrintDLL) {
    if (aPrintDLL.IsReady()) return {};
    std::string text = GetRes(aPrintDLL.ErrorCode() == ecFileNotFound ? 20037561 : 20037560);
    std::string detail = aPrintDLL.DLLPath();
    if (!aPrintDLL.ErrorDetail().empty()) detail += ": " + aPrintDLL.ErrorDetail();
    // The detail is inserted by position and not through a format call, so a percent sign in the
    // path does no harm. A text without the placeholder gets the detail appended.
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) return text + " " + detail;
    return text.replace(at, 2, detail);
}

}  // namespace pzw
