// A scene recalled on the device's panel while what the user did is on its
// way there: whatever the order in which the device takes the recall and
// the program's commands, the screen, the editor and the program's copy of
// the device end with what the device holds, and that is what the user did.
// The device stands with scene 5 stored, every group recalled, holding the
// current settings but for MIC 4's fader, so that the recall shows.
//
// The simulator recalls the scene as the device takes the command it is told
// of, so the orders are the simulator's and the program's own, not the
// clock's; the events are handled one batch at a time where the next step
// must come between two of the program's.

#include "app/parameter_file.h"
#include "devicesim/device_store.h"
#include "model/mix_records.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "screens/ui/name_box.h"
#include "support/device_values.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

#include <memory>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFive = 5;
constexpr char SceneFiveMemory = '5';
constexpr int FaderByte = 39; // the last byte of a microphone's block
constexpr int NameBytes = 8;
const QString MicOne = QStringLiteral("IM1");
const QString MicTwo = QStringLiteral("IM2");
const QString MicFour = QStringLiteral("IM4");

// The device's scene 5 holds its current settings but for MIC 4's fader, and
// recalls every group.
class StoredSceneFive : public test::ProgramFixture {
protected:
    explicit StoredSceneFive(const QStringList& simulatorOptions = {}) : ProgramFixture(true, simulatorOptions) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareTheDevice());
        ProgramFixture::SetUp();
        ASSERT_FALSE(isTrue(Image().SceneEmpty[SceneFive - 1]));
        ASSERT_NE(Image().SystemStatus.SceneNo, SceneFive);
    }

    // Before the program starts: what the start-up read finds.
    virtual void PrepareTheDevice()
    {
        const QMap<QString, QByteArray> device = simulator.state();
        for (auto block = device.begin(); block != device.end(); ++block) {
            const QStringList key = block.key().split(u' ');
            if (key.value(1) == QStringLiteral("0") && devicesim::selectorFits(key.value(0).toLatin1(), SceneFiveMemory))
                ASSERT_TRUE(simulator.setBlock(key.value(0), SceneFiveMemory, block.value())) << key.value(0).toStdString();
        }
        QByteArray micFour = simulator.block(MicFour, SceneFiveMemory);
        ASSERT_GT(micFour.size(), FaderByte);
        micFour[FaderByte] = static_cast<char>(micFour.at(FaderByte) == '0' ? '5' : '0');
        ASSERT_TRUE(simulator.setBlock(MicFour, SceneFiveMemory, micFour));
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("STR"), SceneFiveMemory, "SCENE 5 __"));
    }

    // Handles the events one batch at a time until condition holds, so that
    // the test can act between two steps of the program.
    static bool BatchByBatchUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(Patience);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return condition();
    }

    // The program has taken the recall, and its link has read the status twice since.
    void RecallTaken()
    {
        ASSERT_TRUE(WaitFor([&] { return Image().SceneHeader.CurrentScene == SceneFive; }, Patience))
            << "the program never took the recall";
        ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
        ASSERT_TRUE(Session().OnLine());
    }

    // The recall reached the device, the editor and the program's copy of the device.
    void ExpectTheRecallEverywhere(test::DeviceSimulator& device)
    {
        EXPECT_EQ(device.block(MicFour, '0').at(FaderByte), device.block(MicFour, SceneFiveMemory).at(FaderByte));
        const ParameterImage& image = Image();
        EXPECT_EQ(image.InputBlock.Channel[MIC4].Fader, image.SceneMemory[SceneFive].InputBlock.Channel[MIC4].Fader);
        EXPECT_EQ(Session().Store.DeviceShadow.InputBlock.Channel[MIC4].Fader, image.InputBlock.Channel[MIC4].Fader);
    }

    std::string Differences(test::DeviceSimulator& device)
    {
        const int hundredths = qRound(Session().FirmwareVersion() * 100);
        return test::ValuesDifferingFromTheDevice(Image(), device.state(), hundredths).join(u'\n').toStdString();
    }

    test::ModalAnswers answers;
};

// ---------------------------------------------------------------------------
// Edits of a level, a cross-point and a delay, each in three orders.

enum class Order {
    // The first edit refused for a while, the second made meanwhile; the
    // device recalls the scene inside the refusals and then takes both.
    InsideARefusalSeries,
    // The recall just before the edit's frame reaches the device, nothing refused.
    JustBeforeTheEdit,
    // The recall just before the edit's frame; the cable pulled before any
    // status read tells of it, plugged in again and the editor's settings
    // sent with Upload.
    ThenCablePulledAndUpload,
};

// One record the user edits, twice on two channels where the row needs two edits.
struct EditedRecord {
    const char* Name;
    Integer Screen;
    std::array<QString, 2> Clicked; // the controls' object names
    QByteArray FirstCommand;        // the code of the first edit's command
    // The edited fields of edit 0 or 1, as text.
    std::string (*Fields)(const DeviceShadowRecords& records, int edit);
    std::array<ControlRef, 2> Shows; // the control that shows each edit
};

