// The main window's close box on the screens where names are typed: a name
// still being typed is committed before the program asks whether to save,
// Cancel keeps the program running with the name kept, and No ends it.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

QByteArray Bytes(const auto& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
}

struct TypedName {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    QString Typed;
    // Where the committed text lands in the image, and the device block that receives it (none for the scene text).
    std::function<QByteArray(const ParameterImage&)> Stored;
    const char* DeviceBlock;
};

const TypedName TypedNames[] = {
    {"BlockOutputName", ScreenBlock, {Text1, 15}, QStringLiteral("Hall"),
     [](const ParameterImage& image) { return Bytes(image.OutputBlock.Channel[2].Name); }, "OL3"},
    {"GroupName", ScreenGroupFader, {Text1, 0}, QStringLiteral("Stage"),
     [](const ParameterImage& image) { return Bytes(image.GroupTable[0].Name); }, "GFA"},
    {"SceneInformation", ScreenScene, {Text2, 0}, QStringLiteral("Front of house"),
     [](const ParameterImage& image) { return Bytes(image.SceneHeader.InfoText); }, nullptr},
};

class CloseBoxTest : public test::ProgramFixture, public ::testing::WithParamInterface<TypedName> {};

TEST_P(CloseBoxTest, CommitsTheNameBeingTypedBeforeAskingToSave)
{
    const TypedName& row = GetParam();
    if (row.Screen != ScreenBlock)
        editor->Navigator().ShowScreen(row.Screen);
    ASSERT_TRUE(WaitFor([&] { return editor->ShownScreen() && editor->ShownScreen()->Id() == row.Screen; }, Patience));
    auto* box = editor->ShownScreen()->findChild<QWidget*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);
    // The information text is selected by hand.
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        ASSERT_TRUE(test::TypeOverName(*line, row.Typed));
    } else {
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, Patience));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, row.Typed);
    }
    ASSERT_FALSE(Session().Match.Changed()); // not committed yet

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Cancel);
    editor->MainWindow().close();
    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Some Paramaters have been changed.")));
    EXPECT_TRUE(row.Stored(Image()).startsWith(row.Typed.toLatin1()));
    if (row.DeviceBlock)
        EXPECT_TRUE(WaitFor([&] { return simulator.block(QLatin1String(row.DeviceBlock), '0').startsWith(row.Typed.toLatin1()); },
                            Patience));
    EXPECT_TRUE(Session().OnLine());
    EXPECT_TRUE(editor->MainWindow().isVisible());

    // The question comes again; No leaves without saving.
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    answers.Then(QMessageBox::No);
    editor->MainWindow().close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(NameScreens, CloseBoxTest, ::testing::ValuesIn(TypedNames),
                         [](const ::testing::TestParamInfo<TypedName>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
