// Our print library: the entry points of reports/pzw_print_api.h. It collects the report that
// arrives as lists (static data, bodies, options), lays the pages out from our templates when the
// report is asked for, and answers the report archive. Nothing but the entry points is exported;
// no exception leaves them.
#include <QGuiApplication>
#include <chrono>
#include <exception>
#include <fstream>
#include <future>
#include <new>
#include <optional>

#include "objectstore/byte_stream.h"
#include "reports/archive_render.h"
#include "reports/pzw_print_api.h"
#include "reports/report_job.h"
#include "reports/report_templates.h"

namespace {

using namespace pzw;

// The report under construction (one at a time, main thread only).
std::optional<TReportJob>& Job() {
    static std::optional<TReportJob> job;
    return job;
}

TReportJob& CurrentJob() {
    if (!Job()) Job().emplace();
    return *Job();
}

// The list in the caller's stream, read from its start whatever its position.
std::unique_ptr<TUniversalList> ReadList(const PzwPrintStream& aStream) {
    TByteStream bytes(std::vector<std::uint8_t>(aStream.data, aStream.data + aStream.size));
    auto list = std::make_unique<TUniversalList>(nullptr);
    if (!list->LoadFrom_ExternMemoryStream(bytes, "", true)) return nullptr;
    return list;
}

template <class F>
int32_t WithList(const PzwPrintStream* aStream, F aUse) {
    if (!aStream || (!aStream->data && aStream->size)) return PZW_PRINT_BAD_ARGUMENT;
    try {
        const std::unique_ptr<TUniversalList> list = ReadList(*aStream);
        if (!list) return PZW_PRINT_BAD_STREAM;
        aUse(*list);
        return PZW_PRINT_OK;
    } catch (const std::bad_alloc&) {
        return PZW_PRINT_INTERNAL_ERROR;
    } catch (const std::exception&) {
        return PZW_PRINT_BAD_STREAM;
    }
}

int32_t WriteAll(PzwPrintWriteFn aWrite, void* aContext, const void* aData, size_t aSize) {
    return aWrite(aContext, aData, aSize) == 0 ? PZW_PRINT_OK : PZW_PRINT_WRITE_FAILED;
}

// The finished archive written and handed to the caller on a thread of its own while the caller
// takes its steps (its window's events) every few milliseconds: a long series with its pictures
// is a few hundred megabytes, whose writing and copying took the window's events for a second.
// A stop asked meanwhile answers PZW_PRINT_CANCELLED once the hand-over has ended.
int32_t HandOverBesideSteps(TReportArchive aArchive, PzwPrintWriteFn aWrite, void* aContext,
                            const TLayoutStep& aStep) {
    std::future<int32_t> handOver = std::async(std::launch::async, [&aArchive, aWrite, aContext] {
        try {
            std::vector<std::uint8_t> bytes = WriteReportArchive(aArchive);
            aArchive = TReportArchive();
            const int32_t written = WriteAll(aWrite, aContext, bytes.data(), bytes.size());
            // freed here too, not on the caller's thread
            std::vector<std::uint8_t>().swap(bytes);
            return written;
        } catch (const std::exception&) {
            return int32_t{PZW_PRINT_INTERNAL_ERROR};
        }
    });
    bool stopped = false;
    // Bounded by the hand-over itself: it ends whatever the steps answer.
    while (handOver.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (!stopped && !aStep(1, 1)) stopped = true;
    const int32_t written = handOver.get();
    return stopped ? int32_t{PZW_PRINT_CANCELLED} : written;
}

}  // namespace

extern "C" {

PZW_PRINT_EXPORT int32_t AssignStaticValues(const PzwPrintStream* stream) {
    return WithList(stream, [](TUniversalList& aList) { CurrentJob().AssignStaticValues(aList); });
}

PZW_PRINT_EXPORT int32_t CreatePipelines(const PzwPrintStream* stream) {
    return WithList(stream, [](TUniversalList& aList) { CurrentJob().AddPipeline(aList); });
}

PZW_PRINT_EXPORT int32_t SetOptions(const PzwPrintStream* stream) {
    return WithList(stream, [](TUniversalList& aList) { CurrentJob().ApplyOptions(aList); });
}

PZW_PRINT_EXPORT int32_t GetReport(PzwPrintWriteFn write, void* context) {
    return GetReportStepwise(write, context, nullptr, nullptr);
}

PZW_PRINT_EXPORT int32_t GetReportStepwise(PzwPrintWriteFn write, void* context, PzwPrintStepFn step,
                                           void* stepContext) {
    if (!write) return PZW_PRINT_BAD_ARGUMENT;
    if (!Job() || Job()->Bodies().empty()) {
        Job().reset();
        return PZW_PRINT_NO_REPORT;
    }
    // The fonts come from the GUI application of the loading program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return PZW_PRINT_NO_GUI;
    try {
        TQtLayoutMetrics metrics;
        TLayoutStep asked;
        if (step)
            asked = [step, stepContext](int aDone, int aTotal) {
                return step(stepContext, aDone, aTotal) == 0;
            };
        TReportArchive archive = LayoutReport(*Job(), metrics, PageGeometryOf(Job()->Paper()), asked);
        Job().reset();
        if (!asked) {
            const std::vector<std::uint8_t> bytes = WriteReportArchive(archive);
            return WriteAll(write, context, bytes.data(), bytes.size());
        }
        return HandOverBesideSteps(std::move(archive), write, context, asked);
    } catch (const EReportLayoutStopped&) {
        Job().reset();
        return PZW_PRINT_CANCELLED;
    } catch (const std::exception&) {
        Job().reset();
        return PZW_PRINT_INTERNAL_ERROR;
    }
}

PZW_PRINT_EXPORT int32_t GetPictureDimensions(const char* module, const char* picture, int32_t* height,
                                              int32_t* width) {
    if (!module || !picture || !height || !width) return PZW_PRINT_BAD_ARGUMENT;
    const auto size = FindPictureTemplate(module, picture);
    if (!size) return PZW_PRINT_UNKNOWN_PICTURE;
    *height = size->Height;
    *width = size->Width;
    return PZW_PRINT_OK;
}

PZW_PRINT_EXPORT int32_t CreateConstFile(const char* module, const char* path) {
    if (!module || !path) return PZW_PRINT_BAD_ARGUMENT;
    try {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << DescribeTemplateModule(module);
        return file ? PZW_PRINT_OK : PZW_PRINT_WRITE_FAILED;
    } catch (const std::exception&) {
        return PZW_PRINT_INTERNAL_ERROR;
    }
}

PZW_PRINT_EXPORT int32_t GetModuleList(PzwPrintWriteFn write, void* context) {
    if (!write) return PZW_PRINT_BAD_ARGUMENT;
    std::string text;
    for (const std::string& module : TemplateModules()) text += module + "\n";
    return WriteAll(write, context, text.data(), text.size());
}

PZW_PRINT_EXPORT void DiscardReport(void) {
    Job().reset();
}

}  // extern "C"
