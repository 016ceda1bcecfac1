/*
 * Keeps track of which records to read again after a scene recall on the device. Sent and
 * NamesStored collect records in sent_, RecallApplied moves them to due_, and Answered takes them
 * off as replies arrive. StatusApplied empties sent_, so for one status reply RecallApplied has to
 * run first or nothing becomes due.
 */
#include "link/recall_read_back.h"

#include "link/read_commands.h"
#include "link/write_commands.h"
#include "model/parameter_image.h"

#include <algorithm>

namespace kdm {

namespace {

// Adds read to reads, or marks the one there for the same record with its names.
void Note(std::vector<RecordRead>& reads, const RecordRead& read)
{
    // Compares the record alone, so writing a record twice leaves one read. NamesStored can turn
    // true here but not back to false.
    const auto same = std::ranges::find(reads, read.Record, &RecordRead::Record);
    if (same == reads.end())
        reads.push_back(read);
    else
        same->NamesStored = same->NamesStored || read.NamesStored;
}

RecordRead Channel(Integer writeKind, int readKind, int sub)
{
    return {{writeKind, 0, static_cast<Integer>(sub)}, readKind, sub};
}

} // namespace

// Finds the read that answers for what a command wrote. Nothing comes back for a write to a scene
// memory, a sub out of range or a kind without such a record.
std::optional<RecordRead> RecordWritten(const WriteTarget& command)
{
    if (command.Selector != 0)
        return std::nullopt;
    const int sub = command.Sub;
    switch (command.Kind) {
    case WriteKind::InputChannel:
        if (sub < MIC1 || sub > LINE4F)
            return std::nullopt;
        // Every LINE 4 source is one record, which the read of LINE 4A answers whole.
        return Channel(WriteKind::InputChannel, ReadKind::InputChannel, std::min<int>(sub, LINE4A));
    case WriteKind::RoutingRow:
        if (sub < 0 || sub >= RoutingRowCount)
            return std::nullopt;
        return Channel(WriteKind::RoutingRow, ReadKind::RoutingRow, sub);
    case WriteKind::OutputChannel:
        if (sub < 0 || sub >= OutputChannelCount)
            return std::nullopt;
        return Channel(WriteKind::OutputChannel, ReadKind::OutputChannel, sub);
    case WriteKind::Speakers:
        return Channel(WriteKind::Speakers, ReadKind::Speakers, 0);
    case WriteKind::FaderGroup:
        if (sub < 0 || sub >= FaderGroupCount)
            return std::nullopt;
        return Channel(WriteKind::FaderGroup, ReadKind::FaderGroup, sub);
    case WriteKind::Mute:
    case WriteKind::AllMutes:
    case WriteKind::Line4Select:
        // One read answers every mute and the LINE 4 selection.
        return Channel(WriteKind::AllMutes, ReadKind::Mutes, 0);
    default:
        return std::nullopt;
    }
}

void RecallReadBack::Sent(const WriteTarget& command)
{
    if (const std::optional<RecordRead> read = RecordWritten(command))
        Note(sent_, *read);
}

// The selector is set to 0 whatever the caller's was, because RecordWritten would turn down a
// scene memory and the read back concerns the current settings.
void RecallReadBack::NamesStored(const WriteTarget& record)
{
    if (std::optional<RecordRead> read = RecordWritten({record.Kind, 0, record.Sub})) {
        read->NamesStored = true;
        Note(sent_, *read);
    }
}

// Merges into due_ instead of replacing it, so reads still unanswered from an earlier recall stay
// due.
void RecallReadBack::RecallApplied()
{
    for (const RecordRead& read : sent_)
        Note(due_, read);
    sent_.clear();
}

void RecallReadBack::StatusApplied()
{
    sent_.clear();
    sceneKnown_ = true;
}

// The pointer goes into due_ and does not outlast a change to it; TakeReadBack copies the entry
// before it calls Answered.
const RecordRead* RecallReadBack::DueRead(int kind, int sub) const
{
    const auto due = std::ranges::find_if(due_, [&](const RecordRead& read) { return read.Kind == kind && read.Sub == sub; });
    return due == due_.end() ? nullptr : &*due;
}

bool RecallReadBack::Answered(int kind, int sub)
{
    const std::size_t before = due_.size();
    std::erase_if(due_, [&](const RecordRead& read) { return read.Kind == kind && read.Sub == sub; });
    // True when this reply removed the last due read. A reply that matched nothing gives false
    // even if due_ was already empty.
    return due_.size() < before && due_.empty();
}

void RecallReadBack::Forget()
{
    sent_.clear();
    due_.clear();
    // The scene counts as unknown again until the next StatusApplied.
    sceneKnown_ = false;
}

} // namespace kdm
