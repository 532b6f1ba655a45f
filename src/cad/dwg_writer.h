// Our own DWG writer beside the DXF writer: the drawing the DXF writer describes (its tables,
// blocks, entities, header values and handles) is written as a binary DWG file of the 2000
// format (AC1015): file header with section locators, header variables, classes, the objects and
// the object map, each part with its check sum. The same parts, with the auxiliary header and the
// application section, go into the pages of the 2004 format (AC1018), stored as literal runs of the
// format's compression. The 2010 and 2013 formats (AC1024, AC1027) use the same pages with the
// object encoding the 2007 format brought: texts as UTF-16 in a stream at the end of each
// object's data, the size of its handles before it, its type in two bits, and the fields these
// versions added. The 2007 format (AC1021) has that object encoding without the size of the
// handles and the two-bit type, and its own container (compressed, Reed-Solomon coded pages, see
// dwg_r2007.h). The DWG gets the same handles and values as the DXF text it is made from, its
// layouts (model and paper space with their plot settings) included, in every format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pzw {

// True for the DWG save-format codes this writer produces (12: the 2000 format, 24: the 2004
// format, 36: the 2007 format, 48: the 2010 format, 60: the 2013 format).
bool IsWrittenDwgSaveFormat(int aFormat);

// The bytes of the DWG file of save format aFormat for the drawing of aDxf, the text the DXF writer
// makes of it in the matching DXF format. Throws TCadExchangeError for a format it does not write
// and for a drawing it cannot express.
std::vector<std::uint8_t> DwgFromDxf(const std::string& aDxf, int aFormat);

// The 16-bit check sum of the format over aSize bytes from aSeed (0xC0C1 for sections and objects).
std::uint16_t DwgCrc16(const std::uint8_t* aData, std::size_t aSize, std::uint16_t aSeed);

}  // namespace pzw
