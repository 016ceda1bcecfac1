/*
 * Shows the block diagram as a window of buttons, lamps, meters, faders and name boxes laid out at
 * fixed pixel positions, with the bands, captions and bus lines painted behind them. The
 * constructor builds the widgets and files them under a ControlRef, the key by which ApplyControl
 * later finds the widget for a state held by logic_. Clicks on blocks, meters and faders go to
 * Launch, which leaves for another screen, while typed names go to the logic through Edit. The
 * entry points run the logic first and then ApplyView, so the widgets follow the logic. Positions
 * in the build methods and in PaintBody come from the same tables and literals and have to change
 * together.
 */
#include "screens/ui/frm_block.h"

#include "controls/ui/ctl_fader.h"
#include "controls/ui/ctl_meters.h"
#include "platform/ui/beep_area.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/design_font.h"
#include "screens/ui/name_box.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kdm {

namespace {

using enum ControlArray;

// Rows of the diagram, design pixels: the six microphones 34 apart, then
// LINE 3 and LINE 4.
constexpr int MicRowPitch = 34;
constexpr int InputNameTop[13] = {48, 82, 116, 150, 184, 218, 255, 292, 325, 359, 393, 427, 462};
constexpr int LevelBlockTop[13] = {51, 85, 119, 153, 187, 221, 255, 295, 329, 363, 397, 431, 465};
constexpr int StripBlockTop[8] = {47, 81, 115, 149, 183, 217, 254, 299};
// These tops lie 7 pixels above StripBlockTop, as the output faders at 40 lie 7 above
// OutputRowTop; a strip that moves needs both tables changed.
constexpr int InputFaderTop[8] = {40, 74, 108, 142, 176, 210, 247, 292};
constexpr int OutputRowTop = 47;
constexpr int SpeakerAttTop[2] = {391, 453};
constexpr int SpeakerNameTop[2] = {388, 451};
constexpr int JunctionLeft[2] = {568, 560};
constexpr int ProtectionLampTop = 420;
// The clip lamps sit 15 pixels below the tops in SpeakerAttTop: 391 gives 406 and 453 gives 468.
constexpr int ClipLampTop[2] = {406, 468};

const char* const InputLabels[13] = {"MIC 1/WL 1", "MIC 2/WL 2", "MIC 3",    "MIC 4",    "MIC 5/LINE 1",
                                     "MIC 6/LINE 2", "LINE 3",   "LINE 4A",  "LINE 4B",  "LINE 4C",
                                     "LINE 4D",    "LINE 4E",    "LINE 4F"};
const char* const OutputLabels[12] = {"OUTPUT 1", "OUTPUT 2", "OUTPUT 3", "OUTPUT 4", "OUTPUT 5", "OUTPUT 6",
                                      "OUTPUT 7", "OUTPUT 8", "RECOUT 1", "RECOUT 2", "SPEAKEROUT 1",
                                      "SPEAKEROUT 2"};

QFont StageFont() { return DesignFont(8); }
QFont LevelFont() { return DesignFont(9); }
QFont TitleFont() { return DesignFont(11, true); }

} // namespace

// BuildNameBoxes must come after BuildBlocks, because it places a beep area over a button it looks
// up through Control.
frmBlock::frmBlock(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenBlock, parent), logic_(services.Session, services.Beep)
{
    setObjectName(QStringLiteral("frmBlock"));
    BuildBlocks();
    BuildDisplays();
    BuildNameBoxes();
    // Covers the three maps whose widgets were not named while being built. The stereo and six-way
    // meters are in no map, so they are named on their own below.
    const auto name = [](const auto& controls) {
        for (const auto& [control, widget] : controls)
            widget->setObjectName(ControlObjectName(control));
    };
    name(lamps_);
    name(faders_);
    name(others_);
    stereoMeter_->setObjectName(ControlObjectName({ctl_meter21, 0}));
    sixMeter_->setObjectName(ControlObjectName({ctl_meter31, 0}));
}

