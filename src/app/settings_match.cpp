/*
 * Moves the file name and the changed mark together; each change of the name ends in ShowCaption,
 * so the title follows. An empty name means that no file matches.
 */
#include "app/settings_match.h"

#include <QFile>
#include <QFileInfo>

namespace kdm {

void SettingsMatch::MatchFile(const QString& path)
{
    status_.CurrentFileName = QFile::encodeName(path);
    changed_ = false;
    ShowCaption();
}

void SettingsMatch::SaveFailed(const QString& path)
{
    // QFileInfo compares the files meant, so another spelling of the same path still counts; a
    // failed save to a different file leaves the mark alone.
    if (HasFile() && QFileInfo(path) == QFileInfo(FilePath()))
        changed_ = true;
}

void SettingsMatch::MatchFreshStart()
{
    Unnamed(false);
}

void SettingsMatch::MatchDevice()
{
    Unnamed(false);
}

void SettingsMatch::MatchNothing()
{
    Unnamed(true);
}

void SettingsMatch::Unnamed(bool changed)
{
    status_.CurrentFileName.clear();
    changed_ = changed;
    ShowCaption();
}

void SettingsMatch::ShowCaptionWith(std::function<void(const QString& caption)> show)
{
    show_ = std::move(show);
    ShowCaption();
}

void SettingsMatch::ShowCaption() const
{
    // Nobody is told before ShowCaptionWith, and calling an empty function would throw.
    if (show_)
        show_(Caption());
}

QString SettingsMatch::FilePath() const
{
    return QFile::decodeName(status_.CurrentFileName);
}

QString SettingsMatch::Caption() const
{
    return HasFile() ? QFileInfo(FilePath()).fileName() : QStringLiteral("New File");
}

} // namespace kdm
