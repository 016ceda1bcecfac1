// A file named on the command line that cannot be loaded changes nothing:
// after the loader's message, on line the device is read as if no file had
// been named and nothing is sent to it (its stored scenes stay); off line the
// editor holds the start-up file's settings with the levels of a start with
// no file named, also when the command line had two words and start-up
// skipped that file. Either way no file is current: the title names none,
// Save asks for a name, and Exit answered yes to everything leaves the file
// as it was. A text long enough to fill every record is no parameter file
// either.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/ui/frm_open.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

enum class Unloadable { Missing, CutShort, TextFile, LongTextFile };

struct StartCase {
    const char* Name;
    Unloadable File;
    bool WithFlag; // "D" before the file: two words, so start-up skips the start-up file
    bool OnLine;
};

const StartCase Cases[] = {
    {"MissingOnLine", Unloadable::Missing, false, true},
    {"MissingOffLine", Unloadable::Missing, false, false},
    {"MissingAfterDOnLine", Unloadable::Missing, true, true},
    {"MissingAfterDOffLine", Unloadable::Missing, true, false},
    {"CutShortOnLine", Unloadable::CutShort, false, true},
    {"CutShortOffLine", Unloadable::CutShort, false, false},
    {"CutShortAfterDOnLine", Unloadable::CutShort, true, true},
    {"CutShortAfterDOffLine", Unloadable::CutShort, true, false},
    {"TextFileOnLine", Unloadable::TextFile, false, true},
    {"TextFileOffLine", Unloadable::TextFile, false, false},
    {"TextFileAfterDOnLine", Unloadable::TextFile, true, true},
    {"TextFileAfterDOffLine", Unloadable::TextFile, true, false},
    {"LongTextFileOnLine", Unloadable::LongTextFile, false, true},
    {"LongTextFileOffLine", Unloadable::LongTextFile, false, false},
    {"LongTextFileAfterDOnLine", Unloadable::LongTextFile, true, true},
    {"LongTextFileAfterDOffLine", Unloadable::LongTextFile, true, false},
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.Name; }

constexpr char DeviceMicOneName[] = "SPEECH  ";
constexpr qsizetype LongTextBytes = 200000;

// The start-up file's levels, none of them 0 dB, so that a start that does
// not reset them shows.
constexpr Single StartupInputFader = -12;
constexpr Single StartupOutputFader = -9;
constexpr Single StartupGroupLevel = -6;
constexpr Integer StartupRoutingAtt = -3;
// A start resets the first eight channels of each kind; the rest keep the file's.
constexpr int ResetChannels = 8;

class UnloadableStartFileTest : public test::ProgramFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    UnloadableStartFileTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        InstallProgramFiles();
        GiveTheStartupFileLevels();
    }

    void GiveTheStartupFileLevels()
    {
        const QString path = dir.filePath(QString::fromLatin1(StartupFileName));
        EquipmentTables tables;
        ImageStore file;
        ASSERT_FALSE(LoadParameterFile(file, CodeTables{tables, QByteArray()}, false, path));
        SceneBlock& current = file.Image.SceneMemory[0];
        for (InputChannel& channel : current.InputBlock.Channel)
            channel.Fader = StartupInputFader;
        for (OutputChannel& channel : current.OutputBlock.Channel)
            channel.Fader = StartupOutputFader;
        for (FaderGroup& group : current.GroupTable)
            group.Level = StartupGroupLevel;
        for (RoutingRow& row : current.RoutingMatrix)
            row.Att.fill(StartupRoutingAtt);
        ASSERT_FALSE(SaveParameterFile(file.Image, path));
    }

    // The file named on the command line.
    QString MakeFile(Unloadable kind)
    {
        QString path;
        QByteArray bytes;
        switch (kind) {
        case Unloadable::Missing:
            return dir.filePath(QStringLiteral("rom.q4t"));
        case Unloadable::CutShort: {
            QFile whole(dir.filePath(QString::fromLatin1(StartupFileName)));
            EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
            bytes = whole.read(5000);
            path = dir.filePath(QStringLiteral("cut.q4t"));
            break;
        }
        case Unloadable::TextFile:
            bytes = "Hall 2: MIC 1 lectern, MIC 2 wireless.\n";
            path = dir.filePath(QStringLiteral("notes.txt"));
            break;
        case Unloadable::LongTextFile:
            while (bytes.size() < LongTextBytes)
                bytes += "Hall 2: MIC 1 lectern, MIC 2 wireless, LINE 4A the projector; PNG of the stage plan.\n";
            bytes.truncate(LongTextBytes);
            path = dir.filePath(QStringLiteral("stage notes.txt"));
            break;
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A set-up of the installer's own on the device, scenes 1, 2 and 4 stored.
    void PresetDevice()
    {
        QByteArray mic1 = simulator.block(QStringLiteral("IM1"));
        ASSERT_FALSE(mic1.isEmpty());
        mic1.replace(0, 8, DeviceMicOneName);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("IM1"), '0', mic1));
        for (const char scene : {'1', '2', '4'})
            ASSERT_TRUE(simulator.setBlock(QStringLiteral("STR"), scene, QByteArray("SCENE ") + scene + " __"));
    }

    // The device's memory but its status, which tells meters and lamps.
    QMap<QString, QByteArray> DeviceSettings()
    {
        QMap<QString, QByteArray> blocks = simulator.state();
        blocks.remove(QStringLiteral("AST -"));
        return blocks;
    }

    ParameterImage StartupFileImage()
    {
        EquipmentTables tables;
        ImageStore file;
        EXPECT_FALSE(LoadParameterFile(file, CodeTables{tables, QByteArray()}, false,
                                       dir.filePath(QString::fromLatin1(StartupFileName))));
        RecallCurrentScene(file.Image);
        return file.Image;
    }

    // The name BLOCK shows for a channel, without the blanks that pad it.
    std::string BlockName(int channel) const
    {
        return Frame().findChild<QLineEdit*>(ControlObjectName({ControlArray::Text1, channel}))->text().trimmed().toStdString();
    }
};