frmBlock::~frmBlock()
{
    // The name boxes outlive the logic while the window's children are
    // deleted; nothing may reach it from their focus events then.
    for (auto& [control, box] : names_) {
        // This is the last point where names_ and logic_ both still exist: members are destroyed
        // after this body, and the base class deletes the child widgets after that.
        box->GotFocus = nullptr;
        box->EnterPressed = nullptr;
        box->LostFocus = nullptr;
    }
}

// Creates a block that calls Launch with its own reference, captured by value since the connection
// outlives this call. References must be unique: a second button under the same one would replace
// the first in buttons_, leaving the first on screen but out of ApplyControl's reach.
ColourButton* frmBlock::AddButton(ControlRef control, QRect geometry, const QString& caption, const QFont& font)
{
    auto* button = new ColourButton(caption, this);
    button->setObjectName(ControlObjectName(control));
    button->setGeometry(geometry);
    button->setFont(font);
    connect(button, &QAbstractButton::clicked, this, [this, control] { Launch(control); });
    buttons_[control] = button;
    return button;
}

void frmBlock::BuildBlocks()
{
    const QFont stage = StageFont();
    const QFont level = LevelFont();
    // Command8 numbers run through the whole diagram: 0 to 12 for the inputs, 13 to 22 for the
    // output rows and 23 to 24 for the speaker outs. The captions start empty and are filled in by
    // ApplyControl.
    for (int i = 0; i < 13; ++i)
        AddButton({Command8, i}, {96, LevelBlockTop[i], 42, 18}, QString(), level);
    for (int mic = 0; mic < 6; ++mic) {
        const int top = StripBlockTop[mic];
        AddButton({Command3, mic}, {169, top, 26, 18}, QStringLiteral("LCF"), stage);
        AddButton({Command3, 6 + mic}, {199, top, 26, 18}, QStringLiteral("PEQ"), stage);
        AddButton({Command3, 14 + mic}, {229, top, 21, 18}, QStringLiteral("FR"), stage);
        AddButton({Command4, mic}, {255, top, 32, 18}, QStringLiteral("COMP"), stage);
    }
    AddButton({Command3, 12}, {261, StripBlockTop[6], 26, 18}, QStringLiteral("PEQ"), stage);
    AddButton({Command3, 13}, {261, StripBlockTop[7], 26, 18}, QStringLiteral("PEQ"), stage);
    for (int strip = 0; strip < 8; ++strip)
        AddButton({Command12, strip}, {317, StripBlockTop[strip], 42, 18}, QStringLiteral("MUTING"), stage);
    for (int sub = 0; sub < 6; ++sub)
        AddButton({Command9, sub}, {219, 350 + 20 * sub, 80, 18}, QString(), level);
    AddButton({Command11, 0}, {373, 53, 38, 384}, QStringLiteral("Setup.."), level);
    AddButton({Command13, 0}, {419, 410, 65, 29}, QStringLiteral("AUTOMATIC\nMIXER"), stage);
    for (int out = 0; out < 10; ++out) {
        const int top = OutputRowTop + MicRowPitch * out;
        AddButton({Command10, out}, {422, top, 42, 18}, QStringLiteral("MUTING"), stage);
        // Rows 8 and 9 are the RECOUT rows, which get muting and a level block but no EQ, DELAY or
        // fader.
        if (out < 8) {
            AddButton({Command5, out}, {491, top, 27, 18}, QStringLiteral("EQ"), stage);
            AddButton({Command6, out}, {521, top, 36, 18}, QStringLiteral("DELAY"), stage);
        }
        AddButton({Command8, 13 + out}, {604, top + 4, 42, 18}, QString(), level);
    }
    for (int k = 0; k < 2; ++k)
        AddButton({Command8, 23 + k}, {604, SpeakerAttTop[k], 42, 18}, QString(), level);
}

