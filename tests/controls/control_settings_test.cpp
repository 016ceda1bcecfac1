// The settings every display control is made, loaded and saved with, and the
// notice each let gives its host.

#include "controls/ui/ctl_fader.h"
#include "controls/ui/ctl_meters.h"
#include "controls/ui/ctl_slider.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace kdm {
namespace {

// The order in which the tests expect the keys both saved and notified. The lists are compared
// whole, so SetEverything has to call the lets in this order.
const QStringList StandardKeys{QStringLiteral("BackColor"), QStringLiteral("ForeColor"), QStringLiteral("Enabled"),
                               QStringLiteral("Font"),      QStringLiteral("BackStyle"), QStringLiteral("BorderStyle")};

// Describes one control to the shared tests. The functions take the base class and cast down
// without a check, so they may only be given a control that the same case's Make returned.
struct ControlCase {
    const char* Name;
    // A factory rather than a control, because a widget needs a QApplication and the cases are
    // built before the tests run. The control becomes a child of host, which deletes it.
    std::function<UserControlShell*(QWidget& host)> Make;
    QStringList ValueKeys;
    // The type each value must have in the bag, checked apart from the number, since GetValue
    // turns every value into a float.
    QMetaType ValueType;
    // The let of value k, in key order, and its get.
    std::function<void(UserControlShell&, int k, float v)> SetValue;
    std::function<float(UserControlShell&, int k)> GetValue;
    // The value keys whose let tells the host.
    QStringList NotifyingKeys;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.Name; }

template <class Meter>
using MeterSetter = void (Meter::*)(Integer);
template <class Meter>
using MeterGetter = Integer (Meter::*)() const;

// Builds the case of a control whose values are Integers. The lambdas copy the setter and getter
// lists, because the case outlives this call. The three lists must run in the same order: index k
// picks the key, the let and the get. The keys are handed over twice, as value keys and as
// notifying keys, since each Integer let tells the host.
template <class Control>
ControlCase IntegerCase(const char* name, QStringList keys, std::vector<MeterSetter<Control>> setters,
                        std::vector<MeterGetter<Control>> getters)
{
    return {name,
            [](QWidget& host) -> UserControlShell* { return new Control(&host); },
            keys,
            QMetaType::fromType<Integer>(),
            [setters](UserControlShell& c, int k, float v) {
                (static_cast<Control&>(c).*setters.at(static_cast<std::size_t>(k)))(static_cast<Integer>(v));
            },
            [getters](UserControlShell& c, int k) {
                return static_cast<float>((static_cast<Control&>(c).*getters.at(static_cast<std::size_t>(k)))());
            },
            keys};
}

template <class Meter>
ControlCase OneColumn(const char* name)
{
    // The control type is spelled out because the braced lists of member pointers give the
    // compiler nothing to deduce it from.
    return IntegerCase<Meter>(name, {QStringLiteral("Value")}, {&Meter::SetValue}, {&Meter::Value});
}

template <class Meter>
ControlCase TwoColumns(const char* name)
{
    return IntegerCase<Meter>(name, {QStringLiteral("Value1"), QStringLiteral("Value2")},
                              {&Meter::SetValue1, &Meter::SetValue2}, {&Meter::Value1, &Meter::Value2});
}

template <class Meter>
ControlCase SixColumns(const char* name)
{
    return IntegerCase<Meter>(
        name,
        {QStringLiteral("Value1"), QStringLiteral("Value2"), QStringLiteral("Value3"), QStringLiteral("Value4"),
         QStringLiteral("Value5"), QStringLiteral("Value6")},
        {&Meter::SetValue1, &Meter::SetValue2, &Meter::SetValue3, &Meter::SetValue4, &Meter::SetValue5,
         &Meter::SetValue6},
        {&Meter::Value1, &Meter::Value2, &Meter::Value3, &Meter::Value4, &Meter::Value5, &Meter::Value6});
}

// Written out by hand because the values are Single and the marker's let sends no notice, neither
// of which IntegerCase can describe.
ControlCase SliderCase()
{
    return {"ctl_slider",
            [](QWidget& host) -> UserControlShell* { return new ctl_slider(&host); },
            {QStringLiteral("Value"), QStringLiteral("ValueMarker")},
            QMetaType::fromType<Single>(),
            [](UserControlShell& c, int k, float v) {
                auto& slider = static_cast<ctl_slider&>(c);
                // Index 0 is the value and any other reaches the marker, matching the order of the
                // two keys above.
                k == 0 ? slider.SetValue(v) : slider.SetValueMarker(v);
            },
            [](UserControlShell& c, int k) {
                auto& slider = static_cast<ctl_slider&>(c);
                return k == 0 ? slider.Value() : slider.ValueMarker();
            },
            {QStringLiteral("Value")}}; // the marker tells nothing
}

// GoogleTest makes a fresh fixture for each test, so the host, its font and the controls made on
// it never carry over.
class ControlSettings : public testing::TestWithParam<ControlCase> {
protected:
    // Gives a control as a new instance has it: made on host_, then InitProperties for the
    // defaults. The reference stays valid until the host goes, so a test may hold two at once.
    UserControlShell& Make()
    {
        UserControlShell* control = GetParam().Make(host_);
        control->InitProperties();
        return *control;
    }

