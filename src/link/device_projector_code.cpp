#include "link/device_projector_code.h"

#include "link/change_finder.h"

namespace kdm {

bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read)
{
    const auto carried = [&store] { return MachineSetupCarried(store.Image.RemoteSetup, store.DeviceShadow.RemoteSetup); };
    return carried() || (read() && carried());
}

void ForgetDeviceProjectorCode(DeviceShadowRecords& shadow)
{
    shadow.RemoteSetup.Projector.Code = NoProjectorCode;
}

} // namespace kdm