void frmBlock::BuildDisplays()
{
    // The meters and stepped faders are saved with their defaults alone.
    const PropertyBag designed;
    for (int mic = 0; mic < 6; ++mic) {
        auto* meter = new ctl_meter1(this);
        meter->ReadProperties(designed);
        meter->move(142, 42 + MicRowPitch * mic);
        connect(meter, &ctl_meter1::Click, this, [this, mic] { Launch({ctl_meter11, mic}); });
        others_[{ctl_meter11, mic}] = meter;
    }
    for (int out = 0; out < 10; ++out) {
        auto* meter = new ctl_meter1(this);
        meter->ReadProperties(designed);
        meter->move(578, 42 + MicRowPitch * out);
        connect(meter, &ctl_meter1::Click, this, [this, out] { Launch({ctl_meter11, 13 + out}); });
        others_[{ctl_meter11, 13 + out}] = meter;
    }
    stereoMeter_ = new ctl_meter2(this);
    stereoMeter_->ReadProperties(designed);
    stereoMeter_->move(179, 246);
    connect(stereoMeter_, &ctl_meter2::Click, this, [this] { Launch({ctl_meter21, 0}); });
    sixMeter_ = new ctl_meter3(this);
    sixMeter_->ReadProperties(designed);
    sixMeter_->move(180, 294);
    connect(sixMeter_, &ctl_meter3::Click, this, [this] { Launch({ctl_meter31, 0}); });

    // The index is captured by value for the click, while designed is borrowed by reference, which
    // holds because the helper is used only inside this method.
    const auto addFader = [this, &designed](int index, int left, int top) {
        auto* fader = new ctl_fader(this);
        fader->ReadProperties(designed);
        fader->move(left, top);
        connect(fader, &ctl_fader::Click, this, [this, index] { Launch({ctl_fader1, index}); });
        faders_[{ctl_fader1, index}] = fader;
    };
    for (int strip = 0; strip < 8; ++strip)
        addFader(strip, 290, InputFaderTop[strip]);
    for (int out = 0; out < 8; ++out)
        addFader(13 + out, 463, 40 + MicRowPitch * out);

    // A lamp of 10 pixels at 141, 298 has its centre at 146, 303, where PaintBody draws the ring
    // around it. Moving one means moving the other.
    for (int sub = 0; sub < 6; ++sub) {
        auto* lamp = new Lamp(Lamp::Shape::Circle, this);
        lamp->setGeometry(141, 298 + MicRowPitch * sub, 10, 10);
        lamps_[{Shape4, sub}] = lamp;
    }
    const int lampTops[3] = {ProtectionLampTop, ClipLampTop[0], ClipLampTop[1]};
    for (int k = 0; k < 3; ++k) {
        auto* lamp = new Lamp(Lamp::Shape::Rectangle, this);
        lamp->setGeometry(657, lampTops[k], 10, 14);
        lamps_[{Shape2, k}] = lamp;
    }
    // These markers are Lamps but go into others_, not lamps_, so ApplyControl shows, hides or
    // moves them and leaves their black colour alone.
    for (int k = 0; k < 2; ++k) {
        auto* marker = new Lamp(Lamp::Shape::Rectangle, this);
        marker->SetColour({0, 0, 0});
        marker->setGeometry(JunctionLeft[k], 53, 6, 6);
        others_[{Image2, k}] = marker;
    }
}

