#include "persist/persist_graphics.h"

namespace pzw {

// Graphics and pictures go through the image interceptor, registered with the built-ins.
PZW_PERSIST_REGISTER(TGraphic, TObject, "Graphics.TGraphic") {}

PZW_PERSIST_REGISTER(TBitmap, TGraphic, "Graphics.TBitmap") {}

PZW_PERSIST_REGISTER(TPicture, TObject, "Graphics.TPicture") {}

}  // namespace pzw
