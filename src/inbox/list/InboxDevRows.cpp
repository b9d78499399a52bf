// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxDevRows.h"

namespace pelnoria {

bool hasDevArgument(const QStringList &arguments) {
    for (const QString &argument : arguments)
        if (argument.toLower() == QLatin1String("/dev")) return true;
    return false;
}

QList<InboxRow> inboxDevRows() {
    struct Fixed {
        const char *caption, *from, *priority, *attachment, *size;
        int number;
    };
    static const Fixed kRows[] = {
        {"EmailSubjex", "tester@example.invalid", "High", "yes", "12kb", 1},
        {"aEmailSubjex", "another@example.invalid", " ", " ", "kb", 2},
        {"asdfEmailSubjex", "third@example.invalid", "Low", " ", "1000kb", 3},
    };
    QList<InboxRow> rows;
    for (const Fixed &f : kRows) {
        InboxRow row;
        row.caption = QString::fromLatin1(f.caption);
        const QString header = QStringLiteral("From: %1\r\nTo: me@example.invalid\r\nSubject: %2\r\n")
                                   .arg(QString::fromLatin1(f.from), row.caption);
        row.values = QStringList{QString::fromLatin1(f.from),
                                 QString::fromLatin1(f.priority),
                                 QString::fromLatin1(f.attachment),
                                 QString::fromLatin1(f.size),
                                 QStringLiteral("Mon, 1 Jan 2001 12:00:00 +0000"),
                                 QStringLiteral("me@example.invalid"),
                                 QStringLiteral("Test rows"),
                                 QStringLiteral("-1"),
                                 QString::number(f.number),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QStringLiteral("text"),
                                 QStringLiteral("plain"),
                                 QStringLiteral("charset=us-ascii"),
                                 header,
                                 QStringLiteral("10"),
                                 QString(),
                                 QStringLiteral("<dev%1@example.invalid>").arg(f.number),
                                 QString(),
                                 QStringLiteral("1")};
        rows.append(row);
    }
    return rows;
}

}  // namespace pelnoria
