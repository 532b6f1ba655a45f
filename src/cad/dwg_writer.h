// Our own DWG writer beside the DXF writer: the drawing the DXF writer describes (its tables,
// blocks, entities, header values and handles) is written as a binary DWG file of the 2000
// format (AC1015): file header with section locators, header variables, classes, the objects and
// the object map, each part with its check sum. The same parts go into the pages of the 2004
// format (AC1018), stored as literal runs of the format's compression. The DWG gets the same handles and
// values as the DXF text it is made from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pzw {

// True for the DWG save-format codes this writer produces (12: the 2000 format).
bool IsWrittenDwgSaveFormat(int aFormat);

// The bytes of the DWG file of save format aFormat for the drawing of aDxf, the text the DXF writer
// makes of it in the matching DXF format. Throws TCadExchangeError for a format it does not write
// and for a drawing it cannot express.
std::vector<std::uint8_t> DwgFromDxf(const std::string& aDxf, int aFormat);

// The bytes of the DWG file of the 2004 format (AC1018: pages with masked heads and check sums,
// a page map and a section map) for the drawing of aDxf, the DXF text of the 2004 format. Not yet
// offered by the export (save format 24 is refused there): both independent readers read its
// tables, blocks and entities, but one of them still flags the file and misreads the header
// variables after the dimension text style.
std::vector<std::uint8_t> PagedDwgFromDxf(const std::string& aDxf);

// The 16-bit check sum of the format over aSize bytes from aSeed (0xC0C1 for sections and objects).
std::uint16_t DwgCrc16(const std::uint8_t* aData, std::size_t aSize, std::uint16_t aSeed);

}  // namespace pzw
