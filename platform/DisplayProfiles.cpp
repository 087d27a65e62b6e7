/*
 * Reads each screen's colour profile over a private X connection, opened for one call and closed
 * at its end. The root window is found first, then one property per Qt screen is read from it. A
 * failed connection, an absent property or an unusable value all end as an entry with empty bytes,
 * so the entries keep matching the screens by index.
 */
#include "platform/DisplayProfiles.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Veltrin::Platform {

namespace {

// Profiles are a few kilobytes to a few megabytes; larger values are refused.
constexpr uint32_t kMaxProfileWords = 16u << 20;

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct ReplyFree {
    // xcb allocates replies with malloc and leaves them to the caller to free.
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, ReplyFree>;

xcb_window_t RootWindow(xcb_connection_t* c, int screenNumber)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    // A screen number past the end runs the iterator out and gives no window.
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

QByteArray ReadProperty(xcb_connection_t* c, xcb_window_t root, const QString& name)
{
    const QByteArray atomName = name.toLatin1();
    // The 1 asks for an existing atom only, so a name nobody has used gives none instead of being
    // created on the server.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(atomName.size()), atomName.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    // The length counts 32-bit words, so the limit is 64 MiB.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxProfileWords), nullptr));
    // An absent property has format 0 and fails here. Bytes left over mean the value passed the
    // limit, and a cut profile is not returned.
    if (!reply || reply->format != 8 || reply->bytes_after != 0)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    // The bytes are copied, since the reply is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

} // namespace

QString DisplayProfileProperty(int screen)
{
    return screen == 0 ? QStringLiteral("_ICC_PROFILE") : QStringLiteral("_ICC_PROFILE_%1").arg(screen);
}

std::vector<sDisplayProfile> ReadDisplayProfiles()
{
    std::vector<sDisplayProfile> result;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return result;
    const int screens = int(QGuiApplication::screens().size());
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> c(xcb_connect(nullptr, &screenNumber));
    const xcb_window_t root =
        c && !xcb_connection_has_error(c.get()) ? RootWindow(c.get(), screenNumber) : xcb_window_t(XCB_WINDOW_NONE);
    for (int n = 0; n < screens; ++n) {
        sDisplayProfile p{DisplayProfileProperty(n), {}};
        if (root != XCB_WINDOW_NONE)
            p.bytes = ReadProperty(c.get(), root, p.source);
        result.push_back(std::move(p));
    }
    return result;
}

} // namespace Veltrin::Platform
