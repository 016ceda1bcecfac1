/*
 * Builds one column of controls per fader group, passes the user's actions to logic_ and paints
 * the headings and frames behind the controls. Member and MUTING clicks run under Guarded and are
 * followed by ApplyView; finished names go through Edit. ApplyControl brings a control's state
 * back to its widget, which it finds in one of three maps keyed by ControlRef. The painted frames
 * and the widgets take their places from the same pitches, so the two stay aligned only while both
 * use them.
 */
#include "screens/ui/frm_group.h"

#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/qt_colour.h"
#include "screens/ui/name_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int ColumnPitch = 67;
constexpr int RowPitch = 22;
constexpr int NameLeft = 165;
// A member button sits 186 - 165 = 21 pixels inside its painted frame, which starts at NameLeft
// and is 63 wide; the 20 pixel button is thus centred to within a pixel.
constexpr int MemberLeft = 186;
constexpr int InputTop = 76;
constexpr int OutputTop = 258;
constexpr int SceneTab = 6;

const char* const GroupTitles[FaderGroupCount] = {"MASTER A", "MASTER B", "REMOTE 1", "REMOTE 2",
                                                  "REMOTE 3", "REMOTE 4", "REMOTE 5", "REMOTE 6"};
const char* const InputRows[GroupMembers] = {"MIC 1/WL 1",   "MIC 2/WL 2",   "MIC 3",  "MIC 4",
                                             "MIC 5/LINE 1", "MIC 6/LINE 2", "LINE 3", "LINE 4"};

} // namespace

frmGroup::frmGroup(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenGroupFader, parent), logic_(services.Session, services.Beep)
{
    setObjectName(QStringLiteral("frmGroup"));
    BuildColumns();
    // Looked up by object name among the children that exist by now. Without a RETURN widget the
    // pointer stays null and the page keys get no handling here.
    returnButton_ = findChild<QWidget*>(QStringLiteral("RETURN"));
    if (returnButton_)
        returnButton_->installEventFilter(this);
}

frmGroup::~frmGroup()
{
    // The name boxes are deleted after the logic; their focus events reach nothing then.
    for (auto& [control, box] : names_) {
        box->GotFocus = nullptr;
        box->EnterPressed = nullptr;
        box->LostFocus = nullptr;
    }
}

ColourButton* frmGroup::AddButton(ControlRef control, QRect geometry, const QString& caption)
{
    auto* button = new ColourButton(caption, this);
    button->setObjectName(ControlObjectName(control));
    button->setGeometry(geometry);
    button->setFont(DesignFont(8));
    buttons_[control] = button;
    return button;
}

void frmGroup::BuildColumns()
{
    // Read once, while the window is built; the name boxes below are given this page for the
    // language set at that moment.
    const CodePage page = CodePageForLanguage(Session().Store.Image.SystemStatus.LanguageCode);
    for (int g = 0; g < FaderGroupCount; ++g) {
        const int left = ColumnPitch * g;
        auto* name = new NameBox(logic_.Names(), page, this);
        name->setObjectName(ControlObjectName({Text1, g}));
        name->setGeometry(NameLeft + left, 52, 63, 17);
        name->setFont(DesignFont(10));
        // Gaining focus passes just the typed text to the logic and hands back its answer; Enter
        // and leaving the box also pass the group and run as edits.
        name->GotFocus = [this](const QString& typed) { return logic_.NameGotFocus(typed); };
        name->EnterPressed = [this, g](const QString& typed) { Edit([&] { logic_.NameEnter(g, typed); }); };
        name->LostFocus = [this, g](const QString& typed) { Edit([&] { logic_.NameLostFocus(g, typed); }); };
        FollowText(*name, {Text1, g});
        names_[{Text1, g}] = name;

        for (int k = 0; k < GroupMembers; ++k) {
            // One number for member k of group g, used for the input and the output button alike,
            // as their arrays differ. The stride must be at least GroupMembers, or two groups
            // would share a key in buttons_.
            const int index = GroupMemberStride * g + k;
            for (const MemberKind kind : {MemberKind::Input, MemberKind::Output}) {
                const bool input = kind == MemberKind::Input;
                // For the output button with g = 2 and k = 2 this gives left 186 + 134 = 320 and
                // top 258 + 44 = 302.
                const QRect place{MemberLeft + left, (input ? InputTop : OutputTop) + RowPitch * k, 20, 14};
                ColourButton* button = AddButton({input ? Command6 : Command7, index}, place, {});
                connect(button, &QAbstractButton::clicked, this, [this, kind, g, k] {
                    Guarded([&] { logic_.MemberClick(kind, g, k); });
                    ApplyView();
                });
            }
        }
        ColourButton* muting = AddButton({Command5, g}, {176 + left, 440, 42, 18}, QStringLiteral("MUTING"));
        connect(muting, &QAbstractButton::clicked, this, [this, g] {
            Guarded([&] { logic_.MutingClick(g); });
            ApplyView();
        });
    }
    for (int row = 0; row < 2 * GroupMembers; ++row) {
        auto* label = new QLabel(this);
        label->setObjectName(ControlObjectName({Label1, row}));
        // Labels below GroupMembers belong to the input rows, the rest to the output rows, where
        // the count starts again from zero. Both stand one pixel below the top of the buttons in
        // their row: input row 3 is at 77 + 66 = 143.
        const int top = row < GroupMembers ? 77 + RowPitch * row : 259 + RowPitch * (row - GroupMembers);
        label->setGeometry(98, top, 63, 11);
        label->setFont(DesignFont(9));
        labels_[{Label1, row}] = label;
    }
}

