// The main of every benchmark program: Google Benchmark's own, with a preamble of ours.
//
// Debian's benchmark library is compiled without NDEBUG, and its console reporter opens every run
// with "***WARNING*** Library was built as DEBUG. Timings may be affected." That speaks of the
// library's own bookkeeping between the timed loops, not of the code measured, which is built as
// the benchmark build says (Release under `make bench`). This reporter names that build type in
// its place, with the machine and how busy it is: a load above the number of cores stretches the
// wall-clock times, less so the CPU times.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <string_view>

#ifndef PZW_BUILD_TYPE
#define PZW_BUILD_TYPE "unknown"
#endif

namespace {

class TBenchReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    bool ReportContext(const Context& aContext) override {
        name_field_width_ = aContext.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        const benchmark::CPUInfo& cpu = aContext.cpu_info;
        std::ostream& out = GetErrorStream();
        out << "Running " << (Context::executable_name ? Context::executable_name : "?") << " (code built as "
            << PZW_BUILD_TYPE << ") on " << cpu.num_cpus << " CPUs";
        if (cpu.load_avg.size() == 3) {
            out << ", load average " << std::fixed << std::setprecision(1) << cpu.load_avg[0] << ' '
                << cpu.load_avg[1] << ' ' << cpu.load_avg[2] << std::defaultfloat;
            if (cpu.load_avg[0] > cpu.num_cpus) out << " (busy: wall-clock times run long)";
        }
        out << '\n';
        return true;
    }
};

// A display format other than the console's keeps the library's own reporter.
bool ConsoleFormat(int argc, char** argv) {
    constexpr std::string_view kFlag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kFlag) && arg.substr(kFlag.size()) != "console") return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool console = ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const char* term = std::getenv("TERM");
    const bool color = isatty(STDOUT_FILENO) && term && std::strcmp(term, "dumb") != 0;
    TBenchReporter reporter(color ? benchmark::ConsoleReporter::OO_ColorTabular
                                  : benchmark::ConsoleReporter::OO_Tabular);
    if (console)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
