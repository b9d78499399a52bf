// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapWatch.h"

#include "ProgramProcess.h"

#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace pelnoria::bench {

namespace {
// Turns map events from the X root window into window titles and waits for a wanted one. The
// constructor connects, subscribes to the events and looks up the atoms that titleOf() needs;
// waitForMap() drains the queue and records each title in m_seen. Windows mapped before the
// subscription are not reported, so the watch has to exist before the awaited window appears. ok()
// must be true before waitForMap() is called, as it uses the connection unchecked.
xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}
}  // namespace

MapWatch::MapWatch(const QString &display) {
    int screenNumber = 0;
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t *c = xcb_connect(name.constData(), &screenNumber);
    if (xcb_connection_has_error(c)) {
        // xcb_connect() returns an object even on failure, and it has to be released. m_connection
        // stays null.
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    m_connection = c;
    m_netWmName = atom(c, "_NET_WM_NAME");
    m_utf8 = atom(c, "UTF8_STRING");
}

MapWatch::~MapWatch() {
    if (m_connection) xcb_disconnect(m_connection);
}

QString MapWatch::titleOf(unsigned window) {
    // The length counts 32-bit units, so at most 1024 bytes of title are read. A window without
    // the property gives an empty title.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8, 0, 256), nullptr);
    QString title;
    if (reply) {
        title = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        free(reply);
    }
    return title;
}

bool MapWatch::waitForMap(const QString &title, double timeoutSeconds) {
    const double deadline = monotonicSeconds() + timeoutSeconds;
    while (monotonicSeconds() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The top bit marks an event sent by another client and is masked off: 0x93 becomes
            // 0x13, which is 19, a map notify.
            const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
            free(event);
            if (!mapped) continue;
            m_seen << titleOf(window);
            if (m_seen.last().contains(title)) return true;
        }
        if (xcb_connection_has_error(m_connection)) return false;
        // The 20 ms cap brings the loop back to its deadline when no event comes.
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, 20);
    }
    return false;
}

}  // namespace pelnoria::bench
