// Writes the decoder sample container (version 17, unpacked, no password) to the file named by
// the first argument; the independent decoder then checks it.
#include <cstdio>

#include "container_samples.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_sample_container FILE\n");
        return 2;
    }
    pzw::TUniversalList list(nullptr);
    pzw::testing::FillDecoderSample(list);
    return list.SaveTo_File(argv[1], false, "", false, 17) ? 0 : 1;
}
