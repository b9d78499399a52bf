#pragma once

#include <QIcon>
#include <QImage>

namespace pelnoria {

// The program's own pictures, drawn in code so the repository holds no picture files.
QIcon programIcon();
// The two pictures the tray icon alternates while it flashes (frame 0 or 1).
QIcon trayAnimationIcon(int frame);
// The splash picture, 431 x 291 pixels.
QImage splashPicture();

}  // namespace pelnoria
