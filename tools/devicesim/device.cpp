/*
 * Answers command frames as the device does. A frame is checked against the catalogue, then a read
 * has its data built and a write changes the state; a failed check ends in 'N' CR. Most state lies
 * in the store's blocks, while the feedback run keeps its own and is asked for a report at each
 * status read. Mute changes go to the MTS block, and the status and input channel replies take the
 * mutes from there as they are built.
 */
#include "devicesim/device.h"

#include "devicesim/scene_recall.h"

#include <QRegularExpression>

#include <algorithm>

namespace kdm::devicesim {

namespace {

constexpr char Current = '0';
constexpr char NoSelector = DeviceStore::NoSelector;

// Positions of the status reply that the device's live state fills.
constexpr int StatusOutputsOn = 38; // control outputs 0-5; 39 holds 6-9
constexpr int StatusMutes = 64;     // 64-69 mutes, 70 LINE 4 selection: the RMTS block
constexpr int StatusScene = 71;
constexpr int StatusLock = 72;
constexpr int StatusFeedbackProgress = 73;
constexpr int NotchPosition = 22; // in the stored settings of a microphone channel

// Scene leaves out '0', since the current settings are not a scene to recall or store.
bool selectorValid(SelectorKind kind, char selector)
{
    switch (kind) {
    case SelectorKind::None:
        return true;
    case SelectorKind::Memory:
        return selector >= FirstSelector && selector <= LastSelector;
    case SelectorKind::Scene:
        return selector > FirstSelector && selector <= LastSelector;
    }
    return false;
}

// Where mute number n (inputs 0-7, outputs 1-8, groups, RECOUTs, speakers)
// sits in the all-mutes block: {byte, bit}.
std::pair<int, int> mutePosition(int n)
{
    // Byte 3 is shared by three ranges: 14-15 take bits 0-1, 24-25 bits 2-3 and 26-27 bits 4-5, so
    // n = 25 gives {3, 3}. Nothing is checked here; the caller keeps n within 0 to 27.
    if (n < 6) return {0, n};
    if (n < 8) return {1, n - 6};
    if (n < 14) return {2, n - 8};
    if (n < 16) return {3, n - 14};
    if (n < 18) return {4, n - 16};
    if (n < 24) return {5, n - 18};
    if (n < 26) return {3, n - 24 + 2};
    return {3, n - 26 + 4};
}

Answer refusal()
{
    return {QByteArray("N\r"), {}};
}

} // namespace

std::optional<Firmware> Firmware::parse(QStringView text)
{
    // Both decimals are required: "1.20" gives 120 hundredths, while "1.2" is rejected.
    static const QRegularExpression pattern(QStringLiteral("^(\\d)\\.(\\d\\d)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Firmware{text.toLatin1(), m.captured(1).toInt() * 100 + m.captured(2).toInt()};
}

Device::Device(Firmware firmware, bool faderResetPending, int feedbackReplies)
    : firmware_(std::move(firmware)), faderResetPending_(faderResetPending), feedback_(feedbackReplies)
{
}

Answer Device::answer(QByteArrayView frame)
{
    // first() must not be asked for more than the frame holds; a frame cut short then matches no
    // code.
    const CommandSpec* command = findCommand(frame.first(std::min<qsizetype>(4, frame.size())));
    if (!command || frame.size() != command->length || firmware_.hundredths < command->minFirmware)
        return refusal();
    // Byte 4 exists once the length has been checked, because each catalogue entry with a selector
    // is at least five bytes long.
    const char selector = command->selector == SelectorKind::None ? NoSelector : frame[4];
    if (!selectorValid(command->selector, selector))
        return refusal();
    if (command->isRead())
        return {'A' + readReply(*command, selector) + '\r', command->code};
    if (!applyWrite(*command, frame))
        return refusal();
    return {QByteArray("A\r"), {}};
}

bool Device::applyWrite(const CommandSpec& command, QByteArrayView frame)
{
    const QByteArray stem = command.stem();
    // The feedback-reducer command is kept like a block and also starts or stops the run.
    if (stem == "FRS" && !feedback_.command(frame[4]))
        return false;
    // The data is what follows the code and selector: a CIM1 of 45 bytes leaves 40. CFRS comes
    // here too, but only after the feedback run has accepted its value, so a refused one is not
    // stored.
    if (command.keepsBlock) {
        const char selector = command.selector == SelectorKind::None ? NoSelector : frame[4];
        return store_.setBlock(stem, selector, frame.last(command.dataLength()).toByteArray());
    }
    // CRST has no byte after its code.
    const char value = frame.size() > 4 ? frame[4] : 0;
    if (stem == "RCL") {
        recall(value);
    } else if (stem == "LCK") {
        store_.setByte("AST", NoSelector, StatusLock, value);
    } else if (stem == "PON" || stem == "POF") {
        const int output = value - '1';
        if (output < 0 || output > 9)
            return false;
        // '1' to ':' are outputs 0 to 9, six to a byte: '8' is output 7, which is bit 1 of byte
        // 39.
        store_.setBit("AST", NoSelector, StatusOutputsOn + output / 6, output % 6, stem == "PON");
    } else if (stem == "SEL") {
        if (value < '0' || value > '6')
            return false;
        store_.setByte("MTS", Current, 6, value);
    } else if (stem == "MUT") {
        // Mutes 0 to 27 arrive as '0' to 'K': ':' is mute 10, which lies in byte 2, bit 2.
        const int n = value - '0';
        const char state = frame[5];
        if (n < 0 || n > 27 || (state != 'A' && state != '@'))
            return false;
        const auto [byte, bit] = mutePosition(n);
        store_.setBit("MTS", Current, byte, bit, state == 'A');
    } else if (stem == "RST") {
        store_.reset();
    }
    return true;
}

void Device::recall(char scene)
{
    // The scene number is written last, so nothing recallScene does to the blocks can replace it.
    recallScene(store_, scene);
    store_.setByte("AST", NoSelector, StatusScene, scene);
}

QByteArray Device::readReply(const CommandSpec& command, char selector)
{
    const QByteArray stem = command.stem();
    if (stem == "AST")
        return statusReply();
    if (stem.startsWith("IM") || stem.startsWith("IL"))
        return inputChannelReply(command, selector);
    if (stem == "STR") {
        // Recall filters and empty mark of all twenty scenes, two bytes each.
        QByteArray reply;
        // Skips the eight bytes of the name in each STR block; twenty scenes give 40 bytes.
        for (char scene = FirstSelector + 1; scene <= LastSelector; ++scene)
            reply += store_.block("STR", scene).mid(8, 2);
        return reply;
    }
    if (stem == "SCI")
        return store_.block("STR", selector).left(8);
    // Pads or cuts the version to seven characters, so "1.20" gets three spaces, and the
    // fader-reset mark makes eight.
    if (stem == "VER")
        return firmware_.text.leftJustified(7, ' ', true) + (faderResetPending_ ? '1' : '0');
    if (stem == "UDF") {
        // The format is followed by the highest projector protocol code known:
        // 9 from firmware 1.20 on, 6 before.
        return store_.block("UDF", NoSelector) + (firmware_.hundredths >= 120 ? '9' : '6');
    }
    if (stem == "CSB")
        return QByteArray(1, char('0' + 11)); // machine types up to 11, Cassette Deck
    return store_.block(stem, selector);
}

QByteArray Device::statusReply()
{
    // Asks the run for its next report, so this must happen just once per status reply.
    const FeedbackRun::Report feedback = feedback_.nextStatus();
    // Stored before the AST block is fetched below, so this reply already carries the new
    // progress.
    store_.setByte("AST", NoSelector, StatusFeedbackProgress, char('0' + feedback.progress));
    if (feedback.finished) {
        const QByteArray stem = "IM" + QByteArray::number(*feedback.finished + 1);
        QByteArray settings = store_.block(stem, Current);
        // Replaces bytes 22 to 36; notches must give exactly 15 bytes for the block to keep its
        // length. finished counts channels from 0, so 0 changes IM1.
        settings.replace(NotchPosition, 15, FeedbackRun::notches(*feedback.finished));
        store_.setBlock(stem, Current, settings);
    }
    QByteArray status = store_.block("AST", NoSelector);
    // Laid over the copy only, at 64 to 70; the stored AST block is left as it is.
    status.replace(StatusMutes, 7, store_.block("MTS", Current));
    return status;
}

// The input channel replies report the channel's mute in bit 3 of their flag
// set, which the channel write never carries.
QByteArray Device::inputChannelReply(const CommandSpec& command, char selector) const
{
    const QByteArray stem = command.stem();
    QByteArray reply = store_.block(stem, selector);
    // Taken with the same selector, so reading a scene memory reports that scene's mutes and not
    // the current ones.
    const QByteArray mutes = store_.block("MTS", selector);
    // These values are for IL4, whose flags lie further back than those of the other channels.
    int strip = 7;
    int flags = 54;
    if (stem == "IL3") {
        strip = 6;
        flags = 9;
    } else if (stem.startsWith("IM")) {
        // IM1 to IM6 are mutes 0 to 5: IM3 gives 2, which is byte 0, bit 2.
        strip = stem.back() - '1';
        flags = 9;
    }
    const auto [byte, bit] = mutePosition(strip);
    const bool muted = mutes[byte] & (1 << bit);
    // Bit 3 is cleared first, so a value written there never shows: a flag byte '@' is sent as 'H'
    // when the channel is muted.
    reply[flags] = char((reply[flags] & ~0x08) | (muted ? 0x08 : 0));
    return reply;
}

} // namespace kdm::devicesim
