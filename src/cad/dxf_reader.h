// Reading the annotations of an ASCII DXF file: the DIMENSION and LEADER entities of its
// ENTITIES section, offered through the read side of the exchange interface (properties and raw
// group codes) and turned into dimension and leader entities of an entity list.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad/cad_exchange.h"

namespace pzw {

class TCAD_EntityList;
class TDxfReadDocument;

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

// Appends to aList the entity of one object of an exchange drawing, read from it: a rotated
// dimension (one along its own points, not along an axis, as an aligned one), an aligned or an
// angular dimension, a line, a multi-line text, a leader or a lightweight polyline. False, and
// nothing appended, for an object of any other kind.
bool AppendExchangeObject(ICadExchangeEntity& aObject, TCAD_EntityList& aList);

// The application that opens ASCII DXF files for reading: the header values, the layer table
// (a negative colour for a layer that is off) and the objects of the ENTITIES section as the
// model space. An opened drawing is not changed, saved, or asked for its blocks, line types or
// text styles: those calls throw TCadExchangeError, as does a header value the file lacks.
class TDxfReaderApplication : public ICadExchangeApplication {
  public:
    TDxfReaderApplication();
    ~TDxfReaderApplication() override;
    // An empty drawing.
    ICadExchangeDocument& AddDocument() override;
    // Throws TCadExchangeError for a file that cannot be read or is not DXF text.
    ICadExchangeDocument& OpenDocument(const std::string& aFileName) override;
    ICadExchangeDocument& ActiveDocument() override;
    void ZoomExtents() override {}

  private:
    std::unique_ptr<TDxfReadDocument> FDocument;
};

}  // namespace pzw
