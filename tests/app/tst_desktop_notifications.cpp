// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotificationMock.h"
#include "app/automation/DesktopNotifications.h"
#include "support/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using test::NotificationMock;
using test::PrivateSessionBus;

namespace {
InboxRow row(const QString &from, const QString &subject, const QString &size, const QString &uid) {
    InboxRow r;
    r.caption = subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = from;
    r.values[InboxRow::Size] = size;
    r.uniqueId = uid;
    return r;
}
}  // namespace

class TstDesktopNotifications : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PrivateSessionBus> bus;
    // Empty when the bus runs, else why it does not.
    QString startBus() {
        bus = std::make_unique<PrivateSessionBus>();
        return bus->isRunning() ? QString() : bus->errorText();
    }

private slots:
    void cleanup() { bus.reset(); }

    void bodyNamesEachMessageAsPlainText_data() {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << false << "Ann <ann@x>: Tea & <b>cake</b> (3 KB)";
        QTest::newRow("markup") << true << "Ann &lt;ann@x&gt;: Tea &amp; &lt;b&gt;cake&lt;/b&gt; (3 KB)";
    }
    void bodyNamesEachMessageAsPlainText() {
        QFETCH(bool, markup);
        QFETCH(QString, expected);
        // Direction overrides and line breaks from a message never reach the desktop.
        const InboxRow r = row("Ann <ann@x>", QString::fromUtf8("Tea & \u202E<b>cake</b>\r\n"), "3 KB", "1");
        QCOMPARE(DesktopNotifications::bodyText({r}, markup), expected);
    }

    // Sizes read as people read them, from the message's bytes, not the list's kilobyte column.
    void bodyGivesReadableSizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bytes") << qint64(740) << "740 bytes";
        QTest::newRow("kilobytes") << qint64(21804) << "21.3 kB";
        QTest::newRow("megabytes") << qint64(2300000) << "2.2 MB";
        QTest::newRow("unknown: the column") << qint64(0) << "kb";
    }
    void bodyGivesReadableSizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale::c());
        InboxRow r = row("Ann", "Hi", "kb", "1");
        r.sizeBytes = bytes;
        QCOMPARE(DesktopNotifications::bodyText({r}, false), "Ann: Hi (" + shown + ")");
        QLocale::setDefault(QLocale::system());
    }

    void longListsAreCountedAndLinesBounded() {
        QList<InboxRow> rows;
        for (int i = 0; i < 7; ++i) rows << row(QString(500, 'a'), "s", "1 KB", QString::number(i));
        const QStringList lines = DesktopNotifications::bodyText(rows, false).split('\n');
        QCOMPARE(lines.size(), DesktopNotifications::kListedMessages + 1);
        QCOMPARE(lines.last(), QString("and 2 more"));
        QVERIFY(lines.first().size() <= DesktopNotifications::kLineChars + 10);
        QCOMPARE(DesktopNotifications::summaryText(1), QString("New mail"));
        QCOMPARE(DesktopNotifications::summaryText(7), QString("7 new messages"));
    }

    void announcementCarriesActionsWhereOffered_data() {
        QTest::addColumn<QString>("capabilities");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("with actions")
            << "body actions" << QStringList{"default", "Show inbox", "show-inbox", "Show inbox",
                                             "preview", "Preview",    "delete",     "Delete"};
        QTest::newRow("without") << "body" << QStringList{};
    }
    void announcementCarriesActionsWhereOffered() {
        QFETCH(QString, capabilities);
        QFETCH(QStringList, actions);
        QCOMPARE(startBus(), QString());
        NotificationMock mock(*bus, capabilities);
        QVERIFY2(mock.running, qPrintable(bus->errorText()));
        DesktopNotifications notes(bus->connect("program"));
        QVERIFY(notes.probe());
        QVERIFY(notes.announce({row("Ann", "Hello", "2 KB", "a1"), row("Bob", "Re: x", "40 KB", "b7")}));
        QTRY_VERIFY(notes.notificationId() != 0);
        const QList<NotificationMock::Call> calls = mock.calls("Notify");
        QCOMPARE(calls.size(), 1);
        const QVariantList args = calls.first().args;
        QCOMPARE(args.value(0).toString(), QString("Pelnoria"));
        QCOMPARE(args.value(1).toUInt(), 0u);
        QCOMPARE(args.value(2).toString(), QString("com.quorvane.Pelnoria"));
        QCOMPARE(args.value(3).toString(), QString("2 new messages"));
        QCOMPARE(args.value(4).toString(), QString("Ann: Hello (2 KB)\nBob: Re: x (40 KB)"));
        QCOMPARE(NotificationMock::strings(args.value(5)), actions);
        QCOMPARE(NotificationMock::map(args.value(6)).value("desktop-entry").toString(),
                 QString("com.quorvane.Pelnoria"));

        // The next announcement replaces this one rather than piling up.
        const uint first = notes.notificationId();
        QVERIFY(notes.announce({row("Cy", "Later", "1 KB", "c1")}));
        QTRY_COMPARE(mock.calls("Notify").size(), 2);
        QCOMPARE(mock.calls("Notify").last().args.value(1).toUInt(), first);
    }

    void actionsReachTheProgram_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("show inbox") << "show-inbox"
                                    << "inbox";
        QTest::newRow("click") << "default"
                               << "inbox";
        QTest::newRow("preview") << "preview"
                                 << "preview a1";
        QTest::newRow("delete") << "delete"
                                << "delete a1 b7";
        QTest::newRow("unknown") << "open-sesame"
                                 << "";
    }
    void actionsReachTheProgram() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(startBus(), QString());
        NotificationMock mock(*bus, "body actions");
        QVERIFY2(mock.running, qPrintable(bus->errorText()));
        DesktopNotifications notes(bus->connect("program"));
        QStringList heard;
        connect(&notes, &DesktopNotifications::showInboxRequested, [&] { heard << "inbox"; });
        connect(&notes, &DesktopNotifications::previewRequested,
                [&](const InboxRow &r) { heard << "preview " + r.uniqueId; });
        connect(&notes, &DesktopNotifications::deleteRequested, [&](const QList<InboxRow> &rows) {
            QStringList ids;
            for (const InboxRow &r : rows) ids << r.uniqueId;
            heard << "delete " + ids.join(' ');
        });
        QVERIFY(notes.announce({row("Ann", "Hello", "2 KB", "a1"), row("Bob", "Re: x", "40 KB", "b7")}));
        QTRY_VERIFY(notes.notificationId() != 0);
        const uint id = notes.notificationId();
        mock.invoke(id + 100, "delete");  // another program's notification
        mock.invoke(id, key);
        if (expected.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(heard.isEmpty());
            return;
        }
        QTRY_COMPARE(heard, QStringList{expected});
        if (key == "delete") {
            // Its messages are going: the notification is taken back, and a late click does nothing.
            QTRY_COMPARE(mock.calls("CloseNotification").size(), 1);
            QCOMPARE(mock.calls("CloseNotification").first().args.value(0).toUInt(), id);
            mock.invoke(id, "preview");
            QTest::qWait(200);
            QCOMPARE(heard.size(), 1);
        }
    }

    void closedNotificationForgetsItsMessages() {
        QCOMPARE(startBus(), QString());
        NotificationMock mock(*bus, "body actions");
        QVERIFY2(mock.running, qPrintable(bus->errorText()));
        DesktopNotifications notes(bus->connect("program"));
        QSignalSpy previews(&notes, &DesktopNotifications::previewRequested);
        QVERIFY(notes.announce({row("Ann", "Hello", "2 KB", "a1")}));
        QTRY_VERIFY(notes.notificationId() != 0);
        const uint id = notes.notificationId();
        mock.emitSignal("NotificationClosed", "uu",
                        {QVariant::fromValue(QDBusVariant(id)), QVariant::fromValue(QDBusVariant(2u))});
        QTRY_VERIFY(notes.announcedRows().isEmpty());
        mock.invoke(id, "preview");
        QTest::qWait(200);
        QCOMPARE(previews.size(), 0);
    }

    void withoutAServiceNothingIsAnnounced() {
        QCOMPARE(startBus(), QString());
        DesktopNotifications notes(bus->connect("program"));
        QVERIFY(!notes.probe());
        QVERIFY(!notes.announce({row("Ann", "Hello", "2 KB", "a1")}));
        DesktopNotifications noBus(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none"));
        QVERIFY(!noBus.announce({row("Ann", "Hello", "2 KB", "a1")}));
    }
};

QTEST_GUILESS_MAIN(TstDesktopNotifications)
#include "tst_desktop_notifications.moc"