    // Every setting away from its default; the values 1, 2, ... or, for a
    // Single, -1.5, -2.5, ...
    void SetEverything(UserControlShell& control)
    {
        control.SetBackColor(0xFF);
        control.SetForeColor(0x00FF00);
        control.SetEnabled(true);
        control.SetFont(OtherFont());
        control.SetBackStyle(1);
        control.SetBorderStyle(2);
        for (int k = 0; k < GetParam().ValueKeys.size(); ++k)
            GetParam().SetValue(control, k, ValueFor(k));
    }

    // A different value for each key, so that two mixed-up keys cannot pass. For a Single, k = 1
    // gives -2.5, whose half would be lost if it were stored as a whole number; for an Integer, k
    // = 1 gives 2.
    float ValueFor(int k) const
    {
        return GetParam().ValueType == QMetaType::fromType<Single>() ? -1.5f - static_cast<float>(k)
                                                                      : static_cast<float>(k + 1);
    }

    // Every setting at its default, the font the host's as it is now.
    void ExpectDefaults(UserControlShell& control)
    {
        EXPECT_EQ(control.BackColor(), 0);
        EXPECT_EQ(control.ForeColor(), 0);
        EXPECT_FALSE(control.Enabled());
        EXPECT_EQ(control.Font(), host_.font());
        EXPECT_EQ(control.BackStyle(), 0);
        EXPECT_EQ(control.BorderStyle(), 0);
        for (int k = 0; k < GetParam().ValueKeys.size(); ++k)
            EXPECT_EQ(GetParam().GetValue(control, k), 0.0f) << k;
    }

    static QFont OtherFont() { return QFont(QStringLiteral("Courier New"), 17); }

    QWidget host_;
};

TEST_P(ControlSettings, ANewInstanceHoldsTheDefaultsAndSavesNothing)
{
    host_.setFont(QFont(QStringLiteral("Serif"), 11));
    UserControlShell& control = Make();
    ExpectDefaults(control);

    PropertyBag saved;
    control.WriteProperties(saved);
    // Only settings away from their defaults are written, so a fresh control leaves the bag empty.
    EXPECT_TRUE(saved.Keys().isEmpty()) << saved.Keys().join(u',').toStdString();
}

TEST_P(ControlSettings, EverySettingIsSavedInOrderWithItsTypeAndLoadsBack)
{
    UserControlShell& control = Make();
    SetEverything(control);
    PropertyBag saved;
    control.WriteProperties(saved);

    EXPECT_EQ(saved.Keys(), StandardKeys + GetParam().ValueKeys);
    // An absent key comes back as the invalid QVariant given as default, whose type matches none
    // of those expected.
    const auto typeOf = [&](const QString& key) { return saved.ReadProperty(key, QVariant()).metaType(); };
    EXPECT_EQ(typeOf(QStringLiteral("BackColor")), QMetaType::fromType<std::int32_t>());
    EXPECT_EQ(typeOf(QStringLiteral("ForeColor")), QMetaType::fromType<std::int32_t>());
    EXPECT_EQ(typeOf(QStringLiteral("Enabled")), QMetaType::fromType<bool>());
    EXPECT_EQ(typeOf(QStringLiteral("Font")), QMetaType::fromType<QFont>());
    EXPECT_EQ(typeOf(QStringLiteral("BackStyle")), QMetaType::fromType<Integer>());
    EXPECT_EQ(typeOf(QStringLiteral("BorderStyle")), QMetaType::fromType<Integer>());
    for (const QString& key : GetParam().ValueKeys)
        EXPECT_EQ(typeOf(key), GetParam().ValueType) << key.toStdString();

    // A second control, so the values can only have come from the bag.
    UserControlShell& loaded = Make();
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.BackColor(), 0xFF);
    EXPECT_EQ(loaded.ForeColor(), 0x00FF00);
    EXPECT_TRUE(loaded.Enabled());
    EXPECT_EQ(loaded.Font(), OtherFont());
    EXPECT_EQ(loaded.BackStyle(), 1);
    EXPECT_EQ(loaded.BorderStyle(), 2);
    for (int k = 0; k < GetParam().ValueKeys.size(); ++k)
        EXPECT_EQ(GetParam().GetValue(loaded, k), ValueFor(k)) << k;
}

