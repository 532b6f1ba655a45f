// Starts other programs (the update program, the last application after an update) without a
// shell and without waiting for them.
#pragma once

#include "app/update_config.h"

namespace pzw {

class TQtProgramStarter final : public IProgramStarter {
  public:
    bool StartDetached(const std::string& aProgram, const std::vector<std::string>& aArguments) override;
};

}  // namespace pzw
