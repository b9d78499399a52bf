// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoMessages.h"

#include <QLocale>
#include <QRandomGenerator>

namespace pelnoria::demo {

namespace {

QByteArray rfc2822(const QDateTime &when) {
    return QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " +0000";
}

QByteArray header(const QByteArray &from, const QByteArray &subject, const QDateTime &date,
                  const QByteArray &extra = {}) {
    static int serial = 0;
    return "From: " + from + "\r\nTo: You <demo@localhost>\r\nSubject: " + subject +
           "\r\nDate: " + rfc2822(date) + "\r\nMessage-ID: <demo." + QByteArray::number(++serial) +
           "@pelnoria.invalid>\r\nMIME-Version: 1.0\r\n" + extra;
}

QByteArray plain(const QByteArray &text) {
    QByteArray body = text;
    body.replace("\n", "\r\n");
    return "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + body +
           "\r\n";
}

// Base64 lines of the size of a real attachment; the bytes are noise, like a compressed file.
QByteArray attachmentBody(qsizetype bytes, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray data(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes; ++i) data[i] = char(random.bounded(256));
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76) lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

QByteArray withAttachment(const QByteArray &head, const QByteArray &text, const QByteArray &fileName,
                          const QByteArray &mimeType, qsizetype bytes, quint32 seed) {
    const QByteArray boundary = "demo-boundary-" + QByteArray::number(seed);
    return head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n--" + boundary +
           "\r\n" + plain(text) + "--" + boundary + "\r\nContent-Type: " + mimeType + "; name=\"" + fileName +
           "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
           "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + attachmentBody(bytes, seed) + "--" + boundary +
           "--\r\n";
}

}  // namespace

QList<QByteArray> demoMessages(const QDateTime &now) {
    QList<QByteArray> m;
    auto ago = [&now](int minutes) { return now.addSecs(-60 * minutes); };

    m << header("Pelnoria <welcome@pelnoria.invalid>", "Welcome to the Pelnoria demo mailbox", ago(300)) +
             plain(
                 "This mailbox lives on a Dovecot server on your own computer.\n"
                 "Select the big messages and press Delete: they go from the server,\n"
                 "and nothing else is touched. Double-click one to preview it.\n");
    m << header("=?ISO-8859-1?Q?J=F6rg_M=FCller?= <joerg@example.org>",
                "=?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4g4oCUIElociBBbmdlYm90?=", ago(240)) +
             plain("Guten Tag,\n\nanbei wie besprochen unser Angebot.\n\nViele Grüße\nJörg Müller\n");
    m << header("Monitoring <alerts@example.net>", "Server room temperature above 30 °C", ago(200),
                "X-Priority: 1 (Highest)\r\n") +
             plain("Sensor 3 reads 31.4 °C.\n");
    m << withAttachment(
        header("Aunt Mildred <mildred@example.com>", "Holiday photos (all of them!)", ago(180)),
        "Here are the photos from our trip, I could not choose.\n", "holiday-photos.zip", "application/zip",
        1536 * 1024, 7);
    m << header("Deals Weekly <news@deals.example>", "Only today: 90% off everything", ago(150),
                "X-Priority: 5 (Lowest)\r\nContent-Type: multipart/alternative; boundary=\"alt\"\r\n") +
             "\r\n--alt\r\n" + plain("Buy now.") +
             "--alt\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
             "<p><b>Buy now.</b></p>\r\n--alt--\r\n";
    m << withAttachment(header("Finance <finance@example.org>", "Quarterly report Q4", ago(120)),
                        "The report is attached.\n", "report-q4.pdf", "application/pdf", 300 * 1024, 11);
    m << header("Ada <ada@example.org>", "Re: the dots in my notes", ago(60)) +
             plain(
                 "Lines that begin with a dot travel dot-stuffed:\n.profile\n..hidden\n.\nAll of them "
                 "arrive.\n");
    m << header("Mail Delivery System <MAILER-DAEMON@example.net>", "Undelivered Mail Returned to Sender",
                ago(30),
                "Content-Type: multipart/report; report-type=delivery-status; boundary=\"rep\"\r\n") +
             "\r\n--rep\r\n" + plain("Your message could not be delivered.") +
             "--rep\r\nContent-Type: message/delivery-status\r\n\r\nStatus: 5.1.1\r\n\r\n--rep--\r\n";
    return m;
}

QByteArray arrivingMessage(const QDateTime &now) {
    return header("Pelnoria Demo <demo@pelnoria.invalid>",
                  "New mail at " +
                      QLocale::c().toString(now.toLocalTime(), QStringLiteral("hh:mm:ss")).toLatin1(),
                  now) +
           plain(
               "This message arrived while Pelnoria was running. The next automatic check finds it\n"
               "and the Inbox Notifier tells you so, until you click the tray icon or the notifier's bell.");
}

}  // namespace pelnoria::demo
