#include "model/comm_tables.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(CommTables, StartUpAlignsTheShadowWithTheWorkingRecordsOnly)
{
    ImageStore store;
    store.Image.InputBlock.Channel[2].Fader = -6;
    store.Image.OutputBlock.DelayUnit = 2;
    store.Image.RemoteSetup.Projector.Code = 3;

    InitCommTables(store);

    EXPECT_EQ(store.DeviceShadow.InputBlock, store.Image.InputBlock);
    EXPECT_EQ(store.DeviceShadow.OutputBlock, store.Image.OutputBlock);
    // The editor's model is only what the program knows before it reads the device's.
    RemoteSetup editorsModel;
    editorsModel.Projector.Code = 3;
    EXPECT_EQ(store.DeviceShadow.RemoteSetup, editorsModel);
    EXPECT_FALSE(store.DeviceShadow.ProjectorCodeKnown);
}

} // namespace
} // namespace kdm
