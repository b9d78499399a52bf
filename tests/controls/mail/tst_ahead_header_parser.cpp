// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/AheadHeaderParser.h"
#include "controls/mail/MailHeaderParser.h"
#include "support/Differences.h"

#include <QTest>

#include <vector>

using namespace pelnoria;

namespace {

QByteArray header(int n) {
    return "From: =?UTF-8?Q?Sender_" + QByteArray::number(n % 37) + "?= <s" + QByteArray::number(n % 37) +
           "@x.test>\r\nTo: me@y.test\r\nSubject: =?ISO-8859-1?Q?Gr=FC=DFe_" + QByteArray::number(n) +
           "?=\r\nMessage-ID: <" + QByteArray::number(n) + "@x.test>\r\n";
}

QString fieldDifferences(const MailHeaderFields &got, const MailHeaderFields &want) {
    return test::Differences()
        .compare("Subject", got.Subject, want.Subject)
        .compare("From", got.From, want.From)
        .compare("To", got.To, want.To)
        .compare("MessageID", got.MessageID, want.MessageID)
        .compare("HeaderText", got.HeaderText, want.HeaderText);
}

}  // namespace

class TestAheadHeaderParser : public QObject {
    Q_OBJECT
private slots:
    // Whether the thread parsed a header, is parsing it, or has not got to it, the one who takes
    // it gets the fields of its own header.
    void everyHeaderComesBackAsParsed() {
        std::vector<AheadHeaderParser::Ticket> tickets;
        for (int n = 0; n < 600; ++n) {
            tickets.push_back(AheadHeaderParser::parse(header(n)));
            // Some are taken at once, racing the thread for them.
            if (n % 5 == 0) {
                QCOMPARE(
                    fieldDifferences(AheadHeaderParser::take(tickets.back()), parseMailHeader(header(n))),
                    QString());
                tickets.back().reset();
            }
        }
        for (int n = 0; n < 600; ++n)
            if (tickets[n])
                QCOMPARE(fieldDifferences(AheadHeaderParser::take(tickets[n]), parseMailHeader(header(n))),
                         QString());
    }

    // Tickets dropped before their turn (a check that ended) leave the thread free for the next.
    void droppedTicketsAreLeft() {
        for (int n = 0; n < 2000; ++n) AheadHeaderParser::parse(header(n));
        const AheadHeaderParser::Ticket ticket = AheadHeaderParser::parse(header(1));
        QCOMPARE(fieldDifferences(AheadHeaderParser::take(ticket), parseMailHeader(header(1))), QString());
    }
};

QTEST_GUILESS_MAIN(TestAheadHeaderParser)
#include "tst_ahead_header_parser.moc"
