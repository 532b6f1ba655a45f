// Root may read and write every file: the tests of an unwritable folder run as root in CI. For
// the life of a TNoFileOverride the calling thread does without the capabilities that pass over
// file permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so that a folder of mode
// 0555 refuses it as it refuses any user; they come back when it ends. For any other user it
// does nothing (the permissions apply anyway).
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pzw::testing {

class TNoFileOverride {
  public:
    TNoFileOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &fHeader, fSaved) != 0) return;
        __user_cap_data_struct lowered[2] = {fSaved[0], fSaved[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        fLowered = ::syscall(SYS_capset, &fHeader, lowered) == 0;
    }
    ~TNoFileOverride() {
        if (fLowered) ::syscall(SYS_capset, &fHeader, fSaved);
    }
    TNoFileOverride(const TNoFileOverride&) = delete;
    TNoFileOverride& operator=(const TNoFileOverride&) = delete;

  private:
    __user_cap_header_struct fHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct fSaved[2]{};
    bool fLowered = false;
};

}  // namespace pzw::testing
