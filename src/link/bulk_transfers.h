#pragma once

// The whole-image transfers, chosen by the firmware generation: the connect
// sequence, the file dialog and the factory preset call them through this.

#include "model/primitives.h"

#include <functional>

namespace kdm {

class BulkTransfers {
public:
    virtual ~BulkTransfers() = default;

    // Firmware below 1.1, from 1.1 and from 1.2; op 1 reads everything from
    // the device, the other ops are those of the transfers themselves.
    virtual void SyncDevice10(Integer op, Integer arg) = 0;
    virtual void SyncDevice11(Integer op, Integer arg) = 0;
    virtual void SyncDevice12(Integer op, Integer arg) = 0;
    // Sends the whole image (mode 0) or the scene just opened (mode 1).
    virtual void TransmitAll(Integer mode) = 0;

    // Set while the projector-command editor is open, which sends its set
    // through SyncDevice11 op 2: the editor is closed before the set is sent
    // and shown again modally, filled from the image, before the op ends.
    // Unset, nothing is closed or shown.
    std::function<void()> CloseUserDefineEditor;
    std::function<void()> ShowUserDefineEditorModal;
};

} // namespace kdm
