// Loaded into the program's own binary by a test (QT_QPA_GENERIC_PLUGINS=
// kdmboxanswer): every message box that comes up is written on standard output
// as "box: <title>|<text>" and answered with its default button, so that the
// test runs the real program through its boxes to its end.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class BoxAnswer : public QObject {
public:
    BoxAnswer()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &BoxAnswer::AnswerShownBox);
        timer_.start();
    }

private:
    void AnswerShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        std::printf("box: %s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
        std::fflush(stdout);
        QAbstractButton* button = box->defaultButton();
        if (!button)
            button = box->buttons().value(0);
        if (button)
            button->click();
    }

    QTimer timer_;
};

class BoxAnswerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "box_answer.json")
public:
    QObject* create(const QString&, const QString&) override { return new BoxAnswer; }
};

} // namespace

#include "box_answer_plugin.moc"
