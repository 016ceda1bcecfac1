#include "link/device_projector_code.h"

#include "link/change_finder.h"

namespace kdm {

bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read)
{
    const auto carried = [&store] { return MachineSetupCarried(store.Image.RemoteSetup, store.DeviceShadow.RemoteSetup); };
    if (carried())
        return true;
    // The reply's decoding takes the whole set-up as the device's, the
    // editor's as well: each keeps all but what the reply told of the device.
    const RemoteSetup edited = store.Image.RemoteSetup;
    RemoteSetup device = store.DeviceShadow.RemoteSetup;
    const bool answered = read();
    if (answered) {
        const RemoteSetup& reported = store.DeviceShadow.RemoteSetup;
        device.Machine.Port = reported.Machine.Port;
        device.Machine.CtrlSOut = reported.Machine.CtrlSOut;
        device.Projector = reported.Projector;
        device.SioSpare = reported.SioSpare;
    }
    store.Image.RemoteSetup = edited;
    store.DeviceShadow.RemoteSetup = device;
    return answered && carried();
}

} // namespace kdm
