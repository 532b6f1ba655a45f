#pragma once
// Minimal graphic classes of the core: a graphic saves itself to bytes and loads itself from
// them; a picture holds one graphic. The user interface supplies real formats by deriving.

#include <cstdint>
#include <memory>
#include <vector>

#include "persist/persist_rtti.h"

namespace pzw {

class TGraphic : public TObject {
    PZW_PERSIST_CLASS(TGraphic)
  public:
    virtual void SaveToStream(std::vector<std::uint8_t>& aStream) const = 0;
    virtual void LoadFromStream(const std::vector<std::uint8_t>& aStream) = 0;
};

// Keeps its stream bytes as they are.
class TBitmap : public TGraphic {
    PZW_PERSIST_CLASS(TBitmap)
  public:
    void SaveToStream(std::vector<std::uint8_t>& aStream) const override { aStream = Data; }
    void LoadFromStream(const std::vector<std::uint8_t>& aStream) override { Data = aStream; }
    std::vector<std::uint8_t> Data;
};

class TPicture : public TObject {
    PZW_PERSIST_CLASS(TPicture)
  public:
    std::unique_ptr<TGraphic> Graphic;
};

}  // namespace pzw
