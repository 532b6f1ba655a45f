// Writes the sample document with blocks, inserts and hatches as an AC1015 DXF file for a second, independent
// reader.
#include <cstdio>

#include "cad/document.h"
#include "export_sample.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_sample_dxf FILE\n");
        return 2;
    }
    pzw::TCAD_Document doc;
    doc.New(true);
    pzw::FillSampleDocument(doc);
    pzw::FillBlocksAndHatches(doc);
    return doc.SaveToDXF(argv[1], true, 13, 1) == 0 ? 0 : 1;
}
