// Writes the start-up file "Initial.i4t" and the factory-preset file
// "factory.i4t" into the folder given on the command line.

#include "app/parameter_file.h"
#include "model/default_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: makedefaults FOLDER\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    for (const char* name : {"Initial.i4t", "factory.i4t"}) {
        kdm::ParameterImage image = kdm::DefaultImage();
        if (const auto error = kdm::SaveParameterFile(image, folder.filePath(QString::fromLatin1(name)))) {
            QTextStream(stderr) << "makedefaults: " << error->Description << '\n';
            return 1;
        }
    }
    return 0;
}
