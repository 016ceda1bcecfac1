#pragma once

// Whether the projector protocol chosen on the REMOTE screen can be used with
// the connected device.

#include "link/projector_format_reader.h"
#include "link/reply_state.h"
#include "model/parameter_image.h"
#include "platform/message_box.h"

namespace kdm {

// mode is the connect dialog's button. 1 when the parameters may go to the
// device, 0 when USER DEFINE meets a firmware older than 1.1 on Upload: then
// message ProjectorNotSupported is shown, the system is off line and
// DeviceVersion is blank.
Integer CheckUserDefineVersion(Integer mode, ParameterImage& image, ReplyState& replies, MessageBox& box);

enum class ProjectorSupport {
    Supported,
    // Message 17 has been shown and DeviceVersion is blank.
    NotSupported,
    // The device did not tell its highest protocol: a link failure, with no
    // judgment on the protocol (no message, the version kept).
    ReadFailed,
};

// Whether the device accepts the chosen protocol: not when its code lies
// above the highest the device reports (USER DEFINE and the unknown model
// always pass). The device's user-defined format goes into the shadow
// alone: the editor's is the user's.
ProjectorSupport CheckProjectorSupport(ParameterImage& image, ReplyState& replies, ProjectorFormatReader& link,
                                       MessageBox& box);

} // namespace kdm
