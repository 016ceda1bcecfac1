// The frames the program draws round its boxes stand whole at every scale of
// the desktop (CTest runs these at 1.25 as well): each of the four lines of
// an equaliser screen's band boxes, of a tab's screen list and of the other
// boxes that windows draw round parts of themselves runs the whole length of
// its side in the window's picture.

#include "app/view_state.h"
#include "link/dirty_categories.h"
#include "navigation/ui/shell_widgets.h"
#include "navigation/ui/tab_pictures.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define.h"
#include "screens/ui/automix_graph_view.h"
#include "support/fake_message_box.h"
#include "support/program_fixture.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace kdm {
namespace {

struct FramedBox {
    const char* Name;
    Integer Screen;
    Integer OutputEqChannel; // the channel OUTPUT EQ shows: 0 and 1 have eleven bands, the others four
    const char* Box;          // the box's object name
    int Tab;                  // the tab whose list the box is, -1 for none
    QPalette::ColorRole Line; // the line's colour in the box's palette
};

void PrintTo(const FramedBox& box, std::ostream* os) { *os << box.Name; }

const FramedBox Boxes[] = {
    {"InputEqBand3", ScreenInputEq, 0, "Image2_0", -1, QPalette::WindowText},
    {"OutputEqBands4To6", ScreenOutputEq, 0, "Image3_0", -1, QPalette::WindowText},
    {"OutputEqBands7To11", ScreenOutputEq, 0, "Image2_0", -1, QPalette::WindowText},
    {"OutputEqBands4To5OfAFourBandOutput", ScreenOutputEq, 2, "Image4_0", -1, QPalette::WindowText},
    // A list's frame, in the colour the style gives it.
    {"InputScreenList", ScreenBlock, 0, "List10_0", 1, QPalette::Mid},
    {"OutputScreenList", ScreenBlock, 0, "List10_1", 4, QPalette::Mid},
};

bool Near(QRgb a, QRgb b)
{
    constexpr int Tolerance = 40;
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// Whether the picture holds a line of the colour across logical row `at`
// (Qt::Horizontal) or column `at` (Qt::Vertical), from `from` to `to`
// (logical, `to` excluded): one of the picture's rows (columns) of pixels
// that the logical one covers holds it whole.
bool LineDrawn(const QImage& picture, Qt::Orientation orientation, int at, int from, int to, QRgb line)
{
    const qreal scale = picture.devicePixelRatio();
    const auto pixel = [&](int across, int along) {
        return orientation == Qt::Horizontal ? picture.pixel(along, across) : picture.pixel(across, along);
    };
    for (int across = int(std::floor(at * scale)); across < int(std::ceil((at + 1) * scale)); ++across) {
        bool whole = true;
        for (int along = int(std::ceil(from * scale)); whole && along < int(std::floor(to * scale)); ++along)
            whole = Near(pixel(across, along), line);
        if (whole)
            return true;
    }
    return false;
}

// The sides of box (logical, in the picture's pixels) that the picture lacks,
// each line checked along its side clear of the corners; a box whose title
// cuts its top line is looked at below the title only.
QStringList MissingSides(const QImage& picture, const QRect& box, QRgb line, bool titled = false)
{
    constexpr int Corner = 2;
    QStringList missing;
    const int left = box.left() + Corner;
    const int right = box.right() + 1 - Corner;
    const int top = box.top() + Corner;
    const int bottom = box.bottom() + 1 - Corner;
    if (!titled && !LineDrawn(picture, Qt::Horizontal, box.top(), left, right, line))
        missing << QStringLiteral("top");
    if (!LineDrawn(picture, Qt::Horizontal, box.bottom(), left, right, line))
        missing << QStringLiteral("bottom");
    if (!LineDrawn(picture, Qt::Vertical, box.left(), top, bottom, line))
        missing << QStringLiteral("left");
    if (!LineDrawn(picture, Qt::Vertical, box.right(), top, bottom, line))
        missing << QStringLiteral("right");
    return missing;
}

class FrameLinesOnTheDesktop : public test::ProgramFixture, public ::testing::WithParamInterface<FramedBox> {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_P(FrameLinesOnTheDesktop, StandWholeOnEverySide)
{
    const FramedBox& c = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());
    Image().SystemStatus.OutputEqChannel = c.OutputEqChannel;
    ASSERT_TRUE(ShowScreen(c.Screen));
    if (c.Tab >= 0)
        QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("Command1_%1").arg(c.Tab)), Qt::LeftButton);
    auto* box = Frame().findChild<QWidget*>(QLatin1String(c.Box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitFor([&] { return box->isVisible(); }, Patience)) << "the box is not shown";

    QWidget& window = editor->MainWindow();
    const QImage picture = window.grab().toImage();
    const QRect place(box->mapTo(&window, QPoint()), box->size());
    EXPECT_EQ(MissingSides(picture, place, box->palette().color(c.Line).rgb()).join(u',').toStdString(), "")
        << "the box at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
        << " at scale " << picture.devicePixelRatio();
}

INSTANTIATE_TEST_SUITE_P(Boxes, FrameLinesOnTheDesktop, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<FramedBox>& info) { return info.param.Name; });

