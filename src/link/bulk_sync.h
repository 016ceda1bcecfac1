#pragma once

// The whole-image transfers of the three firmware generations: each is one
// blocking call that sends its commands one at a time, waits for every reply
// while handling events, keeps the editor window disabled and, for the long
// ones, shows the progress dialog (during which the main window cannot be
// closed).

#include "link/bulk_link.h"
#include "link/firmware_generation.h"
#include "link/scene_transfer.h"
#include "link/transfer_display.h"

#include <functional>

namespace kdm {

// The pause after the twenty scene-store commands of a bulk write.
inline constexpr int SceneHeaderPauseMs = 300;

class BulkSync final : public BulkTransfers {
public:
    BulkSync(LinkParts parts, TransferDisplay& display);

    // Firmware below 1.1; its ops 2 and 4 to 7 serve every firmware (see SyncOp).
    void SyncDevice10(Integer op, Integer selector) override;
    // Firmware 1.1: ops 0 and 1 add the user-defined projector set; op 2 sends
    // that set alone (with every firmware from 1.1).
    void SyncDevice11(Integer op, Integer selector) override;
    // Firmware 1.2 and later: ops 0 and 1 add the automix parameters.
    void SyncDevice12(Integer op, Integer selector) override;
    // Sends everything (mode 0, by the firmware's routine) or the opened scene
    // (mode 1) with the eight input strips muted and the fader mode at 1
    // meanwhile; afterwards the fader mode is 0 and the device holds every
    // mute of the image.
    // Nothing of it counts as the user's change.
    void TransmitAll(Integer mode) override;

    // The scene transfers' plan of the last synchronisation.
    const BulkProgress& Progress() const { return progress_; }

private:
    struct Frame {
        bool ShowsProgress = true;
        std::function<void()> BeforeProgress{};
        std::function<void()> AfterProgress{};
    };
    // Entry and exit of every op: the status poll off, the editor window
    // disabled, the progress dialog shown; all undone at the end.
    void RunFramed(const Frame& frame, const std::function<void()>& op);
    // Ops 0 and 1, alike in every generation but for its command lists;
    // false for any other op.
    bool RunWholeImageOp(FirmwareGeneration generation, Integer op, Integer selector);

    void WriteEverything(FirmwareGeneration generation, Integer selector);
    void ReadEverything(FirmwareGeneration generation, Integer selector);
    void WriteSceneBlockSet(Integer selector);
    void SendShownChannels();
    void SendInputRows(Integer kind);
    void WriteUserDefineSet(Integer selector);
    void SetFaderMode(Integer mode);

    BulkLink link_;
    LinkParts& parts_;
    TransferDisplay& display_;
    BulkProgress progress_;
    SceneTransfer scenes_;
};

} // namespace kdm
