// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace pelnoria {

// The facts an update page announces in its META HTTP-EQUIV lines. An empty text: not named.
struct UpdatePageFacts {
    QString ProductName, ProductVersion, ProductDateStr, ProductAuthor, ProductAuthorEMail;
    QString ProductReadMe, ProductReadMeExt, DownloadURL, RedirectURL, RunParams;
    QString DownloadSize;  // the update file's size in bytes, when the page states it
};

// Only this many characters after a value's opening quote are searched for its closing quote.
inline constexpr int kUpdatePageValueWindow = 1000;

// The page's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252 (what pages of the
// older kind were written in).
QString decodeUpdatePage(const QByteArray &bytes);

// Reads every line holding "META HTTP-EQUIV=" (any letter case): the name between the quotes after
// "=", the value between the quotes after the line's first "CONTENT=" (any case), looked for within
// kUpdatePageValueWindow characters (no closing quote there: an empty value). Names are compared
// exactly; unknown ones are ignored, and a later line wins. A line without "CONTENT=" names no
// value and changes nothing.
UpdatePageFacts parseUpdatePage(const QString &text);

// A release date such as "Apr 01, 2000": the month from the first three letters, the day from the
// two characters before the first comma, the year from the last four characters. Invalid when the
// parts make no date.
QDate parseUpdatePageDate(const QString &text);

}  // namespace pelnoria
