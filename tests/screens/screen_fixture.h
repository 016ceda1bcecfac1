#pragma once

// A session without a device for the screens' logic: off line, a fake port
// and message box, and a beeper that counts.

#include "app/link_session.h"
#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "support/counting_beeper.h"
#include "support/fake_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kdm::test {

class ScreenFixture : public ::testing::Test {
protected:
    ParameterImage& image() { return session.Store.Image; }
    bool Marked(Integer category) const { return isTrue(session.Marking.Flags()[static_cast<std::size_t>(category)]); }
    bool NothingMarked() const
    {
        const auto& flags = session.Marking.Flags();
        return std::none_of(flags.begin(), flags.end(), [](Boolean f) { return isTrue(f); });
    }

    FakeSerialPort port;
    FakeMessageBox box;
    RecordingEvents events;
    LinkSession session{port, box, events};
    CountingBeeper beeper;
};

} // namespace kdm::test
