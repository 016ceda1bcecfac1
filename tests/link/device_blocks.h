#pragma once

// What the device holds once it has been sent a whole image, block by block,
// keyed as the device simulator keys its memory ("IM1 0": the data of the
// last CIM1 to the current settings, "STR 5": scene 5's store command), so
// that an image and the simulator's state can be compared either way.

#include "link/bulk_command_lists.h"
#include "link/write_commands.h"
#include "model/scene_sections.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <map>

namespace kdm::test {

using DeviceBlocks = QMap<QString, QByteArray>;

inline char SelectorChar(int memory) { return static_cast<char>('0' + memory); }

// One write command's block: its data without code and selector byte.
inline void AddBlock(DeviceBlocks& blocks, const ParameterImage& image, Integer kind, Integer selector, Integer sub)
{
    static constexpr Integer WithSelector[] = {WriteKind::InputChannel, WriteKind::RoutingRow, WriteKind::OutputChannel,
                                               WriteKind::Speakers,     WriteKind::FaderGroup, WriteKind::SceneStore,
                                               WriteKind::AllMutes};
    const bool hasSelector = std::ranges::find(WithSelector, kind) != std::end(WithSelector);
    const QByteArray command = SetWriteCommand(image, kind, selector, sub);
    const QString key = QString::fromLatin1(command.mid(1, 3)) + QLatin1Char(' ')
        + QLatin1Char(hasSelector ? SelectorChar(selector) : '-');
    blocks.insert(key, command.mid(hasSelector ? 5 : 4));
}

inline void AddRows(DeviceBlocks& blocks, const ParameterImage& image, std::span<const CommandRow> rows, Integer selector)
{
    for (const CommandRow& row : rows) {
        for (Integer sub = 0; sub <= row.HighestSub; ++sub)
            AddBlock(blocks, image, row.Kind, selector, sub);
    }
}

// Every block a whole-image write leaves on a device of that firmware
// (hundredths). The mutes of the current settings are left out: the
// write-everything sends them one by one, into the device's block of all
// mutes, which no single command of the image gives whole.
inline DeviceBlocks BlocksOfImage(const ParameterImage& image, int hundredths)
{
    const FirmwareGeneration generation = GenerationOf(hundredths / 100.0);
    DeviceBlocks blocks;
    std::vector<CommandRow> rows = WriteEverythingRows(generation, 0);
    std::erase_if(rows, [](const CommandRow& row) {
        // kept as live state, not as blocks
        return row.Kind == WriteKind::Lock || row.Kind == WriteKind::Line4Select || row.Kind == WriteKind::Mute;
    });
    AddRows(blocks, image, rows, 0);
    for (Integer memory = 1; memory <= SceneCount; ++memory) {
        AddBlock(blocks, image, WriteKind::SceneStore, memory, 0);
        if (isTrue(image.SceneEmpty[memory - 1]))
            continue;
        ParameterImage scene = image;
        for (int section = SectionInputFunction; section <= SectionGroupFader; ++section)
            RecallSceneSection(scene, section, memory);
        std::vector<CommandRow> sceneRows(SceneWriteRows().begin(), SceneWriteRows().end());
        std::erase_if(sceneRows, [](const CommandRow& row) {
            // The automix switch has no memory; the scene's store command is above.
            return row.Kind == WriteKind::AutoMixSwitch || row.Kind == WriteKind::SceneStore;
        });
        AddRows(blocks, scene, sceneRows, memory);
    }
    return blocks;
}

// The blocks of expected that the device holds otherwise, with both values.
inline QStringList DifferingBlocks(const DeviceBlocks& expected, const DeviceBlocks& held)
{
    QStringList differences;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QByteArray got = held.value(it.key());
        if (got != it.value())
            differences << QStringLiteral("%1: image %2, device %3")
                               .arg(it.key(), QString::fromLatin1(it.value()), QString::fromLatin1(got));
    }
    return differences;
}

} // namespace kdm::test