std::string GainLimit(const DeviceShadowRecords& records, int edit)
{
    return "gain limit " + std::to_string(records.InputBlock.Channel[static_cast<std::size_t>(MIC2 + edit)].Trim);
}

std::string CrossPoint(const DeviceShadowRecords& records, int edit)
{
    const RoutingRow& row = records.RoutingMatrix[static_cast<std::size_t>(edit)];
    const auto column = static_cast<std::size_t>(MIC2 + edit);
    return "on " + std::to_string(row.On[column]) + " att " + std::to_string(row.Att[column]);
}

std::string Delay(const DeviceShadowRecords& records, int edit)
{
    const auto& delay = records.OutputBlock.Channel[static_cast<std::size_t>(edit)].Delay;
    return "delay " + std::to_string(delay[0]) + ' ' + std::to_string(delay[1]) + ' ' + std::to_string(delay[2]);
}

constexpr int RoutingColumns = 16;

const EditedRecord GainLimits{"GainLimit",
                              ScreenInput,
                              {ControlObjectName({Command10, MIC2}), ControlObjectName({Command10, MIC3})},
                              "CIM2",
                              GainLimit,
                              {ControlRef{Text3, MIC2}, ControlRef{Text3, MIC3}}};
const EditedRecord CrossPoints{"CrossPoint",
                               ScreenRouting,
                               {ControlObjectName({Command3, MIC2}), ControlObjectName({Command3, RoutingColumns + MIC3})},
                               "CRL1",
                               CrossPoint,
                               {ControlRef{Command3, MIC2}, ControlRef{Command3, RoutingColumns + MIC3}}};
const EditedRecord Delays{"OutputDelay",
                          ScreenOutput,
                          {QStringLiteral("UpDown1_0_up"), QStringLiteral("UpDown1_1_up")},
                          "COL1",
                          Delay,
                          {ControlRef{Text6, 0}, ControlRef{Text6, 1}}};

struct RecallOrder {
    std::string Name;
    Order Taken;
    const EditedRecord* Record;
};

void PrintTo(const RecallOrder& row, std::ostream* os) { *os << row.Name; }

std::vector<RecallOrder> RecallOrders()
{
    std::vector<RecallOrder> rows;
    for (const EditedRecord* record : {&GainLimits, &CrossPoints, &Delays}) {
        const std::string name = record->Name;
        rows.push_back({name + "InsideARefusalSeries", Order::InsideARefusalSeries, record});
        rows.push_back({name + "JustBeforeTheEdit", Order::JustBeforeTheEdit, record});
        rows.push_back({name + "ThenCablePulledAndUpload", Order::ThenCablePulledAndUpload, record});
    }
    return rows;
}

class RecallOrderTest : public StoredSceneFive, public ::testing::WithParamInterface<RecallOrder> {
protected:
    int Edits() const { return GetParam().Taken == Order::InsideARefusalSeries ? 2 : 1; }

    void Click(int edit)
    {
        auto* control = Frame().findChild<QAbstractButton*>(GetParam().Record->Clicked[static_cast<std::size_t>(edit)]);
        ASSERT_NE(control, nullptr) << GetParam().Record->Clicked[static_cast<std::size_t>(edit)].toStdString();
        QTest::mouseClick(control, Qt::LeftButton);
    }

    std::string Fields(const DeviceShadowRecords& records, int edit) const { return GetParam().Record->Fields(records, edit); }
    std::string EditorFields(int edit)
    {
        DeviceShadowRecords records;
        CopyMixRecords(Image(), records);
        return Fields(records, edit);
    }

    // What the screen shows of an edit: a box's text, or a button's colour.
    std::string Shown(int edit) const
    {
        const QString name = ControlObjectName(GetParam().Record->Shows[static_cast<std::size_t>(edit)]);
        auto* widget = Frame().findChild<QWidget*>(name);
        if (!widget)
            return "nothing named " + name.toStdString();
        if (auto* button = qobject_cast<ColourButton*>(widget)) {
            const RgbColour colour = button->Colour();
            return "colour " + std::to_string(colour.Red) + ' ' + std::to_string(colour.Green) + ' '
                 + std::to_string(colour.Blue);
        }
        return test::BoxText(*widget).toStdString();
    }

