// An error that a handler lets through to the event loop: shown to the user in the user's
// language (the reason where it is one of the known kinds, never the error's own text), and the
// program goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/guarded_application.h"
#include "app_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

TEST(GuardedApplication, AnErrorReachingTheEventLoopIsShownAndTheLoopGoesOn) {
    LanguageResources()->SetLanguageselect(lsEN_GB);
    struct TCase {
        std::function<void()> Raise;
        std::string Shown;
    };
    const std::string head =
        "An unexpected error occurred; the last command was not completed. Your project is still open: save "
        "it under a new name and check it.";
    const TCase cases[] = {
        {[] { throw std::runtime_error("std::map::at"); }, head},
        {[] {
             throw fs::filesystem_error("cannot open", "/x/plan.pzwc",
                                        std::make_error_code(std::errc::permission_denied));
         },
         head + "\nYou do not have the permission to use this file or its folder."},
        {[] { throw std::bad_alloc(); }, head + "\nThere is not enough memory."},
    };
    for (const TCase& c : cases) {
        TMessageBoxReader box;
        box.Expect();
        const bool delivered = TGuardedApplication::Deliver([&] {
            c.Raise();
            return true;
        });
        EXPECT_FALSE(delivered);
        EXPECT_EQ(box.Text().toStdString(), c.Shown);
    }
    // Without an error the answer of the delivery stands.
    EXPECT_TRUE(TGuardedApplication::Deliver([] { return true; }));
}

}  // namespace
}  // namespace pzw::test