void frmBlock::BuildNameBoxes()
{
    // The code page is worked out once, from the language code stored at the time the boxes are
    // built.
    const CodePage page = CodePageForLanguage(Session().Store.Image.SystemStatus.LanguageCode);
    // Boxes 0 to 12 are inputs, 13 to 22 output rows and 23 to 24 speaker outs; box 15 is the
    // third output at 49 + 34 * 2 = 117. BlockNameBoxes must not exceed 25, or the last branch
    // reads past SpeakerNameTop.
    for (int box = 0; box < BlockNameBoxes; ++box) {
        auto* name = new NameBox(logic_.Names(), page, this);
        name->setObjectName(ControlObjectName({Text1, box}));
        if (box < 13)
            name->setGeometry(8, InputNameTop[box], 80, 17);
        else if (box < 23)
            name->setGeometry(654, 49 + MicRowPitch * (box - 13), 80, 16);
        else
            name->setGeometry(654, SpeakerNameTop[box - 23], 80, 16);
        // Gaining focus returns the logic's answer to the box and does not go through Edit, unlike
        // the two handlers that hand over a typed name.
        name->GotFocus = [this](const QString& typed) { return logic_.NameGotFocus(typed); };
        name->EnterPressed = [this, box](const QString& typed) { Edit([&] { logic_.NameEnter(box, typed); }); };
        name->LostFocus = [this, box](const QString& typed) { Edit([&] { logic_.NameLostFocus(box, typed); }); };
        FollowText(*name, {Text1, box});
        names_[{Text1, box}] = name;
    }
    // Speaker out 2 in 70V LINE: its ATT block and name box only beep.
    for (const auto& [index, covered] : {std::pair{0, ControlRef{Command8, 24}}, std::pair{1, ControlRef{Text1, 24}}}) {
        // The area copies the geometry of the control it covers, so that control must already be
        // registered: Control returns null for an unknown reference. It starts hidden, and
        // ApplyControl shows and raises it when the state says visible.
        auto* area = new BeepArea(Services().Beep, this);
        area->setGeometry(Control(covered)->geometry());
        area->hide();
        others_[{Image3, index}] = area;
    }
}

// Looks through the maps and the two single meters in turn. The order does not affect the result,
// since no control array is filed in two places. Null means the diagram has no such widget.
QWidget* frmBlock::Control(ControlRef control) const
{
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (const auto l = lamps_.find(control); l != lamps_.end())
        return l->second;
    if (const auto n = names_.find(control); n != names_.end())
        return n->second;
    if (const auto f = faders_.find(control); f != faders_.end())
        return f->second;
    if (control == ControlRef{ctl_meter21, 0})
        return stereoMeter_;
    if (control == ControlRef{ctl_meter31, 0})
        return sixMeter_;
    if (const auto o = others_.find(control); o != others_.end())
        return o->second;
    return nullptr;
}

void frmBlock::Load()
{
    // Stays false unless the logic asks for centring, so a load that ends early does not move the
    // window.
    bool centre = false;
    Guarded([&] { centre = logic_.Load(); });
    if (centre && parentWidget()) {
        const QSize room = parentWidget()->size() - size();
        // The stored position is the pixel position times 15, and the move divides it back. With
        // 301 spare pixels across, half is 150, stored as 2250 and moved to as 150. A window
        // larger than its parent gives negative values.
        Services().Navigator.WindowPosition = QPoint(room.width() / 2, room.height() / 2) * 15;
        move(Services().Navigator.WindowPosition / 15);
    }
    ApplyView();
}

void frmBlock::FormatDisplay()
{
    Guarded([this] { logic_.RenewBlockDisplay(); });
    ApplyView();
}

