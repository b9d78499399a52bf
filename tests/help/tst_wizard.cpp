// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TWizard.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace pelnoria;

namespace {

RtfDocument sampleDescription() { return readRtf("{\\rtf1{\\b Title}\\par Body text.}"); }

// A host whose every command writes a line naming the page that shows while it runs.
struct RecordingHost {
    QStringList log;
    TWizard *wizard = nullptr;
    QString page() const { return wizard->currentPageName(); }

    WizardHost host(bool withUpdate = true) {
        WizardHost h;
        h.showAccountWindow = [this] { log << "accounts on " + page(); };
        h.showSettingsPageAlone = [this](const QString &name) {
            log << "settings " + name + " on " + page();
        };
        h.restoreSettingsPages = [this] { log << "tabs on " + page(); };
        h.setStartWithWindows = [this](bool on) { log << QString("start %1 on %2").arg(on).arg(page()); };
        if (withUpdate) h.runUpdateCommand = [this] { log << "update on " + page(); };
        h.subscribe = [this] { log << "subscribe on " + page(); };
        h.openTutorial = [this] { log << "tutorial on " + page(); };
        return h;
    }
};

struct Rig {
    explicit Rig(bool withUpdate = true)
        : wizard(sampleDescription(), recorder.host(withUpdate), "list@lists.example") {
        recorder.wizard = &wizard;
        wizard.show();
    }
    QPushButton *button(const char *name) { return wizard.findChild<QPushButton *>(name); }
    // Presses the buttons: N for "&Proceed >" (or "&Close Wizard"), B for "< &Back to last step".
    // Stops at a disabled button and returns what it was; empty when every press went through.
    QString press(const QString &keys) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QPushButton *b = button(keys[i] == 'N' ? "NextBttn" : "BackBttn");
            if (!b->isEnabled())
                return QStringLiteral("press %1 of %2: disabled button %3").arg(i + 1).arg(keys).arg(keys[i]);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        return {};
    }
    RecordingHost recorder;
    TWizard wizard;
};

}  // namespace

class TstWizard : public QObject {
    Q_OBJECT
private slots:
    void pageTexts_data();
    void pageTexts();
    void navigation_data();
    void navigation();
    void pageActionsRunBeforeMovingOn();
    void startBoxStatePassesToTheSettings_data();
    void startBoxStatePassesToTheSettings();
    void pageButtons_data();
    void pageButtons();
    void updateButtonNeedsAnUpdateCommand();
    void closeBoxClosesOnAnyPage();
    void descriptionFillsTheReadOnlyBox();
    void missingDescriptionMakesNoWizard_data();
    void missingDescriptionMakesNoWizard();
};

// Each page as the user reads it: its name, its heading, its texts and its controls, in order.
void TstWizard::pageTexts_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("content");  // texts, then "[button]" or "[x] box" / "[ ] box"
    QTest::newRow("0") << 0 << "Welcome"
                       << "Welcome to\nQuorvane Pelnoria"
                       << QStringList{
                              "This wizard will help you to find the correct settings for Quorvane "
                              "Pelnoria and will explain you how the program works.\n\nIt is highly "
                              "recommended that you read every step of this wizard and follow the "
                              "instructions."};
    QTest::newRow("1") << 1 << "How the program works"
                       << "What can Pelnoria do for me?" << QStringList{};
    QTest::newRow("2")
        << 2 << "Import POP3 settings"
        << "Importing the settings for the email accounts"
        << QStringList{
               "Pelnoria needs to know the settings to get to your POP3 or IMAP email server. In the "
               "following window you can set up your email accounts and give that "
               "information.I recommend to use the button \"Import\" to get these "
               "settings."};
    QTest::newRow("3") << 3 << "LAN or Dial-up"
                       << "LAN or Dial-up?"
                       << QStringList{
                              "In the following window you can tell Pelnoria if it shall attempt to dial a "
                              "modem/ISDN card when it needs a connection. If your computer is constantly "
                              "connected to the internet over a network card you should select the LAN "
                              "option."};
    QTest::newRow("4") << 4 << "Autoupdate"
                       << "Autoupdate"
                       << QStringList{
                              "This program can check automatically if there's a newer version of itself "
                              "available. It will connect to the internet and compare the version "
                              "numbers. It is recommended that you check for a new version now.",
                              "The program will remind you in regular intervals to check for updates "
                              "while using the software. You will also have the option to force a check.",
                              "[&Click here to check for newer version]"};
    QTest::newRow("5") << 5 << "AutoChecking"
                       << "Autochecking"
                       << QStringList{
                              "In the following window you can tell Pelnoria to check for new mail on its "
                              "own. If you choose this option the program will tell you as soon as new "
                              "mail arrives. "};
    QTest::newRow("6") << 6 << "Start with windows"
                       << "Start when I log in"
                       << QStringList{
                              "Pelnoria has a feature to place itself in the start-up group. This enables "
                              "the program to start automatically every time you start up your computer.",
                              "[x] Start Pelnoria when I log in"};
    QTest::newRow("7") << 7 << "Mailing List"
                       << "Mailing List"
                       << QStringList{
                              "If you want to stay informed of new features and bug fixes of Quorvane "
                              "Pelnoria then sign up for the free Pelnoria email mailing list. On this "
                              "list we also want to give you valuable tips and tricks on how to use the "
                              "software as well as answering the most asked questions.",
                              "You can also sign up by sending a blank email to list@lists.example.",
                              "[&Yes, sign me up!]"};
    QTest::newRow("8") << 8 << "Further information"
                       << "Finished"
                       << QStringList{
                              "The most necessary settings are now set up and Pelnoria is ready to use.If "
                              "you want to read short tutorial on how to use Pelnoria the click the "
                              "button below.",
                              "[&I want to read the tutorial \"How to use Pelnoria\"]"};
}

