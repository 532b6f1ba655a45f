// The controller of our print library: loads libPZWPrint.so by absolute path (dlopen), binds its
// seven entry points and owns the three data builders of a report. Each send consumes its
// container; the next access of the property creates a fresh, empty one. No entry point is
// called unbound; the controller shows no message, it keeps the cause for the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "reports/print_data.h"
#include "reports/pzw_print_api.h"

namespace pzw {

enum TErrorCode : std::uint8_t { ecFileNotFound, ecBadDLL, ecUnknown, ecNone };

class TPrintDLL {
  public:
    static constexpr const char* kLibraryFile = kPrintLibraryFile;

    explicit TPrintDLL(const std::string& aDLLPath);
    ~TPrintDLL();
    TPrintDLL(const TPrintDLL&) = delete;
    TPrintDLL& operator=(const TPrintDLL&) = delete;

    bool IsReady() const { return FReady; }
    TErrorCode ErrorCode() const { return FErrorCode; }
    const std::string& DLLPath() const { return FDLLPath; }
    // Why the library is not ready: the loader's text or the missing entry point; empty when ready.
    const std::string& ErrorDetail() const { return fErrorDetail; }

    TStaticDataContainer& StaticData();
    TPipeDataContainer& PipeData();
    TOptionList& Options();

    // -5 / -6 without a container or while the library is not ready (nothing is called); -7
    // when the list could not be written. Otherwise the library's answer.
    int AssignStaticValues();
    int CreatePipelines();
    int SetOptions();
    // The report archive into aStream (cleared first).
    int GetReport(std::vector<std::uint8_t>& aStream);
    // The same, asking aGoOn between the layout's steps: false stops the report, which is then
    // forgotten and leaves aStream empty (PZW_PRINT_CANCELLED). A library without the stepwise
    // entry point lays the report out in one go.
    int GetReport(std::vector<std::uint8_t>& aStream, const std::function<bool()>& aGoOn);
    // Forgets the report under construction: what was sent of it and what waits to be sent.
    void DiscardReport();
    int GetPictureDimensions(const std::string& strModuleName, const std::string& strPictureName,
                             int& intHeight, int& intWidth);
    int CreateConstFile(const std::string& strModuleName, const std::string& strFilePath);
    // -2 never happens here (the list is a reference); on 0 the lines of the module list.
    int GetModuleList(std::vector<std::string>& aModuleList);

  private:
    TErrorCode FErrorCode = ecNone;
    void* FDLLHandle = nullptr;
    std::string FDLLPath;
    std::unique_ptr<TStaticDataContainer> FStaticData;
    std::unique_ptr<TPipeDataContainer> FPipeData;
    std::unique_ptr<TOptionList> FOptionList;
    PzwPrintGetReportFn FGetReport = nullptr;
    PzwPrintStreamFn FAssignStaticValues = nullptr;
    PzwPrintStreamFn FCreatePipelines = nullptr;
    PzwPrintStreamFn FSetOptions = nullptr;
    PzwPrintPictureFn FGetPictureDimensions = nullptr;
    PzwPrintConstFileFn FCreateConstFile = nullptr;
    PzwPrintModuleListFn FGetModuleList = nullptr;
    PzwPrintDiscardFn fDiscardReport = nullptr;                // optional
    PzwPrintGetReportStepwiseFn fGetReportStepwise = nullptr;  // optional
    bool FReady = false;
    std::string fErrorDetail;

    void Load();
};

// Appends the library's bytes to a std::vector<std::uint8_t> given as context.
std::int32_t AppendToByteVector(void* aContext, const void* aData, std::size_t aSize);

// The message for a print library that is not ready (text 20037561 for a missing file, 20037560
// otherwise, filled with the file and the cause); empty when it is ready.
std::string PrintLibraryProblem(const TPrintDLL& aPrintDLL);
}  // namespace pzw
