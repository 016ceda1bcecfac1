// Write everything and read everything: the scene headers, every stored
// scene memory and the current settings, in the generation's command lists.

#include "link/bulk_command_lists.h"
#include "link/bulk_sync.h"
#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/shadow_of_image.h"
#include "link/write_commands.h"
#include "model/mix_records.h"

#include <algorithm>

namespace kdm {

namespace {

Integer PlannedSceneSteps(const ParameterImage& image)
{
    const auto stored = std::ranges::count(image.SceneEmpty, False);
    return static_cast<Integer>(ProgressStepsPerScene * stored);
}

QString SceneText(int memory) { return QStringLiteral("SCENE No.%1").arg(memory); }

} // namespace

void BulkSync::WriteEverything(FirmwareGeneration generation, Integer selector)
{
    ImageStore& store = parts_.Store;
    ParameterImage& image = store.Image;
    link_.SetBusy(true);

    // Each scene's name, recall filter and empty mark, through the ordinary
    // write path, which sends the current scene's; the user's scene is current again after.
    const Integer userScene = image.SceneHeader.CurrentScene;
    for (Integer memory = 1; memory <= SceneCount; ++memory) {
        image.SceneHeader.CurrentScene = memory;
        parts_.SendUnchanged(DirtySceneStore);
    }
    image.SceneHeader.CurrentScene = userScene;
    parts_.Link.RunOneShot(SceneHeaderPauseMs);

    // Every stored scene passes through the working records on its way out.
    CopyMixRecords(image, store.BulkBackup);
    store.BulkBackup.RemoteSetup = image.RemoteSetup;
    auto scenesThrough = parts_.Link.Lent().Lend([&store, &image] {
        CopyMixRecords(store.BulkBackup, image);
        image.RemoteSetup = store.BulkBackup.RemoteSetup;
    });
    progress_.Total = PlannedSceneSteps(image);
    for (Integer memory = 1; memory <= SceneCount; ++memory) {
        if (isTrue(image.SceneEmpty[memory - 1]))
            continue;
        display_.SetSceneText(SceneText(memory));
        scenes_.TransferScene(SceneWriteOp, static_cast<Integer>(memory - 1));
    }
    scenesThrough.GiveBack();

    const auto rows = WriteEverythingRows(generation, selector);
    const bool passed = link_.RunCommandLoop(rows, [&](Integer kind, Integer sub) {
        if (kind == WriteKind::Line4Select)
            sub = static_cast<Integer>(image.InputBlock.Line4Select + 1); // 0: no LINE 4 source
        link_.Write(kind, selector, sub);
    });
    if (passed)
        display_.SetProgressValue(100);
    link_.SetBusy(false);
    ShadowWholeImage(store.Image, store.DeviceShadow, generation);
}

void BulkSync::ReadEverything(FirmwareGeneration generation, Integer selector)
{
    ParameterImage& image = parts_.Store.Image;
    const DeviceShadowRecords& shadow = parts_.Store.DeviceShadow;
    // A device older than 1.2 holds no automix parameters, one older than 1.1
    // no projector command set; and until a command or reply has carried them
    // the shadow holds none either (all zero, which no device reports). With
    // nothing of them to give, the editor's stay: also when this read is cut
    // off before it reaches them.
    const bool formatKnown = generation != FirmwareGeneration::Before11 && shadow.defPJ_Format != kdm::defPJ_Format{};
    const bool automixKnown = generation == FirmwareGeneration::From12 && shadow.AutoMixData != AutoMixWords{};
    const kdm::defPJ_Format format = image.defPJ_Format;
    const UserCommandTexts commands = image.UserCommands;
    const AutoMixWords automix = image.AutoMixData;
    CopyShadowToImage(shadow, image);
    if (!formatKnown) {
        image.defPJ_Format = format;
        image.UserCommands = commands;
    }
    if (!automixKnown)
        image.AutoMixData = automix;

    // BulkBusy is still clear: this status reply is applied like any other.
    link_.Read(ReadKind::Status, 0, '0');
    parts_.Link.StopStatusPoll();

    link_.SetBusy(true);
    link_.Read(ReadKind::SceneFilters, 0, '0'); // its reply marks the stored scenes
    progress_.Total = PlannedSceneSteps(image);
    for (Integer memory = 1; memory <= SceneCount; ++memory) {
        if (isTrue(image.SceneEmpty[memory - 1]))
            continue;
        display_.SetSceneText(SceneText(memory));
        scenes_.TransferScene(SceneReadOp, static_cast<Integer>(memory - 1));
    }

    // The current settings last, so the working records end with the device's.
    const auto memorySelector = static_cast<std::uint8_t>('0' + selector);
    const bool passed = link_.RunCommandLoop(ReadEverythingRows(generation), [&](Integer kind, Integer sub) {
        link_.Read(kind, sub, memorySelector);
    });
    if (passed)
        display_.SetProgressValue(100);
    // The status reply must not take the scene number read here for a change.
    parts_.Replies.PrevSceneNo = image.SystemStatus.SceneNo;
    link_.SetBusy(false);
}

} // namespace kdm