void TstWizard::pageTexts() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(QStringList, content);
    Rig rig;
    QCOMPARE(rig.wizard.windowTitle(), QString("Pelnoria"));
    QCOMPARE(TWizard::pageNames().value(page), name);
    QWidget *w = rig.wizard.findChild<QWidget *>(QString("Page%1").arg(page));
    QVERIFY(w);
    QCOMPARE(w->property("pageName").toString(), name);
    QLabel *title = w->findChild<QLabel *>("Heading");
    QCOMPARE(title->text(), heading);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 19);
    QStringList texts, controls;
    for (QObject *child : w->children()) {
        if (auto *label = qobject_cast<QLabel *>(child); label && label != title)
            texts << label->text();
        else if (auto *box = qobject_cast<QCheckBox *>(child))
            controls << QString(box->isChecked() ? "[x] " : "[ ] ") + box->text();
        else if (auto *button = qobject_cast<QPushButton *>(child))
            controls << "[" + button->text() + "]";
    }
    QCOMPARE(texts + controls, content);
}

void TstWizard::navigation_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("page");  // "<closed>" once it closed
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<QString>("nextCaption");
    const QString proceed = "&Proceed >", close = "&Close Wizard";
    const QString toLast = QString(8, 'N');

    QTest::newRow("opened") << ""
                            << "Welcome" << false << proceed;
    QTest::newRow("one step") << "N"
                              << "How the program works" << true << proceed;
    QTest::newRow("back to the first page disables back") << "NB"
                                                          << "Welcome" << false << proceed;
    QTest::newRow("back to the second page keeps back") << "NNB"
                                                        << "How the program works" << true << proceed;
    QTest::newRow("back and on again") << "NNBN"
                                       << "Import POP3 settings" << true << proceed;
    QTest::newRow("last but one") << QString(7, 'N') << "Mailing List" << true << proceed;
    QTest::newRow("last page closes") << toLast << "Further information" << true << close;
    QTest::newRow("back from the last page proceeds again") << toLast + "B"
                                                            << "Mailing List" << true << proceed;
    QTest::newRow("back and forward to the last page") << toLast + "BN"
                                                       << "Further information" << true << close;
    QTest::newRow("closed from the last page") << toLast + "N"
                                               << "<closed>" << true << close;
}

void TstWizard::navigation() {
    QFETCH(QString, presses);
    QFETCH(QString, page);
    QFETCH(bool, backEnabled);
    QFETCH(QString, nextCaption);
    Rig rig;
    QCOMPARE(rig.press(presses), QString());
    if (page == "<closed>") {
        QVERIFY(!rig.wizard.isVisible());
        QCOMPARE(rig.wizard.result(), int(QDialog::Accepted));
        return;
    }
    QVERIFY(rig.wizard.isVisible());
    QCOMPARE(rig.wizard.currentPageName(), page);
    QCOMPARE(rig.button("BackBttn")->isEnabled(), backEnabled);
    QCOMPARE(rig.button("NextBttn")->text(), nextCaption);
    QVERIFY(rig.button("NextBttn")->isEnabled());
    QVERIFY(rig.button("NextBttn")->isDefault());
}

