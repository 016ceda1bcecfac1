#pragma once

// A run's session on a fake port with a temporary folder of parameter files,
// a message box that answers from a script, and recording stand-ins for the
// editor window, the device's projector-format read and the bulk transfers.

#include "app/file_dialog_logic.h"
#include "app/parameter_file.h"
#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>

namespace kdm::test {

// Answers in turn from Answers, then with Answer.
struct ScriptedMessageBox : FakeMessageBox {
    std::deque<Integer> Answers;

    Integer Show(const QString& prompt, MessageStyle style, const QString& title) override
    {
        const Integer answer = FakeMessageBox::Show(prompt, style, title);
        if (Answers.empty())
            return answer;
        const Integer next = Answers.front();
        Answers.pop_front();
        return next;
    }

    // The first line of every prompt shown, for short assertions.
    QStringList FirstLines() const
    {
        QStringList lines;
        for (const Shown& shown : History)
            lines.append(shown.Prompt.section(u'\r', 0, 0));
        return lines;
    }
};

// The file dialog's modes, named for the cases of a test run in each.
inline const std::array<Integer, 4> DialogModes{OpenModeOpen, OpenModeOpenScene, OpenModeSaveAs, OpenModeSave};
inline std::string DialogModeName(const ::testing::TestParamInfo<Integer>& info)
{
    constexpr std::array<const char*, 4> Names{"Open", "OpenScene", "SaveAs", "Save"};
    return Names.at(static_cast<std::size_t>(info.param));
}

struct RecordingEditor : EditorWindow {
    int Redraws = 0;
    void SetOnLineMarks(bool) override {}
    void FormatDisplay() override { ++Redraws; }
};

// The device's answer to the projector-format read: its highest protocol.
struct FakeProjectorReader : ProjectorFormatReader {
    ReplyState* Replies = nullptr;
    char HighestProtocol = '9';
    int Reads = 0;
    bool ReadProjectorFormat() override
    {
        ++Reads;
        Replies->MaxProtocolCode = HighestProtocol;
        return true;
    }
};

struct RecordingTransfers : BulkTransfers {
    std::vector<Integer> Transmitted;
    void SyncDevice10(Integer, Integer) override {}
    void SyncDevice11(Integer, Integer) override {}
    void SyncDevice12(Integer, Integer) override {}
    void TransmitAll(Integer mode) override { Transmitted.push_back(mode); }
};

class FileDialogFixture : public ::testing::Test {
protected:
    FileDialogFixture()
    {
        SetProjectorTable(session.Tables.ProjectorTable);
        InitMachineTypeTable(session.Tables.MachineTypeTable);
        projector.Replies = &session.Replies;
        session.Transfers = &transfers;
        session.OnLineControl.EditorFor = [this](Integer) -> EditorWindow* { return &editor; };
        image().SystemStatus.CurrentScreen = ScreenInput;
    }

    ParameterImage& image() { return session.Store.Image; }
    QString folder() const { return dir.path(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // A dialog of the given mode on the temporary folder.
    FileDialogLogic dialog(Integer mode)
    {
        session.Flags.OpenMode = mode;
        return FileDialogLogic(session, projector, {dir.path()}, dir.path());
    }

    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QByteArray readBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The bytes of a file holding fileImage, in the format of the given
    // version text, cut after the records that version holds.
    static QByteArray fileBytes(ParameterImage fileImage, const char* version = "1.30")
    {
        const qsizetype whole = ParameterFileSize(fileImage.SystemStatus.CurrentFileName.size());
        QByteArray bytes = SerializeParameterFile(fileImage);
        // From the end: the version (4), the user-defined records (596), the automix words (28).
        bytes.replace(whole - 628, 4, version);
        const double value = QByteArray(version).trimmed().toDouble();
        return bytes.left(value < 1.1 ? whole - 624 : value < 1.2 ? whole - 28 : whole);
    }

    void writeFile(const QString& name, const ParameterImage& fileImage, const char* version = "1.30")
    {
        writeBytes(path(name), fileBytes(fileImage, version));
    }

    // On line to a device of the given firmware that knows machine types up
    // to 11, as far as the dialog can tell. Marks made before are forgotten.
    void goOnLine(const char* firmware)
    {
        session.Link.SetPortPath(QStringLiteral("/dev/ttyFAKE0"));
        session.Link.InitLink();
        image().SystemStatus.OnLineFlag = True;
        session.Replies.DeviceVersion = Text<8>(firmware);
        session.Replies.MachineTypeLimit = 11;
    }

    FakeSerialPort port;
    ScriptedMessageBox box;
    RecordingEvents events;
    LinkSession session{port, box, events};
    FakeProjectorReader projector;
    RecordingTransfers transfers;
    RecordingEditor editor;
    QTemporaryDir dir;
};

} // namespace kdm::test