TEST_P(ControlSettings, AKeyNotSavedLoadsItsDefaultAndTheHostsFontAsItIsNow)
{
    UserControlShell& control = Make();
    SetEverything(control);
    host_.setFont(QFont(QStringLiteral("Serif"), 13)); // after the control was made

    // The empty bag has to undo each setting made above, not leave it as it stands, and the font
    // must be the one the host has at loading, Serif 13.
    control.ReadProperties(PropertyBag());

    ExpectDefaults(control);
}

TEST_P(ControlSettings, EachLetTellsTheHostItsKey)
{
    UserControlShell& control = Make();
    // Attached after Make, so notices from InitProperties are not counted.
    QSignalSpy changed(&control, &UserControlShell::PropertyChanged);
    SetEverything(control);

    QStringList keys;
    for (const QList<QVariant>& signal : changed)
        keys.append(signal.at(0).toString());
    // For the slider that is the six standard keys and Value, seven notices for eight lets; a let
    // that told twice would fail too.
    EXPECT_EQ(keys, StandardKeys + GetParam().NotifyingKeys);
}

// The last argument names each test after its control, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, ControlSettings,
                         testing::Values(OneColumn<ctl_meter1>("ctl_meter1"), TwoColumns<ctl_meter2>("ctl_meter2"),
                                         SixColumns<ctl_meter3>("ctl_meter3"), OneColumn<ctl_meter5>("ctl_meter5"),
                                         TwoColumns<ctl_meter6>("ctl_meter6"), SixColumns<ctl_meter7>("ctl_meter7"),
                                         OneColumn<ctl_fader>("ctl_fader"), SliderCase()),
                         [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.Name); });

// Loading stores the values without showing them: a meter lights nothing and
// a fader's knob stands at its design place until the host sets a value.
TEST(ControlLoad, AMeterLoadedWithAValueLightsNothingUntilItIsSet)
{
    ctl_meter5 meter;
    PropertyBag saved;
    saved.Write<Integer>(QStringLiteral("Value"), 16, 0);

    meter.ReadProperties(saved);

    EXPECT_EQ(meter.Value(), 16);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(meter.ShapeColour(i), SegmentColour::Unlit) << i;
    // The stored value is already 16, so the let must light the segments even when the number does
    // not change.
    meter.SetValue(16);
    EXPECT_EQ(meter.ShapeColour(16), SegmentColour::Red);
}

TEST(ControlLoad, TheSteppedFadersKnobStartsAtItsDesignPlace)
{
    ctl_fader fader;
    const QRect designed = fader.Image1->geometry();
    fader.SetValue(20);
    // Without this the final check could pass with a knob that never moved.
    ASSERT_NE(fader.Image1->geometry(), designed);
    PropertyBag saved;
    saved.Write<Integer>(QStringLiteral("Value"), 8, 0);

    // Stores 8, yet takes the knob from the place of 20 back to its design place, not to the place
    // of 8.
    fader.ReadProperties(saved);

    EXPECT_EQ(fader.Value(), 8);
    EXPECT_EQ(fader.Image1->geometry(), designed);
}

TEST(ControlLoad, TheDbFadersKnobAndMarkerStartAtTheirDesignPlaces)
{
    ctl_slider slider;
    const QRect knob = slider.Image1->geometry();
    const QRect marker = slider.Marker1->geometry();
    slider.SetValue(10);
    slider.SetValueMarker(-25);
    ASSERT_NE(slider.Image1->geometry(), knob);
    ASSERT_NE(slider.Marker1->geometry(), marker);
    PropertyBag saved;
    saved.Write<Single>(QStringLiteral("Value"), 5, 0);
    saved.Write<Single>(QStringLiteral("ValueMarker"), -10, 0);

    slider.ReadProperties(saved);

    EXPECT_EQ(slider.Value(), 5);
    EXPECT_EQ(slider.ValueMarker(), -10);
    EXPECT_EQ(slider.Image1->geometry(), knob);
    EXPECT_EQ(slider.Marker1->geometry(), marker);
}

TEST(ControlLoad, EveryFaderOnTheScreensLoadsEnabled)
{
    ctl_slider slider;
    EXPECT_FALSE(slider.Enabled()); // a new instance
    slider.ReadProperties(PlacedFaderSettings());
    EXPECT_TRUE(slider.Enabled());
    PropertyBag saved;
    slider.WriteProperties(saved);
    // Enabled is the only setting the placed faders have away from its default.
    EXPECT_EQ(saved.Keys(), QStringList{QStringLiteral("Enabled")});
}

} // namespace
} // namespace kdm
