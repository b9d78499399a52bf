// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace pelnoria::artwork {

// Pictures of the Inbox Preview window. Each icon comes from the desktop's icon theme under
// its freedesktop name when the theme has it, else from a small drawing of our own.
enum class Picture {
    Check,
    Preview,
    Delete,
    Details,
    Reply,
    Abort,
    Accounts,
    Settings,
    Message,
    Priority,
    Attachment
};

QIcon icon(Picture picture);

enum class Ball { Green, Grey, Red };
// 15 x 15 device-independent pixels, drawn at devicePixelRatio.
QPixmap ball(Ball colour, qreal devicePixelRatio = 1.0);

// The activity-list button: an arrow down while the list is shown (it would go down), up
// while it is hidden.
QIcon docuGoDownGlyph();
QIcon docuComeUpGlyph();

}  // namespace pelnoria::artwork
