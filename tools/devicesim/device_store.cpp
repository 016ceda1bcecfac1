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

// 1 kHz, Q 1.0, 0 dB; the notch bands carry the Q code of 10 as the program sends them.
const char* const FlatBand = "N:N";
const char* const FlatNotch = "NFN";

// A factory state that every range of the program's reply check admits: names,
// flat equaliser bands, trims at 0 dB, faders and attenuations fully down,
// nothing muted or switched, every scene memory empty.
std::map<DeviceStore::Key, QByteArray> buildFactoryBlocks()
{
    constexpr char Current = '0';
    constexpr char None = DeviceStore::NoSelector;
    std::map<DeviceStore::Key, QByteArray> b;

    for (int m = 1; m <= 6; ++m) {
        b[{"IM" + QByteArray::number(m), Current}] =
            name("MIC " + QByteArray::number(m)) + "0@" + times(3, FlatBand) + "&/0"
            + times(5, FlatNotch) + "0:0";
    }
    b[{"IL3", Current}] = name("LINE 3") + "0@" + times(2, FlatBand) + ":0";
    QByteArray line4;
    for (char source = 'A'; source <= 'F'; ++source)
        line4 += name(QByteArray("LINE 4") + source);
    b[{"IL4", Current}] = line4 + "000000@" + times(2, FlatBand) + ":0";
    b[{"AMX", None}] = ";31@@";

    const char* const rows[] = {"RL1", "RL2", "RL3", "RL4", "RL5", "RL6", "RL7", "RL8", "RR1", "RR2"};
    for (const char* row : rows)
        b[{row, Current}] = times(16, "Y") + "@@@";

    for (int o = 1; o <= 8; ++o) {
        const int bands = o <= 2 ? 11 : 4;
        b[{"OL" + QByteArray::number(o), Current}] =
            name("OUTPUT " + QByteArray::number(o)) + ":@" + times(bands, FlatBand) + "0:0";
    }
    b[{"OR1", Current}] = name("RECOUT 1") + ":";
    b[{"OR2", Current}] = name("RECOUT 2") + ":";
    b[{"OSP", Current}] = "@" + name("SP OUT 1") + "00" + name("SP OUT 2") + "10";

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
    b[{"MTS", Current}] = "@@@@@@0";

    b[{"UDF", None}] = name("") + "005908";
    const char* const userCommands[] = {"UON", "UST", "UV1", "UV2", "US1", "US2",
                                        "UR1", "UR2", "UC1", "UC2", "UL1", "UL2"};
    for (const char* command : userCommands)
        b[{command, None}] = times(48, " ");
    const char automix[] = {89, 53, 61, 65, 62, 71, 69, 102, 52, 65, 64, 127, 127, 79};
    b[{"AMP", None}] = QByteArray(automix, sizeof automix);

    // Meters and fader positions at the bottom, no lamp lit, no scene, fader
    // mode 0, panel unlocked, feedback reducer idle.
    b[{"AST", None}] = times(24, "0") + times(16, "@") + times(24, "0") + times(6, "@") + "00@0";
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

DeviceStore::DeviceStore() : blocks_(factoryBlocks()) {}

void DeviceStore::reset()
{
    blocks_ = factoryBlocks();
}

QByteArray DeviceStore::block(QByteArrayView stem, char selector) const
{
    const QByteArray key = stem.toByteArray();
    if (const auto it = blocks_.find({key, selector}); it != blocks_.end())
        return it->second;
    if (selector > FirstSelector && selector <= LastSelector) {
        if (const auto factory = factoryBlocks().find({key, FirstSelector}); factory != factoryBlocks().end())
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
