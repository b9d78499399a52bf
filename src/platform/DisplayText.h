// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace pelnoria {

// Texts that come from a server or a message, made fit to be shown. The stored text stays as it
// was received; only what reaches a widget goes through here.
//
// - C0 and C1 control characters, line and paragraph separators, noncharacters and unpaired
//   surrogates become U+FFFD, so that something odd shows as odd;
// - a tab becomes a blank;
// - format characters are dropped: bidirectional embeddings, overrides, isolates and marks
//   (U+202A-U+202E, U+2066-U+2069, U+200E, U+200F, U+061C), zero-width characters (U+200B-U+200D,
//   U+2060, U+FEFF), soft hyphens, tags and the like. They are invisible, and the direction ones
//   can turn "Invoice <RLO>fdp.exe" into what reads as "Invoice exe.pdf". What is shown is then
//   what the text holds, in its stored order;
// - at most `limit` UTF-16 units are kept (never half a surrogate pair), and an ellipsis marks
//   a cut.
//
// One line: for list cells, labels, status texts and the activity list.
inline constexpr qsizetype kDisplayTextChars = 512;
QString displayText(QStringView text, qsizetype limit = kDisplayTextChars);

// Text from outside made fit for one line of a window: line breaks become blanks, the rest as
// displayText does it.
QString oneDisplayLine(const QString &text, int maxChars);

// Several lines (a message header): CR LF, a lone CR and LF become one line break each and tabs
// stay; everything else as displayText.
QString displayTextBlock(QStringView text, qsizetype limit);

// Text that goes into a text document (QTextDocument, and so every text edit) as it is, but for
// noncharacters and unpaired surrogates, which become U+FFFD. A document keeps its own marks in
// noncharacters (U+FDD0 begins a frame, U+FDD1 ends one) and takes such a character inserted as
// text for its mark, so the document would hold other paragraphs than the text. Everything else,
// line breaks and format characters included, stays for the caller to handle.
QString documentText(QStringView text);

// A tool tip: displayText, HTML-escaped and wrapped in a paragraph, so that Qt takes it as rich
// text whose every character is literal. A tool tip given as plain text would be read as HTML
// when it looks like HTML ("<img src=...>", "<font size=7>").
QString displayToolTip(QStringView text, qsizetype limit = kDisplayTextChars);

}  // namespace pelnoria
