#include "devicesim/device_store.h"

#include "devicesim/command_catalogue.h"

namespace kdm::devicesim {

namespace {

constexpr int StatusLength = 74;

QByteArray name(const QByteArray& text)
{
    return text.leftJustified(8, ' ', true);
}

QByteArray times(int count, const char* part)
{
    return QByteArray(part).repeated(count);
}

// Equaliser bands at Q 1.0 and 0 dB: an input's at 100 Hz, 1 kHz and 10 kHz,
// an output's from 63 Hz to 16 kHz (OUTPUT 3 to 8 carry the first four). The
// notches sit at 1 kHz, 0 dB, with the Q code of 10 as the program sends them.
const char* const InputBands = "&:NN:Nv:N";
const char* const OutputBands = "$:N*:N6:NB:NN:NZ:Nf:Nn:Nr:Nz:N}:N";
const char* const FlatNotch = "NFN";

// The default factory state, the one the factory file beside the program holds
// (src/model/default_image.cpp says each value and why): names,
// microphones at -50 dBu and lines at -10 dBu, trims at 0 dB, input faders
// down, output faders and speaker outputs at 0 dB, nothing muted or switched,
// LINE 4A selected, every scene memory empty.
std::map<DeviceStore::Key, QByteArray> buildFactoryBlocks()
{
    constexpr char Current = '0';
    constexpr char None = DeviceStore::NoSelector;
    std::map<DeviceStore::Key, QByteArray> b;

    for (int m = 1; m <= 6; ++m) {
        b[{"IM" + QByteArray::number(m), Current}] =
            name("MIC " + QByteArray::number(m)) + ":@" + InputBands + "&/0" + times(5, FlatNotch) + "0:0";
    }
    const QByteArray lineBands = QByteArray(InputBands).left(6);
    b[{"IL3", Current}] = name("LINE 3") + "0@" + lineBands + ":0";
    QByteArray line4;
    for (char source = 'A'; source <= 'F'; ++source)
        line4 += name(QByteArray("LINE 4") + source);
    b[{"IL4", Current}] = line4 + "000000@" + lineBands + ":0";
    b[{"AMX", None}] = ";31@@";

    const char* const rows[] = {"RL1", "RL2", "RL3", "RL4", "RL5", "RL6", "RL7", "RL8", "RR1", "RR2"};
    for (const char* row : rows)
        b[{row, Current}] = times(16, "Y") + "@@@";

    for (int o = 1; o <= 8; ++o) {
        const int bands = o <= 2 ? 11 : 4;
        b[{"OL" + QByteArray::number(o), Current}] =
            name("OUTPUT " + QByteArray::number(o)) + ":@" + QByteArray(OutputBands).left(3 * bands) + "0:Y";
    }
    b[{"OR1", Current}] = name("RECOUT 1") + ":";
    b[{"OR2", Current}] = name("RECOUT 2") + ":";
    b[{"OSP", Current}] = "@" + name("SP OUT 1") + "0Y" + name("SP OUT 2") + "1Y";

    b[{"PIO", None}] = times(44, "0");
    b[{"SIO", None}] = times(7, "0@") + "@@" + "000" + "222" + "00";

    b[{"GFA", Current}] = name("MASTER A") + "@@@@";
    b[{"GFB", Current}] = name("MASTER B") + "@@@@";
    for (int g = 1; g <= 6; ++g)
        b[{"GF" + QByteArray::number(g), Current}] = name("REMOTE " + QByteArray::number(g)) + "@@@@";

    b[{"INF", None}] = "0" + times(128, " ");
    // Scene s: blank name, no recall filter, empty mark (bit 5) set.
    for (char scene = '1'; scene <= LastSelector; ++scene)
        b[{"STR", scene}] = name("") + "`@";
    b[{"RSA", None}] = "1111";
    b[{"MTS", Current}] = "@@@@@@1"; // nothing muted, LINE 4A selected

    b[{"UDF", None}] = name("") + "005908";
    const char* const userCommands[] = {"UON", "UST", "UV1", "UV2", "US1", "US2",
                                        "UR1", "UR2", "UC1", "UC2", "UL1", "UL2"};
    for (const char* command : userCommands)
        b[{command, None}] = times(48, " ");
    const char automix[] = {89, 53, 61, 65, 62, 71, 69, 102, 52, 65, 64, 127, 127, 79};
    b[{"AMP", None}] = QByteArray(automix, sizeof automix);

    // Meters at the bottom, no lamp lit, the faders where the settings put
    // them (inputs down, outputs and groups at 0 dB), nothing muted, LINE 4A
    // selected, no scene, fader mode 0, panel unlocked, feedback reducer idle.
    b[{"AST", None}] = times(24, "0") + times(16, "@") + times(8, "0") + times(16, "Y") + times(6, "@") + "10@0";
    return b;
}

const std::map<DeviceStore::Key, QByteArray>& factoryBlocks()
{
    static const std::map<DeviceStore::Key, QByteArray> blocks = buildFactoryBlocks();
    return blocks;
}

} // namespace

int blockLength(QByteArrayView stem)
{
    if (stem == "AST")
        return StatusLength;
    const CommandSpec* write = findWrite(stem);
    return write && write->keepsBlock ? write->dataLength() : 0;
}

bool selectorFits(QByteArrayView stem, char selector)
{
    if (blockLength(stem) == 0)
        return false;
    const CommandSpec* write = findWrite(stem);
    switch (write ? write->selector : SelectorKind::None) {
    case SelectorKind::None:
        return selector == DeviceStore::NoSelector;
    case SelectorKind::Memory:
        return selector >= FirstSelector && selector <= LastSelector;
    case SelectorKind::Scene:
        return selector > FirstSelector && selector <= LastSelector;
    }
    return false;
}

DeviceStore::DeviceStore() : factory_(factoryBlocks()), blocks_(factory_) {}

void DeviceStore::reset()
{
    blocks_ = factory_;
}

bool DeviceStore::setFactoryBlock(QByteArrayView stem, char selector, const QByteArray& data)
{
    if (!setBlock(stem, selector, data))
        return false;
    factory_[{stem.toByteArray(), selector}] = data;
    return true;
}

QByteArray DeviceStore::block(QByteArrayView stem, char selector) const
{
    const QByteArray key = stem.toByteArray();
    if (const auto it = blocks_.find({key, selector}); it != blocks_.end())
        return it->second;
    if (selector > FirstSelector && selector <= LastSelector) {
        if (const auto factory = factory_.find({key, FirstSelector}); factory != factory_.end())
            return factory->second;
    }
    return {};
}

bool DeviceStore::setBlock(QByteArrayView stem, char selector, const QByteArray& data)
{
    if (!selectorFits(stem, selector) || data.size() != blockLength(stem))
        return false;
    blocks_[{stem.toByteArray(), selector}] = data;
    return true;
}

void DeviceStore::setByte(QByteArrayView stem, char selector, int position, char value)
{
    QByteArray data = block(stem, selector);
    if (position < 0 || position >= data.size())
        return;
    data[position] = value;
    setBlock(stem, selector, data);
}

void DeviceStore::setBit(QByteArrayView stem, char selector, int position, int bit, bool on)
{
    const QByteArray data = block(stem, selector);
    if (position < 0 || position >= data.size())
        return;
    const char mask = char(1 << bit);
    setByte(stem, selector, position, on ? char(data[position] | mask) : char(data[position] & ~mask));
}

} // namespace kdm::devicesim
