// PZWCalculation: the desktop program.
#include "app/program.h"
#include "program/program_parts.h"

int main(int argc, char** argv) {
    return pzw::RunProgram(argc, argv, pzw::ProgramParts());
}
