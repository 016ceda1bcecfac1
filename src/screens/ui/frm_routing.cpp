#include "screens/ui/frm_routing.h"

#include "navigation/editor_menus.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "screens/ui/frm_automix.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int Twips = 15;
constexpr int Line4Heading = 7;

QRect Pixels(QRect twips)
{
    return {twips.left() / Twips, twips.top() / Twips, twips.width() / Twips, twips.height() / Twips};
}

// A cell two pixels wider than its design, about the same centre, with a
// narrowed face: the design's 20 pixels do not hold "-12dB" at a size that
// reads.
QRect CellRect(int cell)
{
    return Pixels(RoutingCellTwips(cell)).adjusted(-1, 0, 1, 0);
}

QFont CellFont()
{
    return NarrowDesignFont(8);
}

QFont LevelListFont()
{
    return DesignFont(10);
}

QFont HeadingFont()
{
    return DesignFont(9);
}

// A cross-point: a coloured button that also reports the right button.
class RoutingCell final : public ColourButton {
public:
    using ColourButton::ColourButton;
    std::function<void()> RightPressed;
    std::function<void()> RightReleased;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton && RightPressed)
            RightPressed();
        ColourButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton && RightReleased)
            RightReleased();
        ColourButton::mouseReleaseEvent(event);
    }
};

} // namespace

// The level pop-up: Enter or a left click chooses, losing the focus closes it.
class LevelList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> GotFocus;
    std::function<void()> Chosen;
    std::function<void()> LostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QListWidget::focusInEvent(event);
        if (GotFocus)
            GotFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QListWidget::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && LostFocus)
            LostFocus();
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QListWidget::keyReleaseEvent(event);
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() && Chosen)
            Chosen();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && Chosen)
            Chosen();
    }
};

frmRouting::frmRouting(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenRouting, parent), logic_(services.Session)
{
    setObjectName(QStringLiteral("frmRouting"));
    BuildCells();
    BuildHeadings();
    BuildLevelList();
}

frmRouting::~frmRouting()
{
    levelList_->GotFocus = nullptr;
    levelList_->Chosen = nullptr;
    levelList_->LostFocus = nullptr;
}

void frmRouting::BuildCells()
{
    const QFont font = CellFont();
    for (int cell = 0; cell < RoutingCellCount; ++cell) {
        auto* button = new RoutingCell(QString(), this);
        button->setObjectName(ControlObjectName({Command3, cell}));
        button->setGeometry(CellRect(cell));
        button->setFont(font);
        connect(button, &QAbstractButton::clicked, this, [this, cell] { Guarded([&] { logic_.CellClick(cell); }); ApplyView(); });
        button->RightPressed = [this] { CloseLevelList(); };
        button->RightReleased = [this, cell] { OpenLevelList(cell); };
        buttons_[{Command3, cell}] = button;
    }
    const QFont heading = HeadingFont();
    const auto add = [&](ControlRef control, QRect geometry, const QString& caption, const std::function<void()>& click) {
        auto* button = new ColourButton(caption, this);
        button->setObjectName(ControlObjectName(control));
        button->setGeometry(geometry);
        button->setFont(heading);
        connect(button, &QAbstractButton::clicked, this, [this, click] { Guarded(click); ApplyView(); });
        buttons_[control] = button;
    };
    add({Command4, 0}, Pixels({1425, 460, 775, 300}), QStringLiteral("ON"), [this] { logic_.AutoMixOnClick(); });
    add({SetupButton, 0}, Pixels({2355, 465, 775, 300}), QStringLiteral("SETUP"), [this] { Setup(); });
}

void frmRouting::BuildHeadings()
{
    const QFont font = HeadingFont();
    const int rowTops[RoutingRowCount] = {1830, 2400, 2985, 3555, 4125, 4695, 5265, 5835, 6390, 6960};
    for (int i = 0; i < RoutingHeadingCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(ControlObjectName({Label2, i}));
        label->setFont(font);
        if (i <= Line4Heading) {
            label->setGeometry(Pixels({285 + 1020 * i, 1185, 945, 165}));
            label->setAlignment(Qt::AlignCenter);
        } else {
            label->setGeometry(Pixels({9930, rowTops[i - 8], 1200, 165}));
        }
        labels_[{Label2, i}] = label;
    }
}

void frmRouting::BuildLevelList()
{
    levelList_ = new LevelList(this);
    levelList_->setObjectName(QStringLiteral("List1"));
    levelList_->setFont(LevelListFont());
    levelList_->addItems(logic_.LevelEntries());
    // All seven levels at once, as wide as the widest: nothing to scroll.
    levelList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    levelList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * levelList_->frameWidth();
    levelList_->setFixedSize(levelList_->sizeHintForColumn(0) + frame,
                             levelList_->sizeHintForRow(0) * levelList_->count() + frame);
    levelList_->hide();
    levelList_->GotFocus = [this] {
        if (const std::optional<int> entry = logic_.LevelListSelection())
            levelList_->setCurrentRow(*entry);
    };
    levelList_->Chosen = [this] { ChooseLevel(); };
    levelList_->LostFocus = [this] { CloseLevelList(); };
}

QWidget* frmRouting::Control(ControlRef control) const
{
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (const auto l = labels_.find(control); l != labels_.end())
        return l->second;
    return nullptr;
}

frmAutomix* frmRouting::AutoMix() const
{
    return automix_.data();
}

QListWidget* frmRouting::LevelListWidget() const
{
    return levelList_;
}

void frmRouting::Load()
{
    Guarded([this] { logic_.Load(); });
    ApplyView();
}

void frmRouting::FormatDisplay()
{
    Guarded([this] { logic_.RenewRoutingDisplay(); });
    ApplyView();
}

