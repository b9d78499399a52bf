// SPDX-License-Identifier: GPL-3.0-or-later
// Replies as POP3 servers send them: greetings, status lines, CAPA, LIST, UIDL and TOP data, with
// CR LF and bare LF ends. The first byte picks the chunk size and the line limit (see the target).
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(pop3_lines) {
    const QByteArray replies[] = {
        "+OK Dovecot ready.\r\n",
        "+OK POP3 server ready <1896.697170952@dbc.mtview.ca.us>\r\n",
        "-ERR [AUTH] Authentication failed.\r\n",
        "+OK\r\nCAPA\r\nTOP\r\nUIDL\r\nRESP-CODES\r\nPIPELINING\r\nAUTH-RESP-CODE\r\nSTLS\r\nUSER\r\n"
        "SASL PLAIN LOGIN\r\n.\r\n",
        "+OK 2 320\r\n",
        "+OK 2 messages:\r\n1 120\r\n2 200\r\n.\r\n",
        "+OK\r\n1 whqtswO00WBw418f9t5JxYwZ\r\n2 QhdPYR:00WBw1Ph7x7\r\n.\r\n",
        "+OK\r\nFrom: a@example.org\r\nSubject: =?UTF-8?B?SGFsbG8=?=\r\n\r\n.\r\n",
        "+ \r\n",
        "+OK Logged in.\n1 120\n.\n",
        "+OK\r\n..stuffed line\r\n.\r\n",
        "-ERR\r\n+OK 0 0\r\n",
    };
    const char modes[] = {0, 5, 5 | (1 << 3), 5 | (3 << 3), 4 | (7 << 3), 2, 6};
    int n = 0;
    for (const QByteArray &r : replies) {
        seeds.add(QStringLiteral("reply-%1").arg(n), QByteArray(1, modes[n % sizeof modes]) + r);
        ++n;
    }
}