TEST_P(UnloadableStartFileTest, ChangesNothingAndLeavesNoFileCurrent)
{
    const StartCase& c = GetParam();
    const QString file = MakeFile(c.File);
    PresetDevice();
    const QMap<QString, QByteArray> before = DeviceSettings();
    const QByteArray fileBefore = Contents(file);
    const QStringList arguments = c.WithFlag ? QStringList{QStringLiteral("D"), file} : QStringList{file};

    {
        test::ModalAnswers answers;
        if (!c.OnLine)
            answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
        answers.Then(QMessageBox::Ok);     // the loader's message
        if (c.OnLine)
            StartProgram(simulator, arguments);
        else
            StartOffLine(arguments);
        qunsetenv("KDM_Q410T_PORT");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        const QString error = answers.Seen().back();
        EXPECT_TRUE(error.startsWith(c.File == Unloadable::Missing ? QStringLiteral("53\n") : QStringLiteral("62\n")))
            << error.toStdString();
        // A text longer than any parameter file it could claim to be is none;
        // a file too short for what it claims is one cut short.
        if (c.File == Unloadable::LongTextFile)
            EXPECT_TRUE(error.contains(QStringLiteral("is not a parameter file of this program"))) << error.toStdString();
        else if (c.File != Unloadable::Missing)
            EXPECT_TRUE(error.contains(QStringLiteral("not a complete parameter file"))) << error.toStdString();
    }
    ASSERT_TRUE(ShowScreen(ScreenBlock));

    if (c.OnLine) {
        EXPECT_TRUE(WritesReceivedSince(0).isEmpty()) << WritesReceivedSince(0).join(' ').toStdString();
        EXPECT_EQ(DeviceSettings(), before) << "the device's settings and stored scenes stay";
        EXPECT_EQ(BlockName(MIC1), "SPEECH");
        EXPECT_TRUE(isTrue(Image().SceneEmpty[3]) == false && isTrue(Image().SceneEmpty[2])) << "scene 4 read as stored";
    } else {
        const ParameterImage startup = StartupFileImage();
        const auto& name = startup.InputBlock.Channel[MIC1].Name;
        EXPECT_EQ(BlockName(MIC1), QByteArray(reinterpret_cast<const char*>(name.data()), 8).trimmed().toStdString());
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            const InputChannel& shown = Image().InputBlock.Channel[static_cast<std::size_t>(ch)];
            const InputChannel& file = startup.InputBlock.Channel[static_cast<std::size_t>(ch)];
            EXPECT_EQ(shown.Name, file.Name) << "channel " << ch;
            EXPECT_EQ(shown.Sensitivity, file.Sensitivity) << "channel " << ch;
        }
        EXPECT_EQ(Image().SceneHeader, startup.SceneHeader);

        // The levels of a start with no file named: the start-up file's, reset.
        const auto reset = [](int channel, Single fileLevel) { return channel < ResetChannels ? 0 : fileLevel; };
        for (int ch = 0; ch < InputChannelCount; ++ch)
            EXPECT_EQ(Image().InputBlock.Channel[static_cast<std::size_t>(ch)].Fader, reset(ch, StartupInputFader))
                << "input " << ch;
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            EXPECT_EQ(Image().OutputBlock.Channel[static_cast<std::size_t>(ch)].Fader, reset(ch, StartupOutputFader))
                << "output " << ch;
        for (const FaderGroup& group : Image().GroupTable)
            EXPECT_EQ(group.Level, 0);
        for (const RoutingRow& row : Image().RoutingMatrix)
            EXPECT_EQ(row.Att, decltype(row.Att){});
    }

    EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), "New File");
    {
        test::ModalAnswers answers;
        answers.Then([](QWidget& window) {
            EXPECT_NE(qobject_cast<frmOpen*>(&window), nullptr) << window.windowTitle().toStdString();
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        RunMenu("Save");
        EXPECT_EQ(answers.Pending(), 0U) << "Save asked for no name";
    }

    // A change (the panel lock) makes Exit ask to save; yes to everything
    // keeps the user's file as it was.
    QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_TRUE(Session().Match.Changed());
    const QStringList asked = ExitSayingYesToEverything();
    EXPECT_EQ(asked.size(), 2) << asked.join(u'|').toStdString(); // the save question, the file dialog
    EXPECT_EQ(Contents(file), fileBefore) << "the file holds " << Contents(file).size() << " bytes";
    EXPECT_EQ(QFile::exists(file), c.File != Unloadable::Missing);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadableStartFileTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
