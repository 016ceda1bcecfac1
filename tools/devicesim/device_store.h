#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <map>
#include <utility>

namespace kdm::devicesim {

// The device's memory as blocks of data bytes, keyed by the three letters that a
// write and its read share ("IM1") and by the selector byte the write carried
// ('0' current settings, '1'..'D' a scene memory or scene, NoSelector when the
// command has none). A block holds the write's data without code and selector.
// The status ("AST") has no write; its block holds the 74 status bytes.
class DeviceStore {
public:
    static constexpr char NoSelector = '-';
    using Key = std::pair<QByteArray, char>;

    DeviceStore();

    // Back to the factory state (the device's reset command).
    void reset();
    // Makes data the block of the factory state, which the device then holds
    // too; false (and nothing changed) as for setBlock. By default the
    // factory state is the one the program's factory file holds; a device's
    // may differ.
    bool setFactoryBlock(QByteArrayView stem, char selector, const QByteArray& data);

    // The block as held; a scene memory never written reads as the factory
    // block of the current settings. Empty when the device holds no such block.
    QByteArray block(QByteArrayView stem, char selector) const;
    // Replaces a block; false (and nothing changed) when the stem, the selector
    // or the length do not fit a block of the device.
    bool setBlock(QByteArrayView stem, char selector, const QByteArray& data);
    // Changes one byte or one bit of a block the device holds.
    void setByte(QByteArrayView stem, char selector, int position, char value);
    void setBit(QByteArrayView stem, char selector, int position, int bit, bool on);

    // Every block held: the factory blocks and whatever was written since.
    const std::map<Key, QByteArray>& blocks() const { return blocks_; }

private:
    std::map<Key, QByteArray> factory_;
    std::map<Key, QByteArray> blocks_;
};

// The byte length of a block of this stem; 0 when the device keeps no such block.
int blockLength(QByteArrayView stem);
// Whether a block of this stem can be held under this selector.
bool selectorFits(QByteArrayView stem, char selector);

} // namespace kdm::devicesim
