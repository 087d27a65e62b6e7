#pragma once
// Sets (or, with empty bytes, deletes) a property of the X root window, as a
// desktop does for the monitor profile (_ICC_PROFILE). Set it while the
// application is connected: Xvfb resets when its last client leaves.
#include <QByteArray>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

inline void SetRootProperty(const char* name, const QByteArray& bytes)
{
    int screen = 0;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(xcb_connect(nullptr, &screen), xcb_disconnect);
    ASSERT_FALSE(xcb_connection_has_error(c.get()));
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c.get(), xcb_intern_atom(c.get(), 0, uint16_t(strlen(name)), name), nullptr);
    ASSERT_TRUE(atom);
    if (bytes.isEmpty())
        xcb_delete_property(c.get(), it.data->root, atom->atom);
    else
        xcb_change_property(c.get(), XCB_PROP_MODE_REPLACE, it.data->root, atom->atom, XCB_ATOM_CARDINAL, 8,
                            uint32_t(bytes.size()), bytes.constData());
    std::free(atom);
    free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
}
