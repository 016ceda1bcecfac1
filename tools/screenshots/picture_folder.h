#pragma once

// The folder the pictures go into: it keeps the list of files written and of
// pictures missing, which decide the tool's report and exit code.

#include <QDir>
#include <QPixmap>
#include <QStringList>

namespace kdm::screenshots {

class PictureFolder {
public:
    explicit PictureFolder(const QDir& folder) : folder_(folder) {}

    // Writes name.png; a picture that cannot be written counts as missing.
    void Save(const QString& name, const QPixmap& picture);
    // Tells why the picture name is missing, on stderr.
    void Missing(const QString& name, const QString& reason);

    const QStringList& Written() const { return written_; }
    bool Complete() const { return missing_ == 0; }

private:
    QDir folder_;
    QStringList written_;
    int missing_ = 0;
};

} // namespace kdm::screenshots
