// Reading the annotations of an ASCII DXF file: the DIMENSION and LEADER entities of its
// ENTITIES section, offered through the read side of the exchange interface (properties and raw
// group codes) and turned into dimension and leader entities of an entity list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cad/cad_exchange.h"

namespace pzw {

class TCAD_EntityList;

// One entity of a DXF file: its type and its group codes in file order (values as read).
struct TDxfRawEntity {
    std::string Type;
    std::vector<std::pair<int, std::string>> Groups;
};

// The entities of the ENTITIES section of ASCII DXF text. Throws TCadExchangeError for text that
// is not DXF (a group code that is no number, an odd number of lines).
std::vector<TDxfRawEntity> ReadDxfEntities(const std::string& aText);

// Appends a dimension (aligned, rotated as linear, two-line angular) or leader of the file's
// ENTITIES section to aList for each one it holds; other entities are skipped. Returns how many
// were read. Throws TCadExchangeError for a file that cannot be read or is not DXF.
int ImportDxfAnnotations(const std::filesystem::path& aFile, TCAD_EntityList& aList);

}  // namespace pzw