// The stores behind the projector command windows.
struct UserDefineStores {
    UserDefineStores() { InitUserDefine(Store.Image); }
    ImageStore Store;
    LinkState Link;
    UserDefineState State;
    EditContext Edit;
    FakeMessageBox Box;
};

// The boxes that windows draw round parts of themselves, each window drawn
// at four places a pixel apart, so that its boxes fall on every fraction of
// the screen's pixels that the scale gives a pixel of the program.
struct WindowBoxes {
    const char* Name;
    // Makes the window, or the part of one that holds the boxes, in host.
    std::function<QWidget*(QWidget& host, UserDefineStores& stores)> Make;
    // The boxes in it and whether a title cuts each one's top line.
    std::function<std::vector<std::pair<QWidget*, bool>>(QWidget& made)> Boxes;
    // A box's lines' colour.
    std::function<QRgb(const QWidget& box)> Line;
};

QRgb ForegroundOf(const QWidget& box)
{
    return box.palette().color(box.foregroundRole()).rgb();
}

void PrintTo(const WindowBoxes& boxes, std::ostream* os) { *os << boxes.Name; }

const WindowBoxes Windows[] = {
    {"ScreenList",
     [](QWidget& host, UserDefineStores&) -> QWidget* {
         auto* list = new ScreenListBox(&host);
         list->addItems({QStringLiteral("OVERVIEW"), QStringLiteral("EQ")});
         list->setGeometry(8, 8, TabPictureWidth, 34);
         return list;
     },
     [](QWidget& made) { return std::vector<std::pair<QWidget*, bool>>{{&made, false}}; },
     // A list's frame, in the colour the style gives it.
     [](const QWidget& box) { return box.palette().color(QPalette::Mid).rgb(); }},
    {"ProjectorCommandSections",
     [](QWidget& host, UserDefineStores& s) -> QWidget* {
         return new frmUserdefine(UserDefineWindowLinks{s.Store, s.Link, s.State, s.Edit, s.Box, [](Integer) {}, [] {}},
                                  &host);
     },
     [](QWidget& made) {
         std::vector<std::pair<QWidget*, bool>> sections;
         for (QFrame* frame : made.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
             if (!qobject_cast<QLabel*>(frame))
                 sections.emplace_back(frame, true);
         return sections;
     },
     ForegroundOf},
    {"ProjectorCommandFileIndex",
     [](QWidget& host, UserDefineStores& s) -> QWidget* {
         return new frmOpenUserDefine(s.Store, s.Link, s.State, s.Box, 0, {QDir::tempPath()}, QDir::tempPath(), &host);
     },
     [](QWidget& made) {
         return std::vector<std::pair<QWidget*, bool>>{{static_cast<frmOpenUserDefine&>(made).IndexLabel, false}};
     },
     ForegroundOf},
    {"AutoMixGraph",
     [](QWidget& host, UserDefineStores&) -> QWidget* {
         auto* graph = new AutoMixGraphView(&host);
         graph->move(8, 8);
         return graph;
     },
     [](QWidget& made) { return std::vector<std::pair<QWidget*, bool>>{{&made, false}}; },
     [](const QWidget&) { return qRgb(192, 192, 192); }}, // the graph's grey frame
};

class FrameLinesAtEveryPlace : public ::testing::TestWithParam<std::tuple<WindowBoxes, int>> {
protected:
    UserDefineStores stores;
};

TEST_P(FrameLinesAtEveryPlace, StandWholeOnEverySide)
{
    const auto& [c, offset] = GetParam();
    QWidget host;
    QWidget* made = c.Make(host, stores);
    // A window made in the host stands in it as a part of it.
    made->setWindowFlags(Qt::Widget);
    made->move(made->pos() + QPoint(offset, offset));
    made->show();
    if (made->layout())
        made->layout()->activate(); // sizes a laid-out window
    host.resize(made->geometry().bottomRight().x() + 8, made->geometry().bottomRight().y() + 8);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage picture = host.grab().toImage();
    const auto boxes = c.Boxes(*made);
    ASSERT_FALSE(boxes.empty());
    for (const auto& [box, titled] : boxes) {
        const QRect place(box->mapTo(&host, QPoint()), box->size());
        EXPECT_EQ(MissingSides(picture, place, c.Line(*box), titled).join(u',').toStdString(), "")
            << "the box at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
            << " at scale " << picture.devicePixelRatio();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameLinesAtEveryPlace,
                         ::testing::Combine(::testing::ValuesIn(Windows), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<WindowBoxes, int>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "Moved" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace kdm
