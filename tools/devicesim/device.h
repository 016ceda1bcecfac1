#pragma once

#include "devicesim/command_catalogue.h"
#include "devicesim/device_store.h"
#include "devicesim/feedback_run.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace kdm::devicesim {

// The firmware the simulated device reports; its generation decides which
// commands it knows (user-defined projector set from 1.10, automix
// parameters from 1.20, machine-type limit from 1.30).
struct Firmware {
    QByteArray text = "1.30";
    int hundredths = 130;

    // "d.dd"; nothing for any other text.
    static std::optional<Firmware> parse(QStringView text);
};

// The device's answer to one frame, exactly as it goes on the wire.
struct Answer {
    QByteArray bytes;    // 'A', reply data, CR; or 'A' CR for a write; or 'N' CR
    QByteArray readCode; // the read this answers; empty for writes and refusals

    bool accepted() const { return bytes.startsWith('A'); }
    // The reply data between the 'A' and the CR.
    QByteArray data() const { return accepted() ? bytes.mid(1, bytes.size() - 2) : QByteArray(); }
};

class Device {
public:
    // feedbackReplies: the status replies a feedback-reducer set-up takes.
    explicit Device(Firmware firmware = {}, bool faderResetPending = false, int feedbackReplies = 4);

    // One received frame without its closing carriage return. A frame that is
    // not a command of this firmware, has the wrong length or an invalid
    // selector or value is refused and changes nothing.
    Answer answer(QByteArrayView frame);

    // Recalls scene ('1'..'D') as the recall command and the device's panel
    // do: the groups its recall filter names into the current settings, then
    // its number into the status.
    void recall(char scene);

    DeviceStore& store() { return store_; }
    const DeviceStore& store() const { return store_; }

private:
    bool applyWrite(const CommandSpec& command, QByteArrayView frame);
    QByteArray readReply(const CommandSpec& command, char selector);
    QByteArray statusReply();
    QByteArray inputChannelReply(const CommandSpec& command, char selector) const;

    Firmware firmware_;
    bool faderResetPending_;
    DeviceStore store_;
    FeedbackRun feedback_;
};

} // namespace kdm::devicesim
