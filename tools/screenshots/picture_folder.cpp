/*
 * Writes each picture as a PNG and sorts it by outcome: a saved one joins the written list under
 * its path, an empty or unwritable one raises the count that makes Complete false.
 */
#include "picture_folder.h"

#include <QTextStream>

namespace kdm::screenshots {

void PictureFolder::Save(const QString& name, const QPixmap& picture)
{
    const QString path = folder_.filePath(name + QStringLiteral(".png"));
    if (picture.isNull())
        Missing(name, QStringLiteral("the picture is empty"));
    else if (!picture.save(path, "PNG"))
        Missing(name, QStringLiteral("cannot write %1").arg(path));
    else
        written_.append(path);
}

void PictureFolder::Missing(const QString& name, const QString& reason)
{
    ++missing_;
    QTextStream(stderr) << "kdm-screenshots: no " << name << ".png: " << reason << '\n';
}

} // namespace kdm::screenshots
