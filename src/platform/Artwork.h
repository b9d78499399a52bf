// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

namespace pelnoria {

// The program's own pictures, drawn in code so the repository holds no picture files.
QIcon programIcon();
// The program icon at one size (square, transparent background): what the desktop's icon theme
// holds once the program is installed. Needs no running application.
QImage programIconImage(int size);
// The two pictures the tray icon alternates while it flashes (frame 0 or 1).
QIcon trayAnimationIcon(int frame);
// The splash picture, 431 x 291 device-independent pixels, drawn at devicePixelRatio (a picture
// drawn at 1 and scaled up by the screen is blurred at a scale of 2).
inline constexpr int kSplashWidth = 431;
inline constexpr int kSplashHeight = 291;
QImage splashPicture(qreal devicePixelRatio = 1.0);

}  // namespace pelnoria
