#include "devicesim/scene_recall.h"

#include <QList>

#include <vector>

namespace kdm::devicesim {

namespace {

constexpr char Current = '0';

// The groups of a recall filter, numbered as the bits of a scene store's two
// filter bytes: groups 1-5 in bits 0-4 of the first, 6-10 of the second.
enum Group {
    InputFunction = 1, InputMuting, InputFader, AvSelector, Routing,
    OutputFunction, OutputMuting, OutputFader, GroupMuting, GroupFader,
};

// The bytes of one block that a group takes.
struct Part {
    Group group;
    QByteArray stem;
    int first;
    int count;
};

// Which bytes of a channel block a group takes: a channel's block ends with
// its fader's level, which is a group of its own.
enum class Span { Whole, Settings, Fader };

std::vector<Part> buildParts()
{
    std::vector<Part> parts;
    const auto add = [&parts](Group group, const char* stems, Span span) {
        for (const QByteArray& stem : QByteArray(stems).split(' ')) {
            const int length = blockLength(stem);
            switch (span) {
            case Span::Whole: parts.push_back({group, stem, 0, length}); break;
            case Span::Settings: parts.push_back({group, stem, 0, length - 1}); break;
            case Span::Fader: parts.push_back({group, stem, length - 1, 1}); break;
            }
        }
    };
    const char* const inputs = "IM1 IM2 IM3 IM4 IM5 IM6 IL3 IL4";
    const char* const outputs = "OL1 OL2 OL3 OL4 OL5 OL6 OL7 OL8";
    add(InputFunction, inputs, Span::Settings);
    add(InputFader, inputs, Span::Fader);
    add(Routing, "RL1 RL2 RL3 RL4 RL5 RL6 RL7 RL8 RR1 RR2", Span::Whole);
    add(OutputFunction, outputs, Span::Settings);
    add(OutputFunction, "OR1 OR2 OSP", Span::Whole);
    add(OutputFader, outputs, Span::Fader);
    add(GroupFader, "GFA GFB GF1 GF2 GF3 GF4 GF5 GF6", Span::Whole);
    // The all-mutes block: two bytes each for the inputs, the outputs with the
    // speaker outputs, and the fader groups; then the LINE 4 selection.
    parts.push_back({InputMuting, "MTS", 0, 2});
    parts.push_back({OutputMuting, "MTS", 2, 2});
    parts.push_back({GroupMuting, "MTS", 4, 2});
    parts.push_back({AvSelector, "MTS", 6, 1});
    return parts;
}

bool filterHolds(const QByteArray& filter, Group group)
{
    const int bit = group - 1;
    return filter.size() == 2 && (filter[bit / 5] & (1 << bit % 5)) != 0;
}

} // namespace

void recallScene(DeviceStore& store, char scene)
{
    static const std::vector<Part> parts = buildParts();
    // Name, then the two filter bytes; "all groups" sets all five bits of both.
    const QByteArray filter = store.block("STR", scene).mid(8, 2);
    for (const Part& part : parts) {
        if (!filterHolds(filter, part.group))
            continue;
        QByteArray current = store.block(part.stem, Current);
        current.replace(part.first, part.count, store.block(part.stem, scene).mid(part.first, part.count));
        store.setBlock(part.stem, Current, current);
    }
}

} // namespace kdm::devicesim
