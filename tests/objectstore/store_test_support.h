/*
 * Puts the store's shared settings, format settings and clock under the control of one test at a
 * time. The message hook and the clock capture the fixture, so a change to Answer or Now takes
 * effect at the next call, and TearDown has to replace both before the fixture is gone.
 */
#pragma once
// Test fixture of the object store: records every message, answers questions as told, restores
// the settings afterwards and fixes the clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectstore/byte_stream.h"
#include "objectstore/store_base.h"
#include "objectstore/store_text.h"

namespace pzw::testing {

struct TRecordedMessage {
    std::string Text;
    int DlgType;
    int Buttons;
};

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UniListSettings() = TUniListSettings{};
        UniListSettings().MessageHook = [this](const std::string& Text, int DlgType, int Buttons, int) {
            Messages.push_back({Text, DlgType, Buttons});
            // A box with a Yes button among its flags gets Answer; the rest get mrOK.
            return (Buttons & mbYes) ? Answer : mrOK;
        };
        StoreFormatSettings() = TStoreFormatSettings{};
        SetStoreClock([this] { return Now; });
    }
    void TearDown() override {
        UniListSettings() = TUniListSettings{};
        StoreFormatSettings() = TStoreFormatSettings{};
        SetStoreClock({});
    }
    // Empty when no message came, so a test may compare it without checking first.
    std::string LastMessage() const { return Messages.empty() ? std::string() : Messages.back().Text; }

    std::vector<TRecordedMessage> Messages;
    int Answer = mrYes;
    double Now = EncodeDate(2024, 5, 17) + EncodeTime(14, 30, 15, 250);
};

inline std::vector<std::uint8_t> BytesOf(std::initializer_list<int> b) {
    std::vector<std::uint8_t> out;
    for (int v : b) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

}  // namespace pzw::testing