    // The cable pulled once the device has taken the edit, and plugged in
    // again into the same device: its memory goes over into a simulator on
    // a new line, which the program's link then opens, and the editor's
    // settings go with Upload.
    void PullTheCableAndUpload()
    {
        const QByteArray recalled = simulator.block(MicFour, SceneFiveMemory);
        ASSERT_TRUE(WaitFor([&] { return simulator.block(MicFour, '0') == recalled; }, Patience))
            << "the device never took the edit";
        const QMap<QString, QByteArray> held = simulator.state();
        answers.Then(QMessageBox::Ok); // the device cannot be reached
        ASSERT_TRUE(simulator.pullCable());
        ASSERT_TRUE(WaitFor([&] { return !Session().OnLine() && answers.Pending() == 0; }, Patience));
        replugged = std::make_unique<test::DeviceSimulator>(
            QStringList{QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--log"), TrafficLog()});
        ASSERT_TRUE(replugged->isRunning());
        for (auto block = held.begin(); block != held.end(); ++block) {
            const QStringList key = block.key().split(u' ');
            ASSERT_TRUE(replugged->setBlock(key.value(0), key.value(1).at(0).toLatin1(), block.value()))
                << block.key().toStdString();
        }
        test::AttachLink(Session().Link, *replugged);
        answers.Then(test::ConnectWith(UploadButton));
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
        RunMenu("OnLine");
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_TRUE(Session().OnLine());
        ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
    }

    test::DeviceSimulator& Device() { return replugged ? *replugged : simulator; }

    std::unique_ptr<test::DeviceSimulator> replugged;
};

TEST_P(RecallOrderTest, TheScreenTheEditorAndTheCopyHoldTheEditTheDeviceTookAfterTheRecall)
{
    const Order order = GetParam().Taken;
    ASSERT_TRUE(ShowScreen(GetParam().Record->Screen));
    const LinkState& link = Session().Link.State();
    ASSERT_TRUE(BatchByBatchUntil([&] { return LinkFree(link); }));
    // Nothing is sent until the program handles its events again: the first
    // edit's command is the next the device hears.
    if (order == Order::InsideARefusalSeries)
        ASSERT_TRUE(simulator.refuse(4));
    if (order == Order::ThenCablePulledAndUpload)
        ASSERT_TRUE(simulator.silence("RAST"));
    ASSERT_TRUE(simulator.recallBefore(SceneFive, GetParam().Record->FirstCommand));
    Click(0);
    if (order == Order::InsideARefusalSeries) {
        ASSERT_TRUE(BatchByBatchUntil([&] { return isTrue(link.NakRecovery); }));
        Click(1);
    }
    std::array<std::string, 2> edited;
    std::array<std::string, 2> shown;
    for (int edit = 0; edit < Edits(); ++edit) {
        edited[static_cast<std::size_t>(edit)] = EditorFields(edit);
        shown[static_cast<std::size_t>(edit)] = Shown(edit);
    }
    ASSERT_NE(Image().SystemStatus.SceneNo, SceneFive) << "the program knew of the recall before the edit";

    if (order == Order::ThenCablePulledAndUpload) {
        ASSERT_NO_FATAL_FAILURE(PullTheCableAndUpload());
        // The editor's settings went over the recall: the scene number the
        // device reports after them is no recall.
        EXPECT_NE(Image().InputBlock.Channel[MIC4].Fader, Image().SceneMemory[SceneFive].InputBlock.Channel[MIC4].Fader);
    } else {
        ASSERT_NO_FATAL_FAILURE(RecallTaken());
        ExpectTheRecallEverywhere(Device());
    }
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    for (int edit = 0; edit < Edits(); ++edit) {
        const auto e = static_cast<std::size_t>(edit);
        EXPECT_EQ(EditorFields(edit), edited[e]) << "the editor, edit " << edit;
        EXPECT_EQ(Fields(Session().Store.DeviceShadow, edit), edited[e]) << "the program's copy of the device, edit " << edit;
        EXPECT_EQ(Shown(edit), shown[e]) << "the screen, edit " << edit;
    }
    EXPECT_EQ(Differences(Device()), "") << "the device";
}

INSTANTIATE_TEST_SUITE_P(Orders, RecallOrderTest, ::testing::ValuesIn(RecallOrders()),
                         [](const ::testing::TestParamInfo<RecallOrder>& info) { return info.param.Name; });

// ---------------------------------------------------------------------------
// A name typed on line goes into the current settings and every stored
// scene; the device recalls scene 5 after the name reached its current
// settings and before it reached the scene.

const QByteArray OldName = "AAA     ";
const QByteArray NewName = "BBB     ";

struct NamePath {
    const char* Name;
    bool Paced;         // answered at 9600 baud
    bool RefusedAtFirst; // the name's first command refused once
};

void PrintTo(const NamePath& row, std::ostream* os) { *os << row.Name; }

const NamePath NamePaths[] = {
    {"RefusedOnce", false, true},
    {"AtTheNormalPace", true, false},
};

class NameAcrossRecallTest : public StoredSceneFive, public ::testing::WithParamInterface<NamePath> {
protected:
    NameAcrossRecallTest()
        : StoredSceneFive(GetParam().Paced ? QStringList{QStringLiteral("--pace")} : QStringList{})
    {
    }

    // MIC 1 is "AAA" in the current settings, and so in scene 5.
    void PrepareTheDevice() override
    {
        QByteArray mic = simulator.block(MicOne);
        ASSERT_GT(mic.size(), NameBytes);
        mic.replace(0, NameBytes, OldName);
        ASSERT_TRUE(simulator.setBlock(MicOne, '0', mic));
        StoredSceneFive::PrepareTheDevice();
    }

    static std::string NameOf(const InputBlock& block)
    {
        const NameText& name = block.Channel[MIC1].Name;
        return std::string(reinterpret_cast<const char*>(name.data()), NameBytes);
    }
};

TEST_P(NameAcrossRecallTest, TheCurrentSettingsAndEverySceneEndWithTheName)
{
    ASSERT_EQ(NameOf(Image().SceneMemory[SceneFive].InputBlock), OldName.toStdString());
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    const QPointer<NameBox> box = Frame().findChild<NameBox*>(ControlObjectName({Text1, MIC1}));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::TypeOverName(*box, QStringLiteral("BBB")));
    ASSERT_TRUE(BatchByBatchUntil([&] { return LinkFree(Session().Link.State()); }));
    if (GetParam().RefusedAtFirst)
        ASSERT_TRUE(simulator.refuse(1));
    ASSERT_TRUE(simulator.recallBefore(SceneFive, "CIM15"));
    QTest::keyClick(box.data(), Qt::Key_Return);

    ASSERT_NO_FATAL_FAILURE(RecallTaken());
    ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
    EXPECT_EQ(simulator.block(MicOne, '0').left(NameBytes).toStdString(), NewName.toStdString())
        << "the device's current settings";
    EXPECT_EQ(simulator.block(MicOne, SceneFiveMemory).left(NameBytes).toStdString(), NewName.toStdString())
        << "the device's scene 5";
    EXPECT_EQ(NameOf(Image().InputBlock), NewName.toStdString()) << "the editor";
    EXPECT_EQ(NameOf(Session().Store.DeviceShadow.InputBlock), NewName.toStdString()) << "the program's copy of the device";
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().trimmed().toStdString(), "BBB");
    ExpectTheRecallEverywhere(simulator);
    EXPECT_EQ(Differences(simulator), "") << "the device";
}

