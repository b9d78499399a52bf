// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelnoria {

// A downloaded message (perhaps only its first part) taken apart for reading inside the program,
// without any other program: the text parts decoded (transfer encoding, charset, format=flowed),
// HTML reduced to a few plain formatting tags, and the attachments only listed.
//
// Everything about it is bounded: at most kMaxParts parts are looked at, multiparts nested
// deeper than kMaxDepth are not entered, a text part keeps at most kMaxTextChars characters and
// all text parts together kMaxTotalChars. What is left out is said in notes.
struct SafeMessage {
    static constexpr int kMaxParts = 500;
    static constexpr int kMaxDepth = 32;
    static constexpr qsizetype kMaxTextChars = 512 * 1024;
    static constexpr qsizetype kMaxTotalChars = 2 * 1024 * 1024;

    struct TextPart {
        QString text;  // plain text, or for HTML the cleaned HTML (cleanHtml)
        bool html = false;
    };
    struct Attachment {
        QString name;      // as the message names it; never used as a path
        QString type;      // "application/pdf"
        qint64 bytes = 0;  // decoded size of what arrived
    };

    QString from, to, subject, date;
    QList<TextPart> texts;
    QList<Attachment> attachments;
    bool partial = false;  // the download stopped at the size limit
    QStringList notes;     // what the view must say: cut, parts left out, unreadable parts
};

SafeMessage readSafeMessage(const QByteArray &raw, bool partial);

// RFC 3676: joins the lines a "format=flowed" sender broke softly (a line ending in a space),
// within one quote depth, undoes space stuffing, and with delSp also drops the breaking space.
QString unflowText(const QString &text, bool delSp);

// HTML from a message reduced to what may be shown: only the tags of a small list of text
// formatting tags, every one without attributes; script, style, head, title, object, iframe,
// svg, math, template, noscript and form controls dropped with their content; comments and
// processing instructions dropped; an image becomes the text "[image]". No URL survives in a
// tag, so nothing can be loaded, run or submitted from what is left. Noncharacters and lone
// surrogates, written out or as numeric references, become U+FFFD (see documentText).
QString cleanHtml(const QString &html);

}  // namespace pelnoria
