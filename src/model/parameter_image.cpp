#include "model/parameter_image.h"

#include "model/mix_records.h"

namespace kdm {

void SetAutoMixDefaults(ParameterImage& image)
{
    image.AutoMixData = AutoMixDefaults;
}

void InitShadowFromImage(const ParameterImage& image, DeviceShadowRecords& shadow)
{
    // Zeros would be settings the program never knew: a read of the device
    // cut short takes what it did not reach from here.
    CopyMixRecords(image, shadow);
    shadow.RemoteSetup = image.RemoteSetup;
    shadow.SceneHeader.InfoText = image.SceneHeader.InfoText;
    shadow.SceneHeader.PowerOnSetting = image.SceneHeader.PowerOnSetting;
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
