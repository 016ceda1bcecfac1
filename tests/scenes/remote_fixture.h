#pragma once

// The REMOTE screen's logic over a session without a device. On line, each
// edit runs the write judgment's choice of commands without a port: the
// frames it would send are collected in Sent.

#include "link/write_judgment.h"
#include "scenes/remote_screen.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

namespace kdm::test {

class RemoteFixture : public ScreenFixture {
protected:
    RemoteFixture()
    {
        image().SystemStatus.OnLineFlag = False;
        session.Replies.DeviceVersion = Text<8>("1.30");
    }

    // Connected: the device holds what the image holds.
    void GoOnLine()
    {
        image().SystemStatus.OnLineFlag = True;
        session.Store.DeviceShadow = ConnectedShadow(image());
        remote.Load();
        Sent.clear();
    }

    void CommitAndSend(Integer category)
    {
        session.Marking.MarkDirty(category);
        if (!session.OnLine())
            return;
        LinkState& link = session.Link.State();
        while (AnyEditPending(link)) {
            if (FindChangedParameter(session.Store, link, session.Edit, {})) {
                Sent.emplace_back(reinterpret_cast<const char*>(link.SendBuffer.data()), link.Send().Length);
                link.Send().Active = False;
            }
        }
    }

    // What the user does with a list: picks its entry by text.
    void Choose(int combo, const QString& text)
    {
        const int entry = static_cast<int>(remote.Combos().At({ControlArray::Combo1, combo}).Entries.indexOf(text));
        ASSERT_GE(entry, 0) << text.toStdString();
        remote.Combos().Select({ControlArray::Combo1, combo}, entry, QString());
        remote.Chosen(combo);
    }
    void ChooseParameter(int list, const QString& text)
    {
        const int entry = static_cast<int>(remote.Combos().At({ControlArray::Combo2, list}).Entries.indexOf(text));
        ASSERT_GE(entry, 0) << text.toStdString();
        remote.Combos().Select({ControlArray::Combo2, list}, entry, QString());
        remote.ParameterChosen(list);
    }
    // A port edited the way the mouse does it: focus, drop-down, choice.
    void PickFunction(int combo, const QString& text)
    {
        remote.ComboGotFocus(combo);
        remote.PortDropDown(combo);
        Choose(combo, text);
    }

    QString Shown(int combo) const { return remote.Combos().Text({ControlArray::Combo1, combo}); }
    const ComboState& List(int combo) const { return remote.Combos().At({ControlArray::Combo1, combo}); }
    const ComboState& Parameters(int list) const { return remote.Combos().At({ControlArray::Combo2, list}); }
    RemoteSetup& Remote() { return image().RemoteSetup; }

    std::vector<QByteArray> Sent;
    RemoteScreen remote{session, [this](Integer category) { CommitAndSend(category); }};
};

} // namespace kdm::test