void frmBlock::RefreshFromStatus()
{
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmBlock::RedrawAfterConnect(Integer connectResult)
{
    Guarded([&] { logic_.RedrawAfterConnect(connectResult); });
    ApplyView();
}

// Puts one control's state on its widget, the kind of widget deciding which fields of the state
// count. A reference with no widget falls through to the end and is ignored.
void frmBlock::ApplyControl(ControlRef control, const ControlState& state)
{
    if (const auto b = buttons_.find(control); b != buttons_.end()) {
        ColourButton* button = b->second;
        // An empty caption leaves a fixed label such as LCF or COMP in place. Command8 and
        // Command9 show changing text, so for them empty is a real value that must clear the old
        // one.
        if (!state.Caption.isEmpty() || control.Array == Command8 || control.Array == Command9)
            button->setText(state.Caption);
        button->SetColour(state.Colour);
        button->setEnabled(state.Enabled);
        return;
    }
    if (const auto l = lamps_.find(control); l != lamps_.end()) {
        l->second->SetColour(state.Colour);
        return;
    }
    if (const auto n = names_.find(control); n != names_.end()) {
        NameBox* box = n->second;
        // Text that already matches is not set again, so a repeated refresh does not disturb the
        // box.
        if (box->text() != state.Caption)
            box->setText(state.Caption);
        box->setEnabled(state.Enabled);
        // palette() gives a read-only reference, so a copy is changed and set back. Base is the
        // role Qt uses for the background of text entry fields.
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, ToQColor(state.Colour));
        box->setPalette(colours);
        return;
    }
    if (const auto f = faders_.find(control); f != faders_.end()) {
        f->second->SetValue(state.Values[0]);
        return;
    }
    if (control.Array == ctl_meter11) {
        // The cast holds because BuildDisplays files nothing but ctl_meter1 widgets under this
        // array. The null test covers the numbers without a meter, such as 6 to 12.
        if (auto* meter = static_cast<ctl_meter1*>(Control(control)))
            meter->SetValue(state.Values[0]);
        return;
    }
    if (control.Array == ctl_meter21) {
        stereoMeter_->SetValue1(state.Values[0]);
        stereoMeter_->SetValue2(state.Values[1]);
        return;
    }
    if (control.Array == ctl_meter31) {
        sixMeter_->SetValue1(state.Values[0]);
        sixMeter_->SetValue2(state.Values[1]);
        sixMeter_->SetValue3(state.Values[2]);
        sixMeter_->SetValue4(state.Values[3]);
        sixMeter_->SetValue5(state.Values[4]);
        sixMeter_->SetValue6(state.Values[5]);
        return;
    }
    // What remains are the junction markers and the beep areas. Top is optional and changes the
    // vertical position alone; raising keeps a shown area above the control it covers, so that it
    // receives the clicks.
    if (QWidget* other = Control(control)) {
        if (state.Top)
            other->move(other->x(), *state.Top);
        other->setVisible(state.Visible);
        if (state.Visible)
            other->raise();
    }
}

// Leaves for the screen behind a clicked control. Without a launch target it returns before
// anything is stored, so the click changes nothing.
void frmBlock::Launch(ControlRef control)
{
    Guarded([&] {
        const auto launch = BlockScreen::LaunchTarget(control);
        if (!launch)
            return;
        ScreenNavigator& navigator = Services().Navigator;
        // The codes are stored before the switch so that they are in place when the target screen
        // comes up.
        logic_.StoreLaunchCodes(control);
        navigator.SwitchTo(launch->Target);
        // Set after the switch, so this value stands even if switching writes PrevScreen itself.
        navigator.PrevScreen = ScreenBlock;
        if (launch->FocusAutoMixOn)
            if (EditorScreen* shown = navigator.Shown())
                shown->FocusAutoMixOn();
    });
}

