// SPDX-License-Identifier: GPL-3.0-or-later
// Whole conversations of the mail control with a server, in the script language of the target:
// the check (log-on, listing, headers), deletion, preview of a whole message, STARTTLS, servers
// of RFC 1939 without CAPA or TOP, refusals, an abort and silent servers.
#include "Seeds.h"

#include <QStringList>

namespace {

const char *const kCapa[] = {
    "S+OK", "STOP", "SUIDL", "SRESP-CODES", "SPIPELINING", "SSTLS", "SUSER", "SSASL PLAIN LOGIN", "S."};

QByteArray script(std::initializer_list<const char *> steps) {
    QByteArray out;
    for (const char *s : steps) out += QByteArray(s) + '\n';
    return out;
}

QByteArray withCapa(const QByteArray &before, const QByteArray &after) {
    QByteArray capa;
    for (const char *line : kCapa) capa += QByteArray(line) + '\n';
    return before + capa + after;
}

}  // namespace

PELNORIA_FUZZ_SEEDS(mail_control) {
    // A check over TLS with pipelining: STAT, LIST and UIDL in one write, headers read ahead.
    seeds.add("check-tls", withCapa(script({"#tls", "c", "A", "S+OK Dovecot ready."}),
                                    script({"S+OK Logged in.",
                                            "S+OK 2 320",
                                            "S+OK 2 messages:",
                                            "S1 120",
                                            "S2 200",
                                            "S.",
                                            "S+OK",
                                            "S1 uid-1",
                                            "S2 uid-2",
                                            "S.",
                                            "W",
                                            "h1",
                                            "S+OK",
                                            "SSubject: =?UTF-8?B?SGFsbG8=?=",
                                            "SFrom: a@b.test",
                                            "S",
                                            "S.",
                                            "S+OK",
                                            "SSubject: two",
                                            "S",
                                            "S.",
                                            "W",
                                            "h2",
                                            "W",
                                            "d1",
                                            "S+OK marked",
                                            "W",
                                            "q",
                                            "S+OK bye",
                                            "W"})));
    // STARTTLS: CAPA, STLS, the handshake, CAPA again, then SASL PLAIN.
    seeds.add("check-starttls",
              withCapa(script({"#starttls", "c", "A", "S+OK ready"}),
                       withCapa(script({"S+OK Begin TLS negotiation now.", "E"}), script({"S+OK Logged in.",
                                                                                          "S+OK 1 50",
                                                                                          "S+OK",
                                                                                          "S1 50",
                                                                                          "S.",
                                                                                          "S+OK",
                                                                                          "S1 a",
                                                                                          "S.",
                                                                                          "W",
                                                                                          "m1",
                                                                                          "S+OK 50 octets",
                                                                                          "SSubject: x",
                                                                                          "S",
                                                                                          "S..dot",
                                                                                          "Sbody",
                                                                                          "S.",
                                                                                          "W",
                                                                                          "q",
                                                                                          "S+OK",
                                                                                          "W"}))));
    // STARTTLS refused, and offered by no CAPA.
    seeds.add("stls-refused",
              script({"#starttls", "c", "A", "S+OK ready", "S+OK", "SSTLS", "S.", "S-ERR not now", "W"}));
    seeds.add("stls-missing", script({"#starttls", "c", "A", "S+OK ready", "S+OK", "SUSER", "S.", "W"}));
    // No encryption, USER and PASS, no pipelining, TOP refused by a server without CAPA.
    seeds.add("rfc1939-user-pass", script({"#none nopipe",
                                           "c",
                                           "A",
                                           "S+OK POP3 server ready",
                                           "S-ERR unknown command",
                                           "S+OK",
                                           "S+OK",
                                           "S+OK 3 900",
                                           "S+OK",
                                           "S1 300",
                                           "S2 300",
                                           "S3 300",
                                           "S.",
                                           "S-ERR no UIDL",
                                           "W",
                                           "h1",
                                           "S-ERR what",
                                           "S+OK 300 octets",
                                           "SSubject: by RETR",
                                           "S",
                                           "Sbody line",
                                           "S.",
                                           "W",
                                           "h3",
                                           "S+OK",
                                           "SFrom: c@d",
                                           "S",
                                           "S.",
                                           "W",
                                           "q",
                                           "S+OK",
                                           "W"}));
    // A long password: AUTH PLAIN, the server's empty challenge, then the answer.
    seeds.add("auth-continue", withCapa(script({"#tls longpw", "c", "A", "S+OK ready"}),
                                        script({"S+ ", "S+OK Logged in.", "S+OK 0 0", "S+OK", "S.", "S+OK",
                                                "S.", "W", "q", "S+OK", "W"})));
    seeds.add("logon-refused", withCapa(script({"#tls utf8pw", "c", "A", "S+OK ready"}),
                                        script({"S-ERR [AUTH] failed", "W"})));
    // Abort while the listing runs, then a new connection after the QUIT of the marked messages.
    seeds.add("abort-reconnect", withCapa(script({"#tls", "c", "A", "S+OK ready"}), script({"S+OK Logged in.",
                                                                                            "S+OK 2 10",
                                                                                            "S+OK",
                                                                                            "S1 5",
                                                                                            "S2 5",
                                                                                            "S.",
                                                                                            "S+OK",
                                                                                            "S1 u1",
                                                                                            "S2 u2",
                                                                                            "S.",
                                                                                            "W",
                                                                                            "d2",
                                                                                            "S+OK",
                                                                                            "W",
                                                                                            "h1",
                                                                                            "a",
                                                                                            "W",
                                                                                            "q",
                                                                                            "c",
                                                                                            "S+OK",
                                                                                            "SX: y",
                                                                                            "S",
                                                                                            "S.",
                                                                                            "S+OK bye",
                                                                                            "A",
                                                                                            "S+OK again",
                                                                                            "W"})));
    // Servers that fall silent: the connection, the greeting, a reply, a trickling message.
    seeds.add("silent-connect", script({"c", "T30001", "W"}));
    seeds.add("silent-greeting", script({"#reply=1000", "c", "A", "T999", "T2", "W"}));
    seeds.add("trickle", withCapa(script({"#tls reply=5000", "c", "A", "S+OK ready"}),
                                  script({"S+OK Logged in.", "S+OK 1 100000", "S+OK", "S1 100000", "S.",
                                          "S+OK", "S1 u", "S.", "W", "m1", "S+OK", "B4000", "T4000", "B4000",
                                          "T4000", "PX", "T6000", "W"})));
    // Bounds: a long list, long lines, a failing socket.
    seeds.add("bounds", withCapa(script({"#none", "c", "A", "S+OK ready"}),
                                 script({"S+OK Logged in.", "S+OK 3000 3000", "S+OK", "R3000 1 1", "S.",
                                         "B9000", "F3", "W"})));
    seeds.add("failures", script({"c", "F0",   "W",  "c", "F1",  "W", "c",   "A", "F4", "W", "c",
                                  "A", "S+OK", "F2", "W", "x99", "W", "d-1", "W", "h0", "W"}));
    // Bare LF line ends and a reply split across reads.
    seeds.add("bare-lf", script({"#none", "c", "A",    "L+OK hi",  "L+OK",  "LTOP", "LUSER", "L.",   "P+O",
                                 "PK",    "L", "L+OK", "L+OK 1 9", "L+OK",  "L1 9", "L.",    "L+OK", "L1 z",
                                 "L.",    "W", "h1",   "L+OK",     "LA: b", "L",    "L.",    "W"}));
}
