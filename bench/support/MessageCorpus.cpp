// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageCorpus.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace pelnoria::bench {
namespace {

// splitmix64: small, fast, and the same sequence on every machine for the same seed.
class Rng {
public:
    // The seed is mixed first, so that neighbouring seeds give unrelated sequences.
    explicit Rng(std::uint64_t seed) : m_state(seed ^ 0x632BE59BD9B4E019ull) { m_state = next(); }
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N]) {
        return items[below(int(N))];
    }
    QByteArray text(int length, const char *alphabet) {
        const int n = int(qstrlen(alphabet));
        QByteArray out(length, Qt::Uninitialized);
        for (char &c : out) c = alphabet[below(n)];
        return out;
    }
    QByteArray hex(int length) { return text(length, "0123456789abcdef"); }
    QByteArray base64(int length) {
        return text(length, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    }
    QByteArray alnum(int length) {
        return text(length, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    }

private:
    std::uint64_t m_state;
};

const char *const kSubjects[] = {
    "Ihre Bestellung wurde versandt – Lieferung voraussichtlich am Donnerstag",
    "Réunion du comité : ordre du jour et procès-verbal de la séance précédente",
    "Недельный отчёт о продажах и план на следующий квартал",
    "【重要】ご注文の確認とお支払い方法の変更について",
    "Pozvánka na školení: bezpečnost a správa účtů v roce 2027",
    "🎉 Your weekly digest: 12 new posts from people you follow",
    "Re: [dev] build failure on the release branch after the latest merge",
    "Fwd: Übersicht der Änderungen im Vertrag – bitte bis Freitag prüfen",
    "Ελέγξτε τη νέα σας σύνδεση στον λογαριασμό",
    "Ofertas de la semana: descuentos de hasta el 40 % en electrónica y más",
    "עדכון חשוב לגבי החשבון שלך ותנאי השימוש החדשים",
    "Zaproszenie na spotkanie zespołu – środa, godz. 10:00, sala konferencyjna",
    "Your invoice for December is ready",
    "Årsmøte i borettslaget: innkalling og sakliste",
    "[announce] Release 4.2 is out: faster start, smaller memory, many fixes",
    "Café & Crème : nos nouveautés de l'hiver sont arrivées",
};

const char *const kNames[] = {
    "Jürgen Müller", "Support Team",   "田中 太郎",          "Ølstad Bryggeri",
    "Anna Nováková", "The Newsletter", "Françoise Lefèvre",  "Иван Петров",
    "GitHub",        "Zoë O'Brien",    "Μαρία Παπαδοπούλου", "Billing",
};

const char *const kDomains[] = {
    "shop.example.com", "lists.example.org", "news.example.net",  "mail.example.de", "example.co.jp",
    "bank.example",     "forum.example.cz",  "travel.example.fr", "dev.example.io",  "city.example.no",
};

const char *const kLocals[] = {"info", "newsletter", "no-reply", "support", "j.mueller", "team", "billing"};

const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char *const kWords[] = {"the",     "report", "meeting", "please", "review",  "attached", "update",
                              "project", "team",   "next",    "week",   "order",   "account",  "details",
                              "thanks",  "we",     "have",    "new",    "changes", "for",      "you"};

QByteArray rfc2822Date(qint64 secs, int offsetMinutes) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secs + offsetMinutes * 60, Qt::UTC);
    const QDate d = t.date();
    const QTime h = t.time();
    const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1String(kDays[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year())
        .arg(h.hour(), 2, 10, QLatin1Char('0'))
        .arg(h.minute(), 2, 10, QLatin1Char('0'))
        .arg(h.second(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(offsetMinutes < 0 ? '-' : '+'))
        .arg(off / 60, 2, 10, QLatin1Char('0'))
        .arg(off % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

bool isAscii(const QByteArray &bytes) {
    for (char c : bytes)
        if (uchar(c) >= 0x80) return false;
    return true;
}

// Splits `bytes` into pieces of at most `limit` bytes without cutting a UTF-8 sequence.
QList<QByteArray> splitAtCharacters(const QByteArray &bytes, int limit, bool utf8) {
    QList<QByteArray> pieces;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = qMin(start + limit, bytes.size());
        if (utf8)
            while (end < bytes.size() && end > start + 1 && (uchar(bytes.at(end)) & 0xC0) == 0x80) --end;
        pieces.append(bytes.mid(start, end - start));
        start = end;
    }
    return pieces;
}

QByteArray qEncode(const QByteArray &piece) {
    QByteArray out;
    for (char c : piece) {
        const uchar u = uchar(c);
        if (u == ' ')
            out += '_';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                 u == '-' || u == '!' || u == '*' || u == '+' || u == '/')
            out += char(u);
        else
            out += '=' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// The text as RFC 2047 encoded words (Q or B, UTF-8 or ISO-8859-1 when it fits), folded so that
// no line of the field passes 78 characters. ASCII text is left as it is.
QByteArray encodedPhrase(Rng &rng, const QByteArray &utf8, int firstLineUsed) {
    if (isAscii(utf8)) return utf8;
    QByteArray charset = "UTF-8";
    QByteArray bytes = utf8;
    const QString text = QString::fromUtf8(utf8);
    bool latin1 = true;
    for (QChar c : text)
        if (c.unicode() > 0xFF) latin1 = false;
    if (latin1 && rng.chance(40)) {
        charset = "ISO-8859-1";
        bytes = text.toLatin1();
    }
    const bool base64 = rng.chance(50);
    const bool utf8Pieces = charset == "UTF-8";
    // Encoded words are at most 75 characters: the raw piece is sized to fit once encoded.
    const int overhead = int(charset.size()) + 6;
    const int raw = base64 ? (75 - overhead) / 4 * 3 : (75 - overhead) / 3;
    QByteArray out;
    int lineLength = firstLineUsed;
    for (const QByteArray &piece : splitAtCharacters(bytes, raw, utf8Pieces)) {
        const QByteArray word =
            "=?" + charset + (base64 ? "?B?" + piece.toBase64() : "?Q?" + qEncode(piece)) + "?=";
        if (!out.isEmpty()) {
            if (lineLength + 1 + word.size() > 78) {
                out += "\r\n";
                lineLength = 0;
            }
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += int(word.size());
    }
    return out;
}

QByteArray folded(const QByteArray &base64, int width) {
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += width) {
        if (i) out += "\r\n\t ";
        out += base64.mid(i, width);
    }
    return out;
}

// One Received field of the trace; kind 1 is the short one.
QByteArray receivedHop(Rng &rng, int kind, const QByteArray &domain, qint64 secs) {
    const QByteArray date = rfc2822Date(secs, 60);
    switch (kind) {
        case 0:
            return "Received: from mail-" + rng.alnum(6).toLower() + "." + domain + " (mail-" +
                   rng.alnum(6).toLower() + "." + domain + " [198.51.100." +
                   QByteArray::number(rng.below(250) + 1) +
                   "])\r\n\t(using TLSv1.3 with cipher TLS_AES_256_GCM_SHA384 (256/256 bits)\r\n"
                   "\t key-exchange X25519 server-signature RSA-PSS (2048 bits) server-digest SHA256)\r\n"
                   "\t(No client certificate requested)\r\n\tby mx.example.test (Postfix) with ESMTPS id 4T" +
                   rng.alnum(10) + "\r\n\tfor <reader@example.test>; " + date + " (CET)\r\n";
        case 1:
            return "Received: by 2002:a05:6a10:" + rng.hex(4) + ":b0:" + rng.hex(3) + ":" + rng.hex(4) + ":" +
                   rng.hex(4) + " with SMTP id " + rng.alnum(12).toLower() + ";\r\n        " + date + "\r\n";
        default:
            return "Received: from [10." + QByteArray::number(rng.below(255)) + "." +
                   QByteArray::number(rng.below(255)) + "." + QByteArray::number(rng.below(255)) +
                   "] (helo=relay" + QByteArray::number(rng.below(9) + 1) + "." + domain + ")\r\n\tby smtp" +
                   QByteArray::number(rng.below(9) + 1) + "." + domain +
                   " with esmtpsa (TLS1.3:ECDHE_RSA_AES_256_GCM_SHA384:256)\r\n\t(Exim 4.96)\r\n"
                   "\t(envelope-from <bounce@" +
                   domain + ">)\r\n\tid 1r" + rng.alnum(5) + "-" + rng.alnum(6) + "-" + rng.alnum(2) + "; " +
                   date + "\r\n";
    }
}

QByteArray bodyText(Rng &rng, int words) {
    QByteArray text;
    int line = 0;
    for (int i = 0; i < words; ++i) {
        const QByteArray w = rng.pick(kWords);
        if (line + w.size() + 1 > 72) {
            text += "\r\n";
            line = 0;
        } else if (i) {
            text += ' ';
            ++line;
        }
        text += w;
        line += int(w.size());
    }
    return text + ".\r\n";
}

}  // namespace

QByteArray corpusMessage(int number) {
    Rng rng{std::uint64_t(number)};
    const QByteArray domain = rng.pick(kDomains);
    const qint64 secs = 1766304000 + qint64(number) * 53;  // one message every 53 s from 21 Dec 2025
    const bool list = rng.chance(50);
    const bool multipart = rng.chance(60);
    const QByteArray boundary = "----=_Part_" + QByteArray::number(number) + "_" + rng.hex(8) + "." +
                                QByteArray::number(secs * 1000 + rng.below(1000));

    // Fields after the trace, each one with its line end; the optional ones can be left out
    // to keep the header under 2 KB.
    struct Field {
        QByteArray text;
        bool optional = false;
    };
    QList<Field> fields;
    fields.append({"Return-Path: <bounces+" + QByteArray::number(number) + "-" + rng.hex(8) + "@em." +
                   domain + ">\r\n"});
    fields.append({"Delivered-To: reader@example.test\r\n"});
    if (rng.chance(40))
        fields.append(
            {"Authentication-Results: mx.example.test;\r\n\tdkim=pass (2048-bit key; unprotected) "
             "header.d=" +
                 domain + " header.i=@" + domain + " header.a=rsa-sha256 header.s=s1 header.b=" +
                 rng.base64(8) + ";\r\n\tspf=pass smtp.mailfrom=em." + domain +
                 ";\r\n\tdmarc=pass (p=REJECT sp=REJECT dis=NONE) header.from=" + domain + "\r\n",
             true});
    fields.append({"DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=" + domain +
                   ";\r\n\ts=s1; t=" + QByteArray::number(secs) + "; x=" + QByteArray::number(secs + 604800) +
                   ";\r\n\th=From:To:Subject:Date:Message-ID:MIME-Version:Content-Type" +
                   (list ? ":List-Id:List-Unsubscribe:List-Unsubscribe-Post" : "") + ";\r\n\tbh=" +
                   rng.base64(43) + "=;\r\n\tb=" + folded(rng.base64(342) + "==", 70) + "\r\n"});
    const QByteArray name = rng.pick(kNames);
    const QByteArray local = rng.pick(kLocals);
    fields.append({"From: " + encodedPhrase(rng, name, 6) + " <" + local + "@" + domain + ">\r\n"});
    fields.append(
        {"To: " + QByteArray(rng.chance(30) ? "\"Reader, Dear\" " : "") + "<reader@example.test>\r\n"});
    QByteArray subject = rng.pick(kSubjects);
    if (rng.chance(30)) subject += " (#" + QByteArray::number(number) + ")";
    fields.append({"Subject: " + encodedPhrase(rng, subject, 9) + "\r\n"});
    fields.append({"Date: " + rfc2822Date(secs, 60) + "\r\n"});
    fields.append(
        {"Message-ID: <" + rng.hex(16) + "." + QByteArray::number(number) + "@" + domain + ">\r\n"});
    fields.append({"MIME-Version: 1.0\r\n"});
    if (multipart)
        fields.append({"Content-Type: multipart/alternative;\r\n\tboundary=\"" + boundary + "\"\r\n"});
    else
        fields.append(
            {"Content-Type: text/plain; charset=utf-8; format=flowed\r\n"
             "Content-Transfer-Encoding: 8bit\r\n"});
    if (list) {
        fields.append({"List-Id: Weekly News <news." + domain + ">\r\n"});
        fields.append({"List-Unsubscribe: <mailto:unsubscribe-" + rng.hex(16) + "@" + domain +
                       ">,\r\n <https://" + domain + "/unsubscribe/" + rng.hex(32) + ">\r\n"});
        fields.append({"List-Unsubscribe-Post: List-Unsubscribe=One-Click\r\n"});
        fields.append({"List-Archive: <https://" + domain + "/archive/>\r\n", true});
        fields.append({"Precedence: bulk\r\n", true});
        fields.append({"Feedback-ID: " + rng.alnum(8) + ":" + rng.alnum(6) + ":news\r\n", true});
    } else {
        fields.append({"X-Mailer: Example Mail 3." + QByteArray::number(rng.below(20)) + "\r\n", true});
    }
    if (rng.chance(10)) fields.append({"X-Priority: " + QByteArray::number(rng.below(5) + 1) + "\r\n", true});

    const auto total = [](const QList<Field> &list, qsizetype extra) {
        qsizetype n = extra + 2;  // the empty line
        for (const Field &f : list) n += f.text.size();
        return n;
    };
    // The trace: the hops the message took, newest first, until the header reaches its size.
    const qsizetype target = 1024 + rng.below(1000);
    QList<QByteArray> hops;
    qsizetype traceBytes = 0;
    do {
        const qint64 when = secs + 2 * (6 - hops.size());
        QByteArray hop = receivedHop(rng, rng.below(3), domain, when);
        if (total(fields, traceBytes + hop.size()) > 2048) {
            if (!hops.isEmpty()) break;
            hop = receivedHop(rng, 1, domain, when);
        }
        traceBytes += hop.size();
        hops.append(hop);
    } while (total(fields, traceBytes) < target && hops.size() < 6);
    for (qsizetype i = fields.size() - 1; i >= 0 && total(fields, traceBytes) > 2048; --i)
        if (fields.at(i).optional) fields.remove(i);

    QByteArray message;
    message.reserve(total(fields, traceBytes) + 1200);
    for (const QByteArray &hop : hops) message += hop;
    for (const Field &f : fields) message += f.text;
    message += "\r\n";
    if (multipart) {
        const QByteArray text = bodyText(rng, 30 + rng.below(40));
        message += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + text + "\r\n--" +
                   boundary + "\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<html><body><p>" + text +
                   "</p></body></html>\r\n--" + boundary + "--\r\n";
    } else {
        message += bodyText(rng, 40 + rng.below(60));
    }
    return message;
}

qsizetype headerLength(const QByteArray &message) {
    const qsizetype end = message.indexOf("\r\n\r\n");
    return end < 0 ? message.size() : end + 4;
}

}  // namespace pelnoria::bench
