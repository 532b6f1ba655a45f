// Writes the sample document with blocks, inserts and hatches as an AC1015 DXF file (or in the
// save format given second, e.g. 12 for DWG 2000) for independent readers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cad/document.h"
#include "export_sample.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: write_sample_dxf FILE [SAVE-FORMAT]\n");
        return 2;
    }
    pzw::TCAD_Document doc;
    doc.OnMessage = [](pzw::TCadMessageKind, const std::string& aText) {
        std::fprintf(stderr, "%s\n", aText.c_str());
        return false;
    };
    doc.New(true);
    pzw::FillSampleDocument(doc);
    pzw::FillBlocksAndHatches(doc);
    const int format = argc == 3 ? std::atoi(argv[2]) : 13;
    return doc.SaveToDXF(argv[1], true, format, 1) == 0 ? 0 : 1;
}
