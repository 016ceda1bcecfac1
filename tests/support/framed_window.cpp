#include "support/framed_window.h"

#include <QGuiApplication>
#include <QMargins>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kdm::test {

namespace {

constexpr int Patience = 20000;

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* ProgramConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool onlyIfExists)
{
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, onlyIfExists, std::strlen(name), name), nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The frame's extents that the window manager has set on the window, in the
// screen's pixels; nothing before it has. Read from the X server each time:
// Qt reads them after a configure event and keeps them, and a manager that
// sets them after the last such event is not seen until the next.
std::optional<QMargins> FrameExtents(const QWidget& window)
{
    xcb_connection_t* connection = ProgramConnection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS", true);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// Waits until the window manager has handled every request the program has
// made so far. Such requests reach the manager as events, which it handles in
// order; after them comes a question it answers at once (the frame extents a
// window it does not manage would get, set on that window), asked on a
// connection of the test's own, whose answer is then awaited.
bool WindowManagerCaughtUp()
{
    xcb_connection_t* program = ProgramConnection();
    if (!program)
        return false;
    // Everything the program has asked lies with the server once it answers this.
    std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));

    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr),
                                                                          &xcb_disconnect);
    if (xcb_connection_has_error(own.get()))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own.get())).data->root;
    const xcb_atom_t request = Atom(own.get(), "_NET_REQUEST_FRAME_EXTENTS", false);
    const xcb_atom_t extents = Atom(own.get(), "_NET_FRAME_EXTENTS", false);
    const xcb_window_t probe = xcb_generate_id(own.get());
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(own.get(), XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(own.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());
    bool answered = false;
    const bool caughtUp = QTest::qWaitFor(
        [&] {
            while (!answered) {
                const XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(own.get()), &std::free);
                if (!event)
                    break;
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                    answered = property->window == probe && property->atom == extents;
                }
            }
            return answered;
        },
        Patience);
    xcb_destroy_window(own.get(), probe);
    xcb_flush(own.get());
    return caughtUp;
}

} // namespace

std::optional<QRect> NativeClientArea(const QWidget& window)
{
    xcb_connection_t* connection = ProgramConnection();
    if (!connection)
        return std::nullopt;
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

std::optional<QRect> NativeClientAreaAfterResizeRequest(QWidget& window, QSize size)
{
    xcb_connection_t* connection = ProgramConnection();
    if (!connection)
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = Atom(connection, "_NET_MOVERESIZE_WINDOW", false);
    // The window's own gravity; a width and a height given (bits 10 and 11)
    // on the user's behalf (2 in bits 12 and 13).
    message.data.data32[0] = (1U << 10) | (1U << 11) | (2U << 12);
    message.data.data32[3] = quint32(size.width());
    message.data.data32[4] = quint32(size.height());
    xcb_send_event(connection, 0, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    if (!WindowManagerCaughtUp())
        return std::nullopt;
    return NativeClientArea(window);
}

std::optional<QRect> PlacedFrame(QWidget& window)
{
    if (!ManagedFrame(window))
        return std::nullopt;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (!WindowManagerCaughtUp())
        return std::nullopt;
    const std::optional<QMargins> extents = FrameExtents(window);
    const std::optional<QRect> inside = NativeClientArea(window);
    if (!extents || !inside)
        return std::nullopt;
    const QRect frame = inside->marginsAdded(*extents);
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(frame.x() / ratio, frame.y() / ratio, frame.width() / ratio, frame.height() / ratio).toRect();
}

} // namespace kdm::test
