#include "support/framed_window.h"

#include <QGuiApplication>
#include <QMargins>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kdm::test {

namespace {

constexpr int Patience = 20000;

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The frame's extents that the window manager has set on the window, in the
// screen's pixels; nothing before it has. Read from the X server each time:
// Qt reads them after a configure event and keeps them, and a manager that
// sets them after the last such event is not seen until the next.
std::optional<QMargins> FrameExtents(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    static constexpr char Name[] = "_NET_FRAME_EXTENTS";
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(Name) - 1, Name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom->atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

} // namespace

std::optional<QRect> NativeClientArea(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    const XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr),
        &std::free);
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::optional<QRect> ManagedFrame(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, Patience))
        return std::nullopt;
    std::optional<QMargins> extents;
    // Framed once a title bar stands above the window.
    if (!QTest::qWaitFor([&] { return (extents = FrameExtents(window)) && extents->top() > 0; }, Patience))
        return std::nullopt;
    QCoreApplication::processEvents();
    const qreal ratio = window.devicePixelRatioF();
    const QMargins margins(qRound(extents->left() / ratio), qRound(extents->top() / ratio),
                           qRound(extents->right() / ratio), qRound(extents->bottom() / ratio));
    return window.geometry().marginsAdded(margins);
}

} // namespace kdm::test