// Buttons, names and labels use different control arrays, so a reference is in at most one map and
// the order of the searches does not matter. An unknown reference gives null.
QWidget* frmGroup::Control(ControlRef control) const
{
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (const auto n = names_.find(control); n != names_.end())
        return n->second;
    if (const auto l = labels_.find(control); l != labels_.end())
        return l->second;
    return nullptr;
}

void frmGroup::Load()
{
    Guarded([this] { logic_.Load(); });
    ApplyView();
}

void frmGroup::FormatDisplay()
{
    Guarded([this] { logic_.RenewGroupDisplay(); });
    ApplyView();
}

// Runs without Guarded, unlike Load and FormatDisplay, so an exception from the logic reaches the
// caller before anything is redrawn.
void frmGroup::RefreshFromStatus()
{
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmGroup::ApplyControl(ControlRef control, const ControlState& state)
{
    if (const auto b = buttons_.find(control); b != buttons_.end()) {
        b->second->SetColour(state.Colour);
        b->second->setEnabled(state.Enabled);
        return;
    }
    if (const auto n = names_.find(control); n != names_.end()) {
        // Setting the text of a Qt line edit moves the cursor to its end, so an unchanged name is
        // left alone and a refresh does not disturb someone typing.
        if (n->second->text() != state.Caption)
            n->second->setText(state.Caption);
        return;
    }
    if (const auto l = labels_.find(control); l != labels_.end())
        l->second->setText(state.Caption);
}

bool frmGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Page keys on RETURN lead to the SCENE tab and to the first group name.
    if (watched == returnButton_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp) {
            FocusTab(SceneTab);
            return true;
        }
        if (key == Qt::Key_PageDown) {
            // BuildColumns has filled names_ before the filter is installed, so the first group's
            // box is there for at().
            names_.at({Text1, 0})->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmGroup::PaintBody(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setFont(DesignFont(11, true));
    painter.drawText(QPoint(20, 48), QStringLiteral("GROUP FADER -----"));
    painter.setFont(DesignFont(9, true));
    for (int g = 0; g < FaderGroupCount; ++g)
        painter.drawText(QRect(NameLeft + ColumnPitch * g, 36, 63, 14), Qt::AlignCenter,
                         QString::fromLatin1(GroupTitles[g]));
    painter.setFont(DesignFont(9));
    const QColor frame(120, 120, 120);
    for (int k = 0; k < GroupMembers; ++k) {
        // The frames below leave the pen grey, so it is set to black again for the next row's
        // names. The text point is a baseline, hence the 11 pixels added to the row's top.
        painter.setPen(Qt::black);
        painter.drawText(QPoint(20, InputTop + RowPitch * k + 11), QString::fromLatin1(InputRows[k]));
        painter.drawText(QPoint(20, OutputTop + RowPitch * k + 11), QStringLiteral("OUTPUT %1").arg(k + 1));
        painter.setPen(frame);
        for (int g = 0; g < FaderGroupCount; ++g) {
            painter.drawRect(QRect(NameLeft + ColumnPitch * g, InputTop + RowPitch * k - 3, 63, 20));
            painter.drawRect(QRect(NameLeft + ColumnPitch * g, OutputTop + RowPitch * k - 3, 63, 20));
        }
    }
}

} // namespace kdm
