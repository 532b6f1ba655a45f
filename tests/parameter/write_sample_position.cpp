// Writes the bytes of a Eurocode 2 position with a 450 x 300 mm rectangular inner column
// to the file named on the command line, for the independent reader decode_position.py.

#include <cstdio>

#include "parameter/model/position.h"
#include "parameter/seams/code_classes.h"
#include "persist/binary_backend.h"
#include "units/unit_system.h"

int main(int argc, char** argv) {
    using namespace pzw;
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_sample_position FILE\n");
        return 2;
    }
    // The model's own base classes: the sample needs no control perimeters.
    TCodeClasses::RegisterBaseClasses();
    TPZWPosition position(bvEC2);
    position.UpdateUnitSystem();
    position.Initialize();
    position.FNumber = "C3";
    position.FStuetze->FTyp = stEckig;
    position.FStuetze->FA.SetValueAndUnit(450, lu_mm, true);
    position.FStuetze->FB.SetValueAndUnit(300, lu_mm, true);
    TPersist_Binary::SaveBytesToFile(argv[1], position.SaveToBytes());
    return 0;
}
