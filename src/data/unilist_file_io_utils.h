// The import of projects of the older program generation. Those were kept as an object-store
// container (objectstore/universal_list.h): a tree of objects with numeric type ids, names and
// short properties addressed by numeric ids. The import recognises such a file and converts it
// into the project model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/project_file_io.h"

namespace pzw {

class TProject;

// Raised for a file that is an older project but cannot be imported: a damaged or
// password-protected container, a container without a project, or a value that the model has
// no member for (an unknown design code or enumeration ordinal, an outline that does not read).
// The message names the file or the value; the project and the file are left as they were.
// A project file error like those of the current format.
class EUnilistImportError : public EProjectFileError {
  public:
    using EProjectFileError::EProjectFileError;
};

class TUnilistFileIOUtils {
  public:
    // Binds the import to a project (not owned).
    explicit TUnilistFileIOUtils(TProject& aProject);

    // True when the file is an older project and has been imported into the project (its
    // texts, positions and order data are replaced; the first position is current, with the
    // display units of its code). False
    // when the file is not one (missing, unreadable, or neither a container nor a packed
    // container): nothing is read and the project is unchanged. Raises EUnilistImportError
    // when the file is an older project that cannot be imported; the project is unchanged then
    // too, and so are the display units. The file is only read.
    bool ConvertFromUnilistFile(const std::filesystem::path& aFileName);
    // The same for the bytes of such a file; aSourceName names them in messages.
    bool ConvertFromUnilistBytes(std::vector<std::uint8_t> aBytes, const std::string& aSourceName);

    // Whether the bytes, unpacked when packed, hold an object-store container: a leading byte
    // followed by the container's 32-bit magic. A packed body that cannot be unpacked answers
    // false.
    static bool IsUniListProject(const std::vector<std::uint8_t>& aBytes);

  private:
    TProject& FProject;
};

}  // namespace pzw
