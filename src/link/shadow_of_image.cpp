#include "link/shadow_of_image.h"

#include "model/mix_records.h"

namespace kdm {

void ShadowWholeImage(const ParameterImage& image, DeviceShadowRecords& shadow, FirmwareGeneration generation)
{
    CopyMixRecords(image, shadow);
    shadow.RemoteSetup = image.RemoteSetup;
    shadow.SceneHeader.InfoText = image.SceneHeader.InfoText;
    shadow.SceneHeader.CurrentScene = image.SceneHeader.CurrentScene;
    shadow.SceneHeader.PowerOnSetting = image.SceneHeader.PowerOnSetting;
    if (generation != FirmwareGeneration::Before11) {
        shadow.defPJ_Format = image.defPJ_Format;
        shadow.UserCommands = image.UserCommands;
    }
    if (generation == FirmwareGeneration::From12)
        shadow.AutoMixData = image.AutoMixData;
}

} // namespace kdm
