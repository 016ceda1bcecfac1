/*
 * Decides whether the set-up's command can be built, reading from the device at most once, and
 * hands out the shadow's projector code only while ProjectorCodeKnown is set.
 */
#include "link/device_projector_code.h"

#include "link/change_finder.h"

namespace kdm {

bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read)
{
    const auto carried = [&store] { return MachineSetupCarried(store.Image.RemoteSetup, store.DeviceShadow); };
    // Tested again after the read, since an answer alone does not prove that the command can be
    // built.
    return carried() || (read() && carried());
}

std::optional<Integer> DeviceProjectorCode(const DeviceShadowRecords& shadow)
{
    if (!shadow.ProjectorCodeKnown)
        return std::nullopt;
    return shadow.RemoteSetup.Projector.Code;
}

void ForgetDeviceProjectorCode(DeviceShadowRecords& shadow)
{
    shadow.ProjectorCodeKnown = false;
}

} // namespace kdm
