// SPDX-License-Identifier: GPL-3.0-or-later
// The preview session without a window, as the rules and mailbox-size windows reach it: the
// check's rows, and a deletion that waits for no check.
#include "CycleTestRig.h"
#include "FakeMailControl.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/list/InboxListModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

struct Rig {
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    FakeMailControl *mail = nullptr;
    PreviewSession session{[this] {
                               auto fake = std::make_unique<FakeMailControl>();
                               mail = fake.get();
                               return std::unique_ptr<MailControl>(std::move(fake));
                           },
                           accounts,
                           flags,
                           settings,
                           connection,
                           boxes};

    Rig() {
        accounts.append({"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"});
        mail->servers["pop.example.org"].messages = {fakeMessage("u1", 300, "first"),
                                                     fakeMessage("u2", 1536, "second"),
                                                     fakeMessage("u3", 900, "third")};
    }
    bool settled() { return session.checkIdle() && !session.cycle().checkFinishPending(); }
    QStringList captions() const {
        QStringList out;
        for (int i = 0; i < session.rowCount(); ++i) out << session.rowAt(i)->caption;
        return out;
    }
};

}  // namespace

class TestPreviewSession : public QObject {
    Q_OBJECT
private slots:
    // The rows wait for the event loop's next turn and are counted meanwhile; the check's end
    // comes once, after the list holds them all.
    void aCheckListsItsRowsWithoutAWindow() {
        Rig rig;
        QSignalSpy finished(&rig.session, &ListedMessages::checkFinished);
        int rowsAtTheEnd = -1;
        connect(&rig.session, &ListedMessages::checkFinished, this,
                [&rig, &rowsAtTheEnd] { rowsAtTheEnd = rig.session.model().rowCount(); });
        rig.session.checkNow(CheckStarter::ToolButton);
        QVERIFY(!rig.session.checkIdle());
        QTRY_VERIFY(rig.settled());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(rowsAtTheEnd, 3);
        QCOMPARE(rig.captions(), (QStringList{"first", "second", "third"}));
        QVERIFY(!rig.session.model().refilling());
        QCOMPARE(rig.session.lastCheckStarter(), CheckStarter::ToolButton);
    }

    // A deletion asked for while a check runs starts nothing; once the check has ended it
    // deletes exactly the rows it was given and lists the mailbox anew.
    void aDeletionWaitsForNoCheck() {
        Rig rig;
        rig.session.checkNow(CheckStarter::ToolButton);
        QTRY_VERIFY(rig.settled());
        const QList<InboxRow> target{*rig.session.rowAt(1)};
        QCOMPARE(target.first().caption, QStringLiteral("second"));

        rig.session.checkNow(CheckStarter::ToolButton);
        QVERIFY(!rig.session.deleteMessages(target, CheckStarter::Other));
        QTRY_VERIFY(rig.settled());
        QVERIFY(rig.mail->commands.filter("dele").isEmpty());

        QVERIFY(rig.session.deleteMessages(target, CheckStarter::Other));
        QTRY_VERIFY(rig.settled() && rig.mail->commands.contains("quit") &&
                    rig.captions() == (QStringList{"first", "third"}));
        QCOMPARE(rig.mail->commands.filter("dele"), QStringList{"dele 2"});
        QCOMPARE(rig.session.lastCheckStarter(), CheckStarter::Other);
    }
};

QTEST_GUILESS_MAIN(TestPreviewSession)
#include "tst_preview_session.moc"
