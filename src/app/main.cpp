// PZWCalculation: the desktop program.
#include "app/program.h"

int main(int argc, char** argv) {
    return pzw::RunProgram(argc, argv);
}
