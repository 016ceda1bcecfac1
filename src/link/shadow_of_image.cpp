/*
 * Fills the shadow from the image in one pass, leaving records that the device generation lacks as
 * they were.
 */
#include "link/shadow_of_image.h"

#include "link/change_finder.h"
#include "link/write_commands.h"
#include "model/mix_records.h"

namespace kdm {

void ShadowWholeImage(const ParameterImage& image, DeviceShadowRecords& shadow, FirmwareGeneration generation)
{
    CopyMixRecords(image, shadow);
    // Taken before the whole record is overwritten, since the ports, outputs and projector are put
    // back from it.
    const RemoteSetup device = shadow.RemoteSetup;
    shadow.RemoteSetup = image.RemoteSetup;
    // The machine and projector set-up as its command carried it, if at all.
    shadow.RemoteSetup.Machine.Port = device.Machine.Port;
    shadow.RemoteSetup.Machine.CtrlSOut = device.Machine.CtrlSOut;
    shadow.RemoteSetup.Projector = device.Projector;
    // Must follow the restore above: the fields it copies replace the device's, and whatever it
    // leaves alone keeps the device's values.
    CopySentFields(WriteTarget{WriteKind::MachineProjector}, image, shadow);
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