// Each window opens while the page that asks for it still shows, and the wizard moves on only
// when it has closed. Going back runs no action.
void TstWizard::pageActionsRunBeforeMovingOn() {
    Rig rig;
    QCOMPARE(rig.press("NNN"), QString());
    QCOMPARE(rig.recorder.log, QStringList{"accounts on Import POP3 settings"});
    QCOMPARE(rig.press("BBN"), QString());
    QCOMPARE(rig.recorder.log.size(), 1);  // "How the program works" asks for nothing
    rig.recorder.log.clear();
    QCOMPARE(rig.press(QString(8, 'N')), QString());
    QCOMPARE(rig.recorder.log, (QStringList{
                                   "accounts on Import POP3 settings",
                                   "settings Autodialsheet on LAN or Dial-up",
                                   "tabs on LAN or Dial-up",
                                   "settings AutoCheckSheet on AutoChecking",
                                   "tabs on AutoChecking",
                                   "start 1 on Start with windows",
                               }));
    QVERIFY(!rig.wizard.isVisible());
}

void TstWizard::startBoxStatePassesToTheSettings_data() {
    QTest::addColumn<bool>("untick");
    QTest::newRow("left ticked") << false;
    QTest::newRow("unticked") << true;
}

void TstWizard::startBoxStatePassesToTheSettings() {
    QFETCH(bool, untick);
    Rig rig;
    QCOMPARE(rig.press(QString(6, 'N')), QString());
    QCOMPARE(rig.wizard.currentPageName(), QString("Start with windows"));
    auto *box = rig.wizard.findChild<QCheckBox *>("StartWithWindowsChk");
    QVERIFY(box->isChecked());
    if (untick) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(box->isChecked(), !untick);
    rig.recorder.log.clear();
    QCOMPARE(rig.press("N"), QString());
    QCOMPARE(rig.recorder.log, QStringList{QString("start %1 on Start with windows").arg(!untick)});
}

void TstWizard::pageButtons_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("runs");
    QTest::newRow("check for a newer version") << 4 << "Button1"
                                               << "update on Autoupdate";
    QTest::newRow("sign me up") << 7 << "Button2"
                                << "subscribe on Mailing List";
    QTest::newRow("tutorial") << 8 << "Button3"
                              << "tutorial on Further information";
}

void TstWizard::pageButtons() {
    QFETCH(int, steps);
    QFETCH(QString, button);
    QFETCH(QString, runs);
    Rig rig;
    QCOMPARE(rig.press(QString(steps, 'N')), QString());
    rig.recorder.log.clear();
    QPushButton *b = rig.button(qPrintable(button));
    QVERIFY(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(rig.recorder.log, QStringList{runs});
    QVERIFY(rig.wizard.isVisible());  // the wizard stays on its page
    QCOMPARE(rig.wizard.currentPageName(), TWizard::pageNames().at(steps));
}

void TstWizard::updateButtonNeedsAnUpdateCommand() {
    Rig rig(false);
    QVERIFY(!rig.button("Button1")->isEnabled());
}

void TstWizard::closeBoxClosesOnAnyPage() {
    Rig rig;
    QCOMPARE(rig.press("NNN"), QString());
    rig.wizard.close();
    QVERIFY(!rig.wizard.isVisible());
    QCOMPARE(rig.wizard.result(), int(QDialog::Rejected));
    QCOMPARE(rig.recorder.log.size(), 1);  // closing runs no page's action
}

void TstWizard::descriptionFillsTheReadOnlyBox() {
    Rig rig;
    QCOMPARE(rig.press("N"), QString());
    auto *box = rig.wizard.findChild<QTextEdit *>("WhatIsRE");
    QVERIFY(box->isVisible());
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->toPlainText(), QString("Title\nBody text."));
    QCOMPARE(box->document()->firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
}

void TstWizard::missingDescriptionMakesNoWizard_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("there") << true;
}

void TstWizard::missingDescriptionMakesNoWizard() {
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath("description.rtf");
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 About it.}");
    }
    test::ScriptedMessageBoxes boxes;
    if (!exists) boxes.answerNext(MessageBoxes::Answer::Ok);
    RecordingHost recorder;
    const std::unique_ptr<TWizard> wizard =
        TWizard::create(path, boxes, recorder.host(), "list@lists.example");
    QCOMPARE(bool(wizard), exists);
    if (exists) {
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(wizard->findChild<QTextEdit *>("WhatIsRE")->toPlainText(), QString("About it."));
        return;
    }
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).icon, MessageBoxes::Icon::Error);
    QCOMPARE(boxes.shown.at(0).caption, QString("Pelnoria"));
    QCOMPARE(boxes.shown.at(0).text, "Cannot open file " + path);
}

QTEST_MAIN(TstWizard)
#include "tst_wizard.moc"
