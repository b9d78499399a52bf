// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the skin about box shows of a skin: its section AUTHOR, made fit to be shown.

#include <QString>
#include <QUrl>

namespace pelnoria {

struct SkinAboutTexts {
    QString productName;  // SKINNAME
    QString author;       // NAME
    QString web;          // Homepage, with "http://" in front unless it names its scheme
    QString email;        // Email
    QString comments;     // "Comments from the author: " + Comments
    QString pictureFile;  // the skin's folder + PICTURE (the folder itself when there is none)
};

// Reads the skin.ini; a file that does not exist gives every default.
SkinAboutTexts readSkinAboutTexts(const QString &skinFile);

// "http://" in front of a web page that does not begin with "http://" or "https://" (either case).
QString skinWebAddress(const QString &homepage);

// The addresses the two links open; invalid when the text makes no address.
QUrl skinWebUrl(const QString &web);
QUrl skinMailUrl(const QString &email);

// Longest text of a value shown in the box.
inline constexpr qsizetype kSkinAboutTextChars = 300;
inline constexpr qsizetype kSkinAboutCommentChars = 2000;

}  // namespace pelnoria
