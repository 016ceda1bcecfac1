#pragma once

// The parameter image: the working records that the screens edit and the link
// sends, the 21 scene blocks, and the copies the system keeps of them.

#include "model/system_records.h"

namespace kdm {

struct ParameterImage {
    kdm::SystemStatus SystemStatus{};
    kdm::RemoteSetup RemoteSetup{};
    kdm::SceneHeader SceneHeader{};
    kdm::InputBlock InputBlock{};
    kdm::AmxRecord AmxRecord{};
    RoutingMatrixRows RoutingMatrix{};
    kdm::OutputBlock OutputBlock{};
    GroupTableRows GroupTable{};
    AutoMixWords AutoMixData{};
    kdm::defPJ_Format defPJ_Format{};
    UserCommandTexts UserCommands{};
    // The input group whose command pair the user-defined command editor
    // shows (0 VIDEO to 4 LAN). In no file and never sent; it goes with the
    // set, so a default set brings it back to VIDEO.
    Integer UserInputSelect = 0;

    SceneMemoryBlocks SceneMemory{};
    std::array<Boolean, SceneCount> SceneEmpty{}; // element n: scene memory n+1 is empty

    bool operator==(const ParameterImage&) const = default;
};

// What the device is believed to hold; the write judgment sends the differences.
struct DeviceShadowRecords {
    kdm::RemoteSetup RemoteSetup{};
    kdm::SceneHeader SceneHeader{};
    kdm::InputBlock InputBlock{};
    kdm::AmxRecord AmxRecord{};
    RoutingMatrixRows RoutingMatrix{};
    kdm::OutputBlock OutputBlock{};
    GroupTableRows GroupTable{};
    AutoMixWords AutoMixData{};
    kdm::defPJ_Format defPJ_Format{};
    UserCommandTexts UserCommands{};
    // RemoteSetup.Projector.Code is the device's own in this connection: it
    // reported it or took it. A new connection may meet another device, or
    // one changed on its panel; the code stays as the program knew it last.
    bool ProjectorCodeKnown = false;

    bool operator==(const DeviceShadowRecords&) const = default;
};

// The working records a bulk write passes each scene through, saved around it.
struct BulkBackupRecords {
    kdm::RemoteSetup RemoteSetup{};
    kdm::InputBlock InputBlock{};
    kdm::AmxRecord AmxRecord{};
    RoutingMatrixRows RoutingMatrix{};
    kdm::OutputBlock OutputBlock{};
    GroupTableRows GroupTable{};

    bool operator==(const BulkBackupRecords&) const = default;
};

// Filled by file reads that must not touch the working records.
struct FileScratchRecords {
    kdm::SystemStatus SystemStatus{};
    kdm::RemoteSetup RemoteSetup{};
    kdm::SceneHeader SceneHeader{};
    kdm::SceneBlock SceneBlock{};

    bool operator==(const FileScratchRecords&) const = default;
};

// The image and its copies: one instance lives for the whole run.
struct ImageStore {
    ParameterImage Image{};
    DeviceShadowRecords DeviceShadow{};
    BulkBackupRecords BulkBackup{};
    FileScratchRecords FileScratch{};
};

// The default words of the automix parameters.
inline constexpr AutoMixWords AutoMixDefaults{89, 53, 61, 65, 62, 71, 69, 102, 52, 65, 64, 127, 127, 79};

void SetAutoMixDefaults(ParameterImage& image);

// Aligns with the working records what of the shadow a read of the whole
// device copies into them before it reads: the mixing records, the remote
// set-up, the information text and the power-on setting. The rest of the
// shadow stays zero until a command is built for it or a reply reports it;
// the read keeps the editor's then. The device's projector model is not known
// yet (ProjectorCodeKnown): the editor's is only what the program knows before.
void InitShadowFromImage(const ParameterImage& image, DeviceShadowRecords& shadow);

// First step of reading everything from the device.
void CopyShadowToImage(const DeviceShadowRecords& shadow, ParameterImage& image);

} // namespace kdm
