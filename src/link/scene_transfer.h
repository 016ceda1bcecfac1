#pragma once

// One scene memory moved between the image and the device, as one step of a
// whole-image transfer: written by recalling it into the working records and
// sending them to that memory, or read into the working records and stored.

#include "link/bulk_link.h"
#include "link/transfer_display.h"

namespace kdm {

inline constexpr Integer SceneWriteOp = 0;
inline constexpr Integer SceneReadOp = 1;
// Progress steps a synchronisation plans for each stored scene.
inline constexpr Integer ProgressStepsPerScene = 9;

class SceneTransfer {
public:
    SceneTransfer(BulkLink& link, TransferDisplay& display, BulkProgress& progress);

    // op 0 writes, op 1 reads scene memory scene + 1 (scene 0..19). Each
    // finished row advances the progress bar by one step of the caller's plan.
    // While no transfer may send (BulkBusy clear, the port closed) the scene
    // still moves between the image's memory and its working records.
    void TransferScene(Integer op, Integer scene);

private:
    void RowDone();

    BulkLink& link_;
    TransferDisplay& display_;
    BulkProgress& progress_;
};

} // namespace kdm
