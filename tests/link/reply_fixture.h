#pragma once

// A parameter image with its shadow, run-time state and equipment tables, and
// a way to hand it a reply as the link does: checked first, then stored.

#include "link/reply_decoder.h"
#include "model/reply_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kdm::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReplyBytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class ReplyFixture : public ::testing::Test {
protected:
    ReplyFixture()
    {
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
        state.StartupPending = False;
    }

    ParameterImage& image() { return store.Image; }
    DeviceShadowRecords& shadow() { return store.DeviceShadow; }

    // Checks the reply as the link would, then stores it.
    bool Store(int kind, int sub, const Bytes& data)
    {
        const ReplyVerdict verdict = CheckReply(kind, sub, data);
        EXPECT_EQ(verdict, ReplyVerdict::Valid) << "a golden reply of kind " << kind << " fails its check";
        if (verdict != ReplyVerdict::Valid)
            return false;
        return StoreUnchecked(kind, sub, data);
    }
    // For replies that the check lets through unexamined, or none at all.
    bool StoreUnchecked(int kind, int sub, const Bytes& data)
    {
        ReplyTargets targets{store, tables, state, link, [this](int kind) { refreshed.push_back(kind); }, {}};
        return StoreReply(kind, sub, data, targets);
    }
    bool Store(int kind, int sub, std::string_view data) { return Store(kind, sub, ReplyBytesOf(data)); }

    ImageStore store;
    EquipmentTables tables;
    ReplyState state;
    LinkState link;
    std::vector<int> refreshed;
};

} // namespace kdm::test
