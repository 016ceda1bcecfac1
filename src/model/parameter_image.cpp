#include "model/parameter_image.h"

#include "model/mix_records.h"

namespace kdm {

void SetAutoMixDefaults(ParameterImage& image)
{
    image.AutoMixData = AutoMixDefaults;
}

void InitShadowFromImage(const ParameterImage& image, DeviceShadowRecords& shadow)
{
    shadow.InputBlock = image.InputBlock;
    shadow.RoutingMatrix = image.RoutingMatrix;
    shadow.OutputBlock = image.OutputBlock;
    shadow.GroupTable = image.GroupTable;
    // A zero would name a model the program never knew; a read cut short
    // before the device's keeps this one.
    shadow.RemoteSetup.Projector.Code = image.RemoteSetup.Projector.Code;
}

void CopyShadowToImage(const DeviceShadowRecords& shadow, ParameterImage& image)
{
    CopyMixRecords(shadow, image);
    image.RemoteSetup = shadow.RemoteSetup;
    // Only what the device keeps of the header; the scene table and the
    // recall assignments stay the editor's.
    image.SceneHeader.InfoText = shadow.SceneHeader.InfoText;
    image.SceneHeader.PowerOnSetting = shadow.SceneHeader.PowerOnSetting;
    image.defPJ_Format = shadow.defPJ_Format;
    image.UserCommands = shadow.UserCommands;
    image.AutoMixData = shadow.AutoMixData;
}

} // namespace kdm
