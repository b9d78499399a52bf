// SPDX-License-Identifier: GPL-3.0-or-later
// Headers as mailers write them: encoded words in several charsets and both encodings, folded
// lines, address lists with names and groups, MIME parameters of RFC 2231, raw 8-bit text.
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(mail_header) {
    const char *const headers[] = {
        "From: Alice Example <alice@example.org>\r\nTo: bob@example.net\r\nSubject: Hello\r\n"
        "Date: Mon, 5 Feb 2001 10:00:00 +0100\r\nMessage-ID: <1@example.org>\r\n",
        "Subject: =?UTF-8?B?SMOkbGxvIFfDtnJsZA==?=\r\nFrom: =?ISO-8859-1?Q?J=F6rg_M=FCller?= "
        "<j@m.example>\r\n",
        "Subject: =?UTF-8?B?4oKs?= =?UTF-8?B?IDEwMA==?=\r\n",
        "Subject: =?KOI8-R?B?8NLJ18XU?=\r\nTo: =?Shift_JIS?B?k/qWe4zq?= <jp@example.jp>, c@d.example\r\n",
        "Subject: =?ISO-2022-JP?B?GyRCRnxLXDhsGyhC?=\r\n",
        "Subject: a very long subject that goes on\r\n and on across a folded line\r\n\tand a tab\r\n",
        "To: undisclosed-recipients:;\r\nCc: \"Last, First\" <lf@example.org>, (comment) x@y.example\r\n",
        "From: \"=?UTF-8?Q?Caf=C3=A9?=\" <cafe@example.org>\r\n",
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"----=_Part_0\"\r\n",
        "Content-Type: text/plain; charset=utf-8; format=flowed\r\nContent-Transfer-Encoding: 8bit\r\n",
        "Content-Type: application/pdf; name=\"=?UTF-8?B?UmVjaG51bmcucGRm?=\"\r\n"
        "Content-Disposition: attachment; filename*0*=utf-8''Rechnung%20M%C3%A4rz; filename*1=.pdf\r\n",
        "Content-Description: =?windows-1252?Q?Pr=E4sentation?=\r\nContent-ID: <part1@x>\r\n",
        "X-Message-Class: IPM.Note\r\nLines: 42\r\nX-Priority: 1 (Highest)\r\n",
        "Subject: R\xe4ksm\xf6rg\xe5s raw Latin-1\r\nFrom: M\xfcller <m@example.de>\r\n",
        "Subject: \xe2\x82\xac raw UTF-8\r\n",
        "Subject: =?UTF-8*en?Q?with_language?= =?broken?X?x?= =?UTF-8?B?not base64?=\r\n",
        "From: a@b.example\r\nFrom: second@b.example\r\nSubject: one\r\nSubject: two\r\n",
        "Received: from mx.example (mx.example [192.0.2.1])\r\n\tby pop.example; Mon, 5 Feb 2001\r\n",
        "utf-8 bytes after a charset name\r\n",
        "Subject:\r\nFrom:\r\n",
    };
    int n = 0;
    for (const char *h : headers) seeds.add(QStringLiteral("header-%1").arg(n++), QByteArray(h));
}
