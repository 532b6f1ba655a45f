// A print library for tests: it records what the program sends, as the canonical text of
// reports/report_stream_text.h, and answers that transcript as its "report archive". Report tests
// load it in place of our print library and compare the transcript. The picture sizes are those
// of our templates. Built a second time without GetModuleList (PZW_RECORDER_INCOMPLETE): a
// library that lacks an entry point.
#include <exception>
#include <string>

#include "reports/pzw_print_api.h"
#include "reports/report_stream_text.h"
#include "reports/report_templates.h"

namespace {

std::string& Transcript() {
    static std::string text;
    return text;
}

int32_t Record(const char* aEntry, const PzwPrintStream* aStream) {
    if (!aStream || (!aStream->data && aStream->size)) return PZW_PRINT_BAD_ARGUMENT;
    try {
        Transcript() += std::string(aEntry) + " at " + std::to_string(aStream->position) + " of " +
                        std::to_string(aStream->size) + "\n";
        Transcript() += pzw::DescribeReportStream(
            std::vector<std::uint8_t>(aStream->data, aStream->data + aStream->size));
        return PZW_PRINT_OK;
    } catch (const std::exception& e) {
        Transcript() += std::string("unreadable: ") + e.what() + "\n";
        return PZW_PRINT_BAD_STREAM;
    }
}

}  // namespace

extern "C" {

PZW_PRINT_EXPORT int32_t AssignStaticValues(const PzwPrintStream* stream) {
    return Record("AssignStaticValues", stream);
}
PZW_PRINT_EXPORT int32_t CreatePipelines(const PzwPrintStream* stream) {
    return Record("CreatePipelines", stream);
}
PZW_PRINT_EXPORT int32_t SetOptions(const PzwPrintStream* stream) {
    return Record("SetOptions", stream);
}

PZW_PRINT_EXPORT int32_t GetReport(PzwPrintWriteFn write, void* context) {
    const std::string text = Transcript() + "GetReport\n";
    Transcript().clear();
    return write(context, text.data(), text.size()) == 0 ? PZW_PRINT_OK : PZW_PRINT_WRITE_FAILED;
}

PZW_PRINT_EXPORT int32_t GetPictureDimensions(const char* module, const char* picture, int32_t* height,
                                              int32_t* width) {
    Transcript() +=
        std::string("GetPictureDimensions ") + (module ? module : "") + " " + (picture ? picture : "") + "\n";
    const auto size = module && picture ? pzw::FindPictureTemplate(module, picture) : std::nullopt;
    if (!size || !height || !width) return PZW_PRINT_UNKNOWN_PICTURE;
    *height = size->Height;
    *width = size->Width;
    return PZW_PRINT_OK;
}

PZW_PRINT_EXPORT int32_t CreateConstFile(const char*, const char*) {
    return PZW_PRINT_OK;
}

#ifndef PZW_RECORDER_INCOMPLETE
PZW_PRINT_EXPORT int32_t GetModuleList(PzwPrintWriteFn write, void* context) {
    static constexpr char kList[] = "Recorder\n";
    return write(context, kList, sizeof kList - 1);
}
#endif

PZW_PRINT_EXPORT void DiscardReport(void) {
    Transcript().clear();
}

}  // extern "C"
