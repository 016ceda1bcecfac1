/*
 * Collects Qt's warnings by taking over the message handler for the lifetime of an object.
 * Messages of other types are dropped meanwhile, and none is passed on to the former handler.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kdm::test {

// The program's warnings, as they go to standard error, while one lives.
class WarningsSaid {
public:
    WarningsSaid() { previous_ = qInstallMessageHandler(&WarningsSaid::Take); }
    ~WarningsSaid()
    {
        qInstallMessageHandler(previous_);
        Said().clear();
    }
    WarningsSaid(const WarningsSaid&) = delete;
    WarningsSaid& operator=(const WarningsSaid&) = delete;

    // Static because Qt's handler is a plain function with no object; instances share the list,
    // and each destructor clears it.
    static QStringList& Said()
    {
        static QStringList said;
        return said;
    }

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            Said().append(text);
    }
    QtMessageHandler previous_;
};

} // namespace kdm::test
