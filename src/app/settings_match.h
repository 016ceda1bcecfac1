#pragma once

// What the working settings match: a parameter file, the device, a fresh
// start, or nothing saved anywhere. It holds the file name and the changed
// mark together, and only its named operations move them, so that the title,
// Save's target and the question before the settings go can never disagree.
// It alone tells the title.

#include "model/system_records.h"

#include <QString>

#include <functional>

namespace kdm {

class SettingsMatch {
public:
    // The file name lives in the run-time record, which a saved file carries.
    explicit SettingsMatch(SystemStatus& status) : status_(status) {}

    // The user changed the settings: they no longer match what they came from.
    void Edited() { changed_ = true; }
    // The settings are the file's at path: just opened from it or saved to it.
    void MatchFile(const QString& path);
    // A fresh start (New, the factory preset, the start-up file): no file,
    // nothing the user changed.
    void MatchFreshStart();
    // A complete read of the device: no file, nothing the user changed.
    void MatchDevice();
    // A read of the device under way, or a transfer that gave commands up or
    // was cut off, leaves a mix of what was there and what came: no file
    // matches them, and they are worth saving.
    void MatchNothing();
    // Sets the changed mark, as an edit does, for settings that did not
    // change but are worth saving all the same: a reset device not read back
    // may hold others. Their file, if any, is still theirs; Save clears the mark.
    void MarkChanged() { changed_ = true; }
    // A write to path failed. When path is the settings' own file it may be
    // spoilt: they are then saved nowhere, though Save keeps its target.
    void SaveFailed(const QString& path);

    // Changed since they last matched a file, the device or a fresh start.
    bool Changed() const { return changed_; }
    bool HasFile() const { return !status_.CurrentFileName.isEmpty(); }
    QString FilePath() const;
    // The main window's title: the file's name, or "New File".
    QString Caption() const;
    // Whoever shows the caption is told it now and whenever the file name
    // changes, whatever screen is shown.
    void ShowCaptionWith(std::function<void(const QString& caption)> show);

private:
    void Unnamed(bool changed);
    void ShowCaption() const;

    SystemStatus& status_;
    bool changed_ = false;
    std::function<void(const QString& caption)> show_;
};

} // namespace kdm
