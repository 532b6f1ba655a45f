// Build-time tool: packs the lattice girder catalogue source (plain JSON text) into the shipped
// catalogue file (the compressed JSON form). The source is checked first: it must be a
// catalogue document with both girder lists.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "data/gittertraeger_db.h"
#include "persist/json_form.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"

int main(int argc, char** argv) {
    using namespace pzw;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.json> <catalogue.db>\n", argv[0]);
        return 2;
    }
    try {
        TGittertraegerDB check;
        if (!check.LoadFromDB(argv[1], true)) {
            std::fprintf(stderr, "%s: not a girder catalogue document\n", argv[1]);
            return 1;
        }
        std::ifstream in(argv[1], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const TJsonValue root = ParseJson(text.str());
        const std::string compact =
            json_form::PrintJsonText(&root, TPersistSaveOptions{pscCompressed, psoCompact});
        const TBytes packed =
            ZlibCompress(std::span(reinterpret_cast<const std::uint8_t*>(compact.data()), compact.size()));
        TBytes bytes(cJsonCompressedMarker.begin(), cJsonCompressedMarker.end());
        bytes.insert(bytes.end(), packed.begin(), packed.end());
        WriteFileReplacing(argv[2], bytes);
        std::printf("%zu assembly and %zu shear girder types\n", check.MGTList.Count(),
                    check.SGTList.Count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
