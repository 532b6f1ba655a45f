// The outside readers the tests call (python3 scripts, pdftotext, unrtf, the sqlite3 shell, our
// own tools): a command run through the shell, its standard output and how it ended.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace pzw::testing {

struct TCommandRun {
    int ExitCode = -1;  // -1: the command could not start or did not end by itself
    std::string Output;
    bool Ok() const { return ExitCode == 0; }
};

inline TCommandRun RunShell(const std::string& aCommand) {
    TCommandRun run;
    FILE* pipe = ::popen(aCommand.c_str(), "r");
    if (!pipe) {
        run.Output = "the command could not be started";
        return run;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.ExitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The output in lines without their line ends; a failed command adds "exit status <n>".
inline std::vector<std::string> OutputLines(const TCommandRun& aRun) {
    std::vector<std::string> lines;
    std::istringstream s(aRun.Output);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    if (!aRun.Ok()) lines.push_back("exit status " + std::to_string(aRun.ExitCode));
    return lines;
}

}  // namespace pzw::testing
