// On line, Factory Preset resets the device and reads it back: the editor
// then holds what the device reports, its settings and what only its status
// tells (where its faders stand, its mutes, the LINE 4 source, the automix
// record), each set beside what the simulator holds as the test reads it.

#include "program/editor_application.h"
#include "support/device_values.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

class FactoryStateTest : public test::ProgramFixture {};

TEST_F(FactoryStateTest, FactoryPresetOnLineShowsWhatTheResetDeviceReports)
{
    // The device holds a setting of its own, which the reset undoes.
    QByteArray mic1 = simulator.block(QStringLiteral("IM1"));
    ASSERT_FALSE(mic1.isEmpty());
    mic1.replace(0, 8, "SPEECH  ");
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("IM1"), '0', mic1));

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Are you sure you want to set to factory preset?"
    RunMenu("FactoryPreset");
    ASSERT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_TRUE(Session().OnLine());

    EXPECT_NE(simulator.block(QStringLiteral("IM1")).left(8), "SPEECH  ") << "the device was not reset";
    const QStringList differing = BlocksDifferingFromTheDevice()
                                  + test::ReportedValuesDifferingFromTheDevice(Image(), Session().Replies, simulator.state());
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
