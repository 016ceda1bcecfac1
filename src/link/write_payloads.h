#pragma once

// The per-kind builders behind SetWriteCommand and the byte helpers they
// share. Positions count from 0 at the first code letter, as the device's
// layouts do. Every builder returns an empty array when it builds nothing.

#include "model/parameter_image.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>

namespace kdm::payload {

// One command under construction: zero-filled, so a position a layout does
// not write goes out as 0, with the code in positions 0-3.
class Frame {
public:
    Frame(QByteArrayView code, int length);

    void Set(int position, std::uint8_t byte);
    // The text's bytes as they are: a character never set goes out as 0.
    void SetText(int position, std::span<const std::uint8_t> text);
    // Three bytes a band from position on: frequency, Q and gain codes.
    void SetBands(int position, std::span<const EqBand> bands);

    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// '0' + n with n kept within lowest..highest: the device's range of the byte.
std::uint8_t DigitWithin(int n, int lowest, int highest);

// '0' + selector for the current settings (0) and scene memories 1-20.
std::optional<std::uint8_t> MemorySelector(int selector);
// '0' + scene for scenes 1-20.
std::optional<std::uint8_t> SceneSelector(int scene);

// Four letters from position 4 x index of a family text; empty when the
// index lies outside it.
QByteArray FamilyCode(QByteArrayView family, int index);

QByteArray BuildInputChannel(const ParameterImage& image, int selector, int sub);
QByteArray BuildOutputChannel(const ParameterImage& image, int selector, int sub);
QByteArray BuildSpeakers(const ParameterImage& image, int selector);

QByteArray BuildAutoMixSwitch(const ParameterImage& image);
QByteArray BuildRoutingRow(const ParameterImage& image, int selector, int sub);
QByteArray BuildFaderGroup(const ParameterImage& image, int selector, int sub);
QByteArray BuildLine4Select(int sub);
QByteArray BuildMute(const ParameterImage& image, int sub);
QByteArray BuildAllMutes(const ParameterImage& image, int selector);

QByteArray BuildRemotePorts(const ParameterImage& image);
// The projector code goes as ProjectorCodeSent(held, deviceProjectorCode) gives it.
QByteArray BuildMachineProjector(const ParameterImage& image, std::optional<Integer> deviceProjectorCode);
QByteArray BuildControlTest(const ParameterImage& image, int sub);
QByteArray BuildOutputSwitch(bool on, int sub);

QByteArray BuildInfoText(const ParameterImage& image);
QByteArray BuildSceneRecall(int scene);
QByteArray BuildSceneStore(const ParameterImage& image, int scene);
QByteArray BuildFeedbackSetup(const ParameterImage& image, int sub);
QByteArray BuildLock(const ParameterImage& image);
QByteArray BuildRecallAssign(const ParameterImage& image);
QByteArray BuildReset();

QByteArray BuildUserFormat(const ParameterImage& image);
QByteArray BuildUserCommand(const ParameterImage& image, int sub);
QByteArray BuildUserTest(int sub);
QByteArray BuildAutoMixParams(const ParameterImage& image);

} // namespace kdm::payload
