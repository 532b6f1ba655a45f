// PZWCalculation: the desktop program.
#include "app/program.h"
#include "platform/file_version.h"
#include "program/program_parts.h"

PZW_FILE_VERSION_NOTE(PZW_VERSION_MAJOR, PZW_VERSION_MINOR, PZW_VERSION_PATCH, 0);

// The parts are built before RunProgram is entered, and its result becomes the exit code.
int main(int argc, char** argv) {
    return pzw::RunProgram(argc, argv, pzw::ProgramParts());
}
