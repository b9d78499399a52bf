// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// A received read-me as the read-me window shows it: decoded as the update page is, line breaks
// made "\n", and every other control or direction character, noncharacter and lone surrogate
// replaced by U+FFFD, so that what a server sent cannot reorder or hide the text around it.
QString readMeDisplayText(const QByteArray &received);

// A text from a page or a server as a message box shows it: one line, controls and direction
// characters neutralised, at most maxChars characters.
QString boxText(const QString &text, int maxChars = 200);

}  // namespace pelnoria
