// The file container of the DWG 2007 format (AC1021): its pages are compressed with the format's
// own method and protected by Reed-Solomon codes, the file header likewise; page map and section
// map are system pages of the same kind. The sections themselves (header variables, classes,
// objects, object map, ...) are made by the DWG writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pzw {

// A named section of a paged DWG file and the most data one of its pages holds.
struct TDwgPagedSection {
    std::string Name;
    std::vector<std::uint8_t> Data;
    std::uint32_t PageSize = 0x7400;
};

// Reed-Solomon coding over GF(256) as the 2007 format uses it: aParity check bytes per code word
// of 255 (16 with the field polynomial x^8+x^6+x^5+x^3+1 for the file header and the system
// pages, 4 with x^8+x^4+x^3+x^2+1 for the data pages). The data (zero-filled to aBlocks blocks of
// 255 - aParity bytes) is coded block by block, the check bytes after the data of each block,
// so that the word with byte i as coefficient of x^i has the roots alpha^1 .. alpha^aParity;
// the code words are interleaved byte by byte. Throws std::invalid_argument for a parity count
// other than 4 or 16 or for more data than the blocks hold.
std::vector<std::uint8_t> DwgReedSolomon(const std::uint8_t* aData, std::size_t aSize, unsigned aParity,
                                         std::size_t aBlocks);

// The data in the compressed form of the 2007 format: literal runs (their bytes in the format's
// order) and back references of 3 to 18 bytes up to 8192 bytes back. aData must hold at least
// 8 bytes; the result may be longer than the data when it has nothing to repeat.
std::vector<std::uint8_t> DwgCompress2007(const std::uint8_t* aData, std::size_t aSize);

// The whole file of the 2007 format from its sections (in the order given) with maintenance
// release aMaintenance and writer's format code aFormatCode. Throws TCadExchangeError when a page
// cannot be stored.
std::vector<std::uint8_t> DwgR2007File(std::vector<TDwgPagedSection> aSections, unsigned aFormatCode,
                                       unsigned aMaintenance);

}  // namespace pzw