void frmRouting::RefreshFromStatus()
{
    // While the AUTOMIX window is open it is the current screen: only its lamps follow the device.
    if (Session().Store.Image.SystemStatus.CurrentScreen == ScreenAutomix) {
        if (automix_)
            automix_->RenewActivity(Session().Replies.AutoMixActivity);
        return;
    }
    logic_.RefreshFromStatus();
    RepaintChangedCellsTogether();
    ApplyView();
}

void frmRouting::RepaintChangedCellsTogether()
{
    // A scene recall on the device recolours up to all 160 cells in one
    // reply. Queued one by one, their repaints cost the window system far
    // more in merging 160 separate areas than in painting; queued first, the
    // one rectangle they span takes in each cell's own repaint at no cost.
    QRect span;
    for (const ControlRef& control : View().Changed())
        if (control.Array == Command3)
            span |= CellRect(control.Index);
    if (!span.isEmpty())
        update(span);
}

void frmRouting::RedrawAfterConnect(Integer openResult)
{
    if (openResult == 1) {
        FormatDisplay();
        return;
    }
    logic_.DisableSetupOnOldFirmware();
    ApplyView();
}

void frmRouting::HideMatrixList()
{
    CloseLevelList();
}

void frmRouting::FocusAutoMixOn()
{
    buttons_.at({Command4, 0})->setFocus(Qt::OtherFocusReason);
}

void frmRouting::OpenLevelList(int cell)
{
    logic_.OpenLevelList(cell);
    QRect place(LevelListTwipsPosition(cell, levelList_->height() * Twips) / Twips, levelList_->size());
    // Kept inside the window, whatever the cell.
    place.moveLeft(std::clamp(place.left(), 0, width() - place.width()));
    place.moveTop(std::clamp(place.top(), 0, height() - place.height()));
    levelList_->move(place.topLeft());
    levelList_->show();
    levelList_->raise();
    levelList_->setFocus(Qt::OtherFocusReason);
}

void frmRouting::CloseLevelList()
{
    logic_.HideLevelList();
    levelList_->hide();
}

void frmRouting::ChooseLevel()
{
    if (!logic_.LevelListVisible())
        return;
    const int cell = logic_.LevelListCell();
    const QListWidgetItem* item = levelList_->currentItem();
    Guarded([&] { logic_.ChooseLevel(item ? item->text() : QString()); });
    levelList_->hide();
    ApplyView();
    if (QWidget* button = Control({Command3, cell}))
        button->setFocus(Qt::OtherFocusReason);
}

void frmRouting::Setup()
{
    CloseLevelList();
    EnableMenus(Menus(), Id(), MenusDisabled);
    QPointer<frmRouting> self(this);
    {
        frmAutomix window(Session(), Services().Beep, logic_, this);
        automix_ = &window;
        window.exec();
    }
    // The write judgment inside the window may have waited for the device.
    if (!self)
        return;
    EnableMenus(Menus(), Id(), MenusEnabled);
    Session().Store.Image.SystemStatus.CurrentScreen = ScreenRouting;
    logic_.RenewRoutingDisplay();
}

void frmRouting::ApplyControl(ControlRef control, const ControlState& state)
{
    if (const auto b = buttons_.find(control); b != buttons_.end()) {
        ColourButton* button = b->second;
        if (button->text() != state.Caption && control.Array == Command3)
            button->setText(state.Caption);
        button->SetColour(state.Colour);
        button->setEnabled(state.Enabled);
        return;
    }
    if (const auto l = labels_.find(control); l != labels_.end())
        l->second->setText(state.Caption);
}

void frmRouting::mousePressEvent(QMouseEvent* event)
{
    // A press on the panel closes the level pop-up, which keeps the focus otherwise.
    if (event->button() == Qt::LeftButton)
        CloseLevelList();
    ScreenFrame::mousePressEvent(event);
}

void frmRouting::PaintBody(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setFont(DesignFont(11, true));
    painter.drawText(QRect(8, 33, 85, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("AUTOMIX"));
    painter.drawText(QRect(8, 60, 640, 14), Qt::AlignCenter, QStringLiteral("INPUT"));
    painter.save();
    painter.translate(730, 290);
    painter.rotate(90);
    painter.drawText(QRect(-60, -8, 120, 14), Qt::AlignCenter, QStringLiteral("OUTPUT"));
    painter.restore();
    // The matrix's grid: a line along each row and down each input column.
    painter.setPen(QColor(150, 150, 150));
    for (int row = 0; row < RoutingRowCount; ++row) {
        const int y = Pixels(RoutingCellTwips(row * RoutingColumnCount)).center().y();
        painter.drawLine(20, y, 660, y);
    }
    for (int column = 0; column < 10; ++column) {
        const int x = Pixels(RoutingCellTwips(column)).center().x();
        painter.drawLine(x, column < 6 ? 92 : 103, x, 480); // clear of the stereo columns' letters
    }
    // The stereo and six-channel columns' channel letters. The six-channel
    // cells stand half a row above (L, C, R, SW) and below (LS, RS) the
    // row's line, so their letters take two lines, clear of the first row.
    painter.setFont(DesignFont(8));
    painter.setPen(Qt::black);
    const char* const letters[] = {"L", "R", "L", "R", "L", "C", "R", "SW", "LS", "RS"};
    for (int column = 6; column < RoutingColumnCount; ++column) {
        const QRect cell = Pixels(RoutingCellTwips(column));
        const int top = column >= 14 ? 94 : column >= 10 ? 83 : 92;
        painter.drawText(QRect(cell.left() - 2, top, cell.width() + 4, 9), Qt::AlignCenter,
                         QString::fromLatin1(letters[column - 6]));
    }
}

} // namespace kdm