INSTANTIATE_TEST_SUITE_P(Names, NameAcrossRecallTest, ::testing::ValuesIn(NamePaths),
                         [](const ::testing::TestParamInfo<NamePath>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Started with a file while the device stands at scene 5, which holds MIC 2's
// gain limit at +5 dB where the file holds 0 dB: the scene number the device
// reports after the file went is no recall.

class StartedWithAFileTest : public StoredSceneFive {
protected:
    void PrepareTheDevice() override
    {
        StoredSceneFive::PrepareTheDevice();
        QByteArray mic = simulator.block(MicTwo, SceneFiveMemory);
        ASSERT_GT(mic.size(), GainLimitByte);
        mic[GainLimitByte] = '0' + 15; // +5 dB
        ASSERT_TRUE(simulator.setBlock(MicTwo, SceneFiveMemory, mic));
    }

    static constexpr int GainLimitByte = 38;
};

TEST_F(StartedWithAFileTest, TheScreenShowsWhatTheFileLeftOnTheDevice)
{
    ParameterImage file = Image();
    ASSERT_EQ(file.InputBlock.Channel[MIC2].Trim, 0);
    ASSERT_EQ(file.SceneMemory[SceneFive].InputBlock.Channel[MIC2].Trim, 5);
    for (int section = SectionInputFunction; section <= SectionAutoMix; ++section)
        StoreSceneSection(file, section, 0);
    const QString path = dir.filePath(QStringLiteral("started.q4t"));
    ASSERT_FALSE(SaveParameterFile(file, path));
    ASSERT_TRUE(simulator.recall(SceneFive));
    Session().Link.EndLink();

    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    StartProgram(simulator, {path});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(Image().SystemStatus.SceneNo, SceneFive);

    ASSERT_TRUE(ShowScreen(ScreenInput));
    const QWidget* limit = Frame().findChild<QWidget*>(ControlObjectName({Text3, MIC2}));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(test::BoxText(*limit).toStdString(), "0dB");
    EXPECT_EQ(Image().InputBlock.Channel[MIC2].Trim, 0) << "the editor";
    EXPECT_EQ(Session().Store.DeviceShadow.InputBlock.Channel[MIC2].Trim, 0) << "the program's copy of the device";
    EXPECT_EQ(simulator.block(MicTwo, '0').at(GainLimitByte), '0' + 10) << "the device";
    EXPECT_EQ(Differences(simulator), "") << "the device";
}

} // namespace
} // namespace kdm
