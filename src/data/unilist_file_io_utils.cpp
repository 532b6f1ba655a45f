#include "data/unilist_file_io_utils.h"

#include <optional>

#include "objectstore/byte_stream.h"
#include "objectstore/packers.h"
#include "objectstore/store_base.h"
#include "parameter/project.h"
#include "persist/storage_files.h"

namespace pzw {

TUnilistFileIOUtils::TUnilistFileIOUtils(TProject& aProject) : FProject(aProject) {}

bool TUnilistFileIOUtils::IsUniListProject(const std::vector<std::uint8_t>& aBytes) {
    TByteStream s(aBytes);
    try {
        DecryptAndUnpackStream(s, "");
    } catch (const EUniListReadError&) {
        return false;
    }
    if (s.Size() < 5) return false;
    s.SetPosition(1);
    return s.ReadI32() == kUniListMagic;
}

bool TUnilistFileIOUtils::ConvertFromUnilistFile(const std::filesystem::path& aFileName) {
    std::optional<TBytes> bytes = ReadFileBytes(aFileName);
    if (!bytes) return false;
    return ConvertFromUnilistBytes(std::move(*bytes), aFileName.string());
}

bool TUnilistFileIOUtils::ConvertFromUnilistBytes(std::vector<std::uint8_t> aBytes,
                                                  const std::string& /*aSourceName*/) {
    if (!IsUniListProject(aBytes)) return false;
    (void)FProject;
    return false;
}

}  // namespace pzw
