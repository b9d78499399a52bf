// SPDX-License-Identifier: GPL-3.0-or-later
// The dial-up password dialog, offscreen: its texts, the masked box, and a modal showing that
// the test answers.
#include "dialup/TRASPasswordDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;

class TestPasswordDialog : public QObject {
    Q_OBJECT
private slots:
    void looksAsDesigned();
    void typedPasswordIsMaskedWithStars();
    void okClosesTheModalShowingAndTheTextStays();
};

void TestPasswordDialog::looksAsDesigned() {
    TRASPasswordDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("RASPasswordDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("RAS Dial-up password is missing"));
    QCOMPARE(dialog.Label1->text(),
             QStringLiteral(
                 "Pelnoria could not find the password for this dial-up connection. Please enter it here."));
    QVERIFY(dialog.Label1->wordWrap());
    QCOMPARE(dialog.OKBtn->text(), QStringLiteral("OK"));
    QVERIFY(dialog.OKBtn->isDefault());
    QVERIFY(dialog.width() >= 234);
    QVERIFY(dialog.height() >= 110);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());  // a dialog border: not resizable
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("Password")));
}

void TestPasswordDialog::typedPasswordIsMaskedWithStars() {
    TRASPasswordDlg dialog;
    dialog.show();
    QTest::keyClicks(dialog.Password, QStringLiteral("s3cret"));
    QCOMPARE(dialog.text(), QStringLiteral("s3cret"));
    QCOMPARE(dialog.Password->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.Password->displayText(), QStringLiteral("******"));
}

void TestPasswordDialog::okClosesTheModalShowingAndTheTextStays() {
    TRASPasswordDlg dialog;
    bool answered = false;
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(dialog.isModal() && dialog.isVisible());
        QTest::keyClicks(dialog.Password, QStringLiteral("pw"));
        QTest::keyClick(dialog.Password, Qt::Key_Return);  // the default button
        answered = true;
    });
    QTimer::singleShot(5000, &dialog, [&] { dialog.reject(); });  // never hang the suite
    dialog.ask();
    QVERIFY(answered);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.text(), QStringLiteral("pw"));

    dialog.setText(QString());
    QCOMPARE(dialog.Password->text(), QString());
}

QTEST_MAIN(TestPasswordDialog)
#include "tst_password_dialog.moc"
