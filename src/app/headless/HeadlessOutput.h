// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace pelnoria {

struct HeadlessReport;

// How a check without a window reports: messages on standard output, problems on standard
// error, all as UTF-8.

// Text from a server or a profile made fit for one terminal line: tabs and line breaks become
// blanks, other control characters and direction overrides U+FFFD, and a text longer than
// maxChars is cut to maxChars ending in "…".
QString terminalText(const QString &text, int maxChars);

// One line a column per field (Account, No., UID, Size, Date, From, Subject) under a header
// line, the columns aligned, then the summary line. With no message only the summary line.
QByteArray reportAsText(const HeadlessReport &report);
// The same text in pieces of some 64 KiB each, for a report too long to be held twice.
void writeReportAsText(const HeadlessReport &report, const std::function<void(const QByteArray &)> &write);
// One compact JSON object per message (account, number, uid, size, date, from, subject), then
// {"summary":{"messages":N,"accounts":K,"failed":F,"skipped":S}}.
QByteArray reportAsJson(const HeadlessReport &report);
// The counts of the JSON summary line: messages, accounts, failed, skipped.
QJsonObject summaryJson(const HeadlessReport &report);
// {"summary":summary} as one line.
QByteArray summaryLine(const QJsonObject &summary);
// "N messages in K accounts, F failed" (K: the accounts read completely), then ", S skipped"
// when an account was skipped.
QString summaryText(const HeadlessReport &report);
// For standard error: "account <description>: <error>" for every failed account,
// "account <description>: skipped: <what is missing>" for every skipped one, then the notes.
QByteArray problemsText(const HeadlessReport &report);
// 0 when every active account was read completely, else 1 (also when there is no active account).
int exitCodeOf(const HeadlessReport &report);

}  // namespace pelnoria