void frmBlock::PaintBody(QPainter& painter)
{
    const QColor strip(168, 168, 168);
    const QColor bus(40, 40, 40);
    painter.setFont(TitleFont());
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 24, 355, 14), Qt::AlignCenter, QStringLiteral("INPUT"));
    painter.drawText(QRect(360, 24, 64, 14), Qt::AlignCenter, QStringLiteral("ROUTING"));
    painter.drawText(QRect(420, 24, 316, 14), Qt::AlignCenter, QStringLiteral("OUTPUT"));

    painter.setFont(DesignFont(8));
    // The channel strips: a grey band behind each row's blocks, with TRIM
    // over the level block inside the band (LINE 4's band reaches higher for it).
    for (int i = 0; i < 8; ++i) {
        const int top = std::min(StripBlockTop[i] - 8, LevelBlockTop[i] - 11);
        const int bottom = StripBlockTop[i] + (i < 6 ? 24 : 26);
        painter.fillRect(QRect(92, top, 272, bottom - top), strip);
        painter.drawText(QPoint(100, LevelBlockTop[i] - 2), QStringLiteral("TRIM"));
    }
    for (int i = 0; i < 13; ++i)
        painter.drawText(QPoint(10, InputNameTop[i] - 2), QString::fromLatin1(InputLabels[i]));
    // The ten output rows are computed from the pitch, the last two from the speaker tables. Row 3
    // has its name at 49 + 34 * 3 = 151 and its level block at 47 + 102 + 4 = 153, matching the
    // widgets built there.
    for (int out = 0; out < 12; ++out) {
        const int nameTop = out < 10 ? 49 + MicRowPitch * out : SpeakerNameTop[out - 10];
        painter.drawText(QPoint(656, nameTop - 2), QString::fromLatin1(OutputLabels[out]));
        const int blockTop = out < 10 ? OutputRowTop + MicRowPitch * out + 4 : SpeakerAttTop[out - 10];
        painter.fillRect(QRect(600, blockTop - 9, 50, 29), strip);
        painter.drawText(QPoint(604, blockTop - 1), out < 10 ? QStringLiteral("REF LEVEL") : QStringLiteral("ATT"));
    }
    // The band is centred near the middle of the 18 pixel blocks: row 0 has mid 56 and runs from
    // 43 to 71. It must be painted before the buses, which cross it.
    for (int out = 0; out < 10; ++out) {
        const int mid = OutputRowTop + MicRowPitch * out + 9;
        painter.fillRect(QRect(418, mid - 13, 156, 28), strip);
    }

    // The LINE 4 box: six lamp rings, the sub-source labels and a bracket.
    painter.setPen(Qt::black);
    painter.drawRect(QRect(92, 283, 210, 201));
    painter.setRenderHint(QPainter::Antialiasing);
    for (int sub = 0; sub < 6; ++sub) {
        const QPoint centre(146, 303 + MicRowPitch * sub);
        painter.drawEllipse(centre, 8, 8);
        // The offset turns 0 to 5 into the letters A to F.
        painter.drawText(QPoint(157, centre.y() + 3), QString(QChar(u'A' + sub)));
    }
    // The bracket runs from the first ring's centre height, 303, to the last one's, 303 + 34 * 5 =
    // 473.
    painter.drawLine(136, 303, 130, 303);
    painter.drawLine(130, 303, 130, 473);
    painter.drawLine(130, 473, 136, 473);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The two speaker-out buses, from the output rows down to their ATT blocks.
    painter.setPen(QPen(bus, 2));
    // Adding 3 puts the line through the centre of the 6 pixel marker, and 56 is the middle of the
    // first output row. Bus 0 runs down x 571 to y 400, bus 1 down x 563 to y 462, half the height
    // of the ATT block, then right to that block's left edge at 604.
    for (int k = 0; k < 2; ++k) {
        const int x = JunctionLeft[k] + 3;
        const int bottom = SpeakerAttTop[k] + 9;
        painter.drawLine(x, 56, x, bottom);
        painter.drawLine(x, bottom, 604, bottom);
    }
    painter.setPen(Qt::black);
    // The baselines lie 11 pixels below the lamp tops, beside the 14 pixel lamps built in
    // BuildDisplays.
    painter.drawText(QPoint(670, ClipLampTop[0] + 11), QStringLiteral("CLIP"));
    painter.drawText(QPoint(670, ProtectionLampTop + 11), QStringLiteral("PROTECTION"));
    painter.drawText(QPoint(670, ClipLampTop[1] + 11), QStringLiteral("CLIP"));
}

} // namespace kdm
