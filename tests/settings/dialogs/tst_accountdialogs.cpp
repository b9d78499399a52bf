// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleAccounts.h"
#include "platform/ProgramFlags.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/dialogs/AccountEditForm.h"
#include "settings/dialogs/PopSettingsForm.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace pelnoria;
using pelnoria::test::sampleAccount;
using Answer = MessageBoxes::Answer;

namespace {

template <class T>
T *child(QObject *parent, const char *name) {
    return parent->findChild<T *>(QLatin1String(name));
}

// Everything one test of the account window needs, shown non-modally so that the test drives it.
struct Fixture {
    test::TestEnvironment env;
    AccountTable table;
    ProgramFlags flags;
    TAccountEditForm edit;
    TPopSettingsForm form;

    explicit Fixture(const QStringList &names = {}) : form(env.services, table, flags, edit) {
        for (const QString &n : names) table.append(sampleAccount(n));
        form.show();  // the window refills when shown
    }

    QTreeView *list() { return child<QTreeView>(&form, "AccountList"); }
    QPushButton *button(const char *name) { return child<QPushButton>(&form, name); }
    QStringList listColumn(int column) {
        QStringList texts;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            texts.append(list()->model()->index(r, column).data().toString());
        return texts;
    }
    void select(std::initializer_list<int> rows) {
        list()->selectionModel()->clearSelection();
        for (int r : rows)
            list()->selectionModel()->select(list()->model()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<int> selectedRows() {
        QList<int> rows;
        for (const QModelIndex &i : list()->selectionModel()->selectedRows()) rows.append(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// The edit dialog is modal: the answer is scheduled before the command that opens it, runs
// inside its event loop and always closes it, so a test never blocks.
struct EditAnswer {
    bool opened = false;
    void schedule(TAccountEditForm &edit, bool ok, std::function<void(TAccountEditForm &)> fill = {}) {
        QTimer::singleShot(0, &edit, [this, &edit, ok, fill] {
            opened = edit.isVisible();
            if (opened && fill) fill(edit);
            QTest::mouseClick(child<QPushButton>(&edit, ok ? "OkBttn" : "CancelBttn"), Qt::LeftButton);
            if (edit.isVisible()) edit.reject();
        });
    }
};

void retype(QLineEdit *edit, const QString &text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The values of the first stored account record; absent ones are left out.
QMap<QString, QString> storedRecord(const AccountTable &table) {
    RegistryHive hive;
    AccountStore(hive).save(table);
    TRegistry reg(hive);
    QMap<QString, QString> values;
    if (!reg.OpenKey(QStringLiteral("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0"), false)) return values;
    for (const QString &name : reg.GetValueNames()) values.insert(name, reg.ReadString(name));
    return values;
}

// The table as the next start reads it from the store.
AccountTable reloaded(const AccountTable &table) {
    RegistryHive hive;
    AccountStore(hive).save(table);
    AccountTable again;
    AccountStore(hive).load(again);
    return again;
}

// What the edit dialog shows of the protocol, the connection and the folders.
struct ShownConnection {
    QString protocol, security;
    int port = 0;
    QString folder;
    bool moves = false;
    QString trashFolder;
    bool folderEnabled = false, trashEnabled = false;

    static ShownConnection of(TAccountEditForm &d) {
        return {child<QComboBox>(&d, "Protocol")->currentText(),
                child<QComboBox>(&d, "Security")->currentText(),
                child<QSpinBox>(&d, "Port")->value(),
                child<QLineEdit>(&d, "Folder")->text(),
                child<QCheckBox>(&d, "MoveToTrash")->isChecked(),
                child<QLineEdit>(&d, "TrashFolder")->text(),
                child<QLineEdit>(&d, "Folder")->isEnabled(),
                child<QLineEdit>(&d, "TrashFolder")->isEnabled()};
    }
};

}  // namespace

class TestAccountDialogs : public QObject {
    Q_OBJECT
private slots:
    void listShowsColumnsAndImages() {
        Fixture f;
        f.table.append(sampleAccount("Home"));
        f.table.append(sampleAccount("Out", "no", "SMTP"));
        f.table.append(sampleAccount("News", "yes", "nntp"));
        f.form.hide();
        f.form.show();
        QCOMPARE(f.listColumn(0), QStringList({"Home", "Out", "News"}));
        QCOMPARE(f.listColumn(1), QStringList({"yes", "no", "yes"}));
        QCOMPARE(f.listColumn(2), QStringList({"pop.home.test", "pop.out.test", "pop.news.test"}));
        QCOMPARE(f.listColumn(3), QStringList({"Home-login", "Out-login", "News-login"}));
        QCOMPARE(f.listColumn(4), QStringList({"pop3", "SMTP", "nntp"}));
        const QAbstractItemModel *m = f.list()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Account name"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Active"));
        QCOMPARE(m->index(0, 0).data(Qt::UserRole).toInt(), 2);
        QCOMPARE(m->index(1, 0).data(Qt::UserRole).toInt(), 3);
        QVERIFY(m->index(2, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    }

    void newAccountTrimsBlanksAndLowersTheTypedHost() {
        Fixture f({"First"});
        EditAnswer answer;
        answer.schedule(f.edit, true, [](TAccountEditForm &d) {
            QVERIFY(child<QLineEdit>(&d, "Description")->text().isEmpty());
            QTest::keyClicks(child<QLineEdit>(&d, "Description"), "  Home mail ");
            QTest::keyClicks(child<QLineEdit>(&d, "HostName"), "  POP.Example.COM ");
            QTest::keyClicks(child<QLineEdit>(&d, "LoginName"), " kelvo.tovrik");
            QTest::keyClicks(child<QLineEdit>(&d, "Password"), "s3cret ");
        });
        QTest::mouseClick(f.button("NewAccountBttn"), Qt::LeftButton);
        QVERIFY(answer.opened);
        QCOMPARE(f.table.count(), 2);
        const Account added = f.table.row(1);
        QCOMPARE(added.Description, QStringLiteral("Home mail"));
        QCOMPARE(added.Server, QStringLiteral("pop.example.com"));
        QCOMPARE(added.Login, QStringLiteral("kelvo.tovrik"));
        QCOMPARE(added.Password, QStringLiteral("s3cret"));
        QCOMPARE(added.Check, QStringLiteral("yes"));
        QCOMPARE(added.Type, QStringLiteral("pop3"));
        QCOMPARE(added.Security, QStringLiteral("tls"));
        QCOMPARE(added.Port, QStringLiteral("995"));
        QVERIFY(f.flags.AccountsChanged);
        QCOMPARE(f.listColumn(0), QStringList({"First", "Home mail"}));
        QCOMPARE(f.selectedRows(), QList<int>{1});
    }

    void newAccountCancelledOnEmptyTable() {
        Fixture f;
        EditAnswer answer;
        answer.schedule(f.edit, false);
        QTest::mouseClick(f.button("NewAccountBttn"), Qt::LeftButton);
        QVERIFY(answer.opened);
        QVERIFY(f.table.isEmpty());
        QCOMPARE(f.list()->model()->rowCount(), 0);
        QVERIFY(!f.flags.AccountsChanged);
        QVERIFY(f.env.messageBoxes.shown.isEmpty());
    }

    void editKeepsBlanks_data() {
        QTest::addColumn<bool>("ok");
        // clang-format off
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
        // clang-format on
    }
    void editKeepsBlanks() {
        QFETCH(bool, ok);
        Fixture f({"A", "B"});
        f.table.replace(1, sampleAccount("B", "no"));
        f.form.hide();
        f.form.show();
        f.select({1});
        EditAnswer answer;
        QString shownHost, shownPassword;
        answer.schedule(f.edit, ok, [&](TAccountEditForm &d) {
            shownHost = child<QLineEdit>(&d, "HostName")->text();
            shownPassword = child<QLineEdit>(&d, "Password")->text();
            retype(child<QLineEdit>(&d, "HostName"), "  Mail.Example.NET  ");
            retype(child<QLineEdit>(&d, "Description"), " B at work ");
        });
        QTest::mouseClick(f.button("EditBttn"), Qt::LeftButton);
        QVERIFY(answer.opened);
        QCOMPARE(shownHost, QStringLiteral("pop.b.test"));
        QCOMPARE(shownPassword, QStringLiteral("B-pwd"));
        QVERIFY(f.flags.AccountsChanged);  // also when cancelled
        const Account b = f.table.row(1);
        QCOMPARE(b.Server, ok ? QStringLiteral("  mail.example.net  ") : QStringLiteral("pop.b.test"));
        QCOMPARE(b.Description, ok ? QStringLiteral(" B at work ") : QStringLiteral("B"));
        QCOMPARE(b.Check, QStringLiteral("no"));
        QCOMPARE(f.listColumn(2).at(1), b.Server);
        QCOMPARE(f.selectedRows(), QList<int>{1});
    }

    void doubleClickEditsTheClickedRow() {
        Fixture f({"A", "B"});
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        EditAnswer answer;
        QString shown;
        answer.schedule(f.edit, false,
                        [&](TAccountEditForm &d) { shown = child<QLineEdit>(&d, "Description")->text(); });
        const QRect r = f.list()->visualRect(f.list()->model()->index(1, 0));
        // A real double click starts with a click, which selects the row.
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(answer.opened);
        QCOMPARE(shown, QStringLiteral("B"));
    }

    void deleteTakesTheFirstSelectedRow_data() {
        QTest::addColumn<QString>("how");
        // clang-format off
        QTest::newRow("button") << "button";
        QTest::newRow("Delete key") << "key";
        QTest::newRow("context menu") << "menu";
        // clang-format on
    }
    void deleteTakesTheFirstSelectedRow() {
        QFETCH(QString, how);
        Fixture f({"A", "B", "C", "D"});
        f.select({3, 1, 2});
        if (how == "button") QTest::mouseClick(f.button("DeleteBttn"), Qt::LeftButton);
        if (how == "key") QTest::keyClick(f.list(), Qt::Key_Delete);
        if (how == "menu") child<QAction>(&f.form, "Delete1")->trigger();
        QCOMPARE(f.table.AccountDescriptions(), QStringList({"A", "C", "D"}));
        QCOMPARE(f.listColumn(0), QStringList({"A", "C", "D"}));
        QCOMPARE(f.selectedRows(), QList<int>{2});
        QVERIFY(f.flags.AccountsChanged);
        QVERIFY(f.env.messageBoxes.shown.isEmpty());
    }

    void deletingTheLastAccountLeavesNoSelection() {
        Fixture f({"A"});
        f.select({0});
        QTest::mouseClick(f.button("DeleteBttn"), Qt::LeftButton);
        QVERIFY(f.table.isEmpty());
        QCOMPARE(f.list()->model()->rowCount(), 0);
        QVERIFY(f.selectedRows().isEmpty());
    }

    void move_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("changed");
        // clang-format off
        QTest::newRow("up") << 2 << "MoveUpBttn" << QStringList{"A", "C", "B"} << 1 << true;
        QTest::newRow("down") << 0 << "MoveDownBttn" << QStringList{"B", "A", "C"} << 1 << true;
        QTest::newRow("first up") << 0 << "MoveUpBttn" << QStringList{"A", "B", "C"} << 0 << false;
        QTest::newRow("last down") << 2 << "MoveDownBttn" << QStringList{"A", "B", "C"} << 2 << false;
        // clang-format on
    }
    void move() {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        QFETCH(bool, changed);
        Fixture f({"A", "B", "C"});
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.select({row});
        QTest::mouseClick(f.button(button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(f.table.AccountDescriptions(), order);
        QCOMPARE(f.listColumn(0), order);
        QCOMPARE(f.selectedRows(), QList<int>{selected});
        QCOMPARE(f.flags.AccountsChanged, changed);
        QCOMPARE(f.form.focusWidget(), f.list());
    }

    void deActivate_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("de-activate") << "yes" << "no";
        QTest::newRow("activate") << "no" << "yes";
        QTest::newRow("other entry stays") << "Yes" << "Yes";
        // clang-format on
    }
    void deActivate() {
        QFETCH(QString, check);
        QFETCH(QString, after);
        Fixture f;
        f.table.append(sampleAccount("A"));
        f.table.append(sampleAccount("B", check));
        f.form.hide();
        f.form.show();
        f.select({1});
        QTest::mouseClick(f.button("ActivateBttn"), Qt::LeftButton);
        QCOMPARE(f.table.row(1).Check, after);
        QCOMPARE(f.listColumn(1), QStringList({"yes", after}));
        QCOMPARE(f.selectedRows(), QList<int>{1});
        QVERIFY(f.flags.AccountsChanged);
    }

    void noAccountSelected_data() {
        QTest::addColumn<QString>("command");
        for (const char *c :
             {"EditBttn", "DeleteBttn", "ActivateBttn", "MoveUpBttn", "MoveDownBttn", "Edit1", "Delete1"})
            // clang-format off
            QTest::newRow(c) << c;
        // clang-format on
    }
    void noAccountSelected() {
        QFETCH(QString, command);
        Fixture f({"A", "B"});
        f.select({});
        f.env.messageBoxes.answerNext(Answer::Ok);
        const QByteArray name = command.toLatin1();
        if (auto *b = f.button(name.constData()))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            child<QAction>(&f.form, name.constData())->trigger();
        QCOMPARE(f.env.messageBoxes.shown.size(), 1);
        QCOMPARE(f.env.messageBoxes.shown[0].caption, QStringLiteral("Attention"));
        QCOMPARE(f.env.messageBoxes.shown[0].text, QStringLiteral("No account selected!"));
        QVERIFY(f.env.messageBoxes.shown[0].icon == MessageBoxes::Icon::None);
        QCOMPARE(f.table.AccountDescriptions(), QStringList({"A", "B"}));
        QVERIFY(!f.flags.AccountsChanged);
        QVERIFY(!f.edit.isVisible());
    }

    void showClearsTheFlagAndCloseRunsTheHook() {
        Fixture f({"A"});
        f.form.hide();
        int shown = 0, closed = 0;
        f.form.setAutoCheckHooks([&] { ++shown; }, [&] { ++closed; });
        f.flags.AccountsChanged = true;
        QTimer::singleShot(0, &f.form, [&] {
            QVERIFY(f.form.isVisible());
            QTest::keyClick(&f.form, Qt::Key_Escape);  // Esc presses "&Ok"
            if (f.form.isVisible()) f.form.accept();
        });
        f.form.execModal();
        QCOMPARE(shown, 1);
        QCOMPARE(closed, 1);
        QVERIFY(!f.flags.AccountsChanged);
        QVERIFY(!f.form.isVisible());
    }

    void showingAgainShowsRowsChangedElsewhereAndKeepsTheSelection() {
        Fixture f({"A", "B"});
        f.select({1});
        f.form.hide();
        Account b = f.table.row(1);
        b.Server = QStringLiteral("pop.fixed.test");
        f.table.replace(1, b);  // as the check cycle's missing-settings dialog does
        f.form.show();
        QCOMPARE(f.listColumn(2).at(1), QStringLiteral("pop.fixed.test"));
        QCOMPARE(f.selectedRows(), QList<int>{1});
    }

    void bothWindowsComeBackWhereTheyWere() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.move(140, 90);
        f.form.hide();
        f.form.show();
        QTRY_COMPARE(f.form.pos(), QPoint(140, 90));

        f.edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.edit));
        f.edit.move(60, 30);
        f.edit.hide();
        f.edit.show();
        QTRY_COMPARE(f.edit.pos(), QPoint(60, 30));
    }

    void importButton() {
        Fixture f;
        QVERIFY(!f.button("ImportBttn")->isEnabled());
        int runs = 0;
        f.form.setImporter([&] {
            ++runs;
            if (runs == 2) {
                f.table.append(sampleAccount("Imported1"));
                f.table.append(sampleAccount("Imported2"));
            }
        });
        QVERIFY(f.button("ImportBttn")->isEnabled());
        QTest::mouseClick(f.button("ImportBttn"), Qt::LeftButton);  // nothing imported
        QCOMPARE(f.list()->model()->rowCount(), 0);
        QVERIFY(f.env.messageBoxes.shown.isEmpty());
        QTest::mouseClick(f.button("ImportBttn"), Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(f.listColumn(0), QStringList({"Imported1", "Imported2"}));
        QCOMPARE(f.selectedRows(), QList<int>{1});
    }

    void viewItemsSwitchTheListStyle() {
        Fixture f({"A", "B"});
        auto *views = child<QStackedWidget>(&f.form, "AccountViews");
        auto *icons = child<QListView>(&f.form, "AccountIcons");
        QVERIFY(child<QAction>(&f.form, "Report1")->isChecked());
        QCOMPARE(views->currentWidget(), f.list());
        child<QAction>(&f.form, "LargeSymbol1")->trigger();
        QCOMPARE(views->currentWidget(), icons);
        QCOMPARE(icons->viewMode(), QListView::IconMode);
        QVERIFY(!child<QAction>(&f.form, "Report1")->isChecked());
        child<QAction>(&f.form, "SmallSymbol1")->trigger();
        QCOMPARE(icons->viewMode(), QListView::ListMode);
        // The icon views share the selection, so the commands work the same there.
        icons->selectionModel()->select(icons->model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(icons, Qt::Key_Delete);
        QCOMPARE(f.table.AccountDescriptions(), QStringList({"A"}));
        child<QAction>(&f.form, "Report1")->trigger();
        QCOMPARE(views->currentWidget(), f.list());
    }

    void serverTypeRuleHidesTheLogOnBoxes() {
        TAccountEditForm d;
        d.show();
        auto *login = child<QLineEdit>(&d, "LoginName");
        auto *password = child<QLineEdit>(&d, "Password");
        auto *serverType = child<QComboBox>(&d, "ServerType");
        QVERIFY(serverType->isHidden());
        QCOMPARE(serverType->currentIndex(), 0);
        QCOMPARE(serverType->itemText(1), QStringLiteral("SMTP (Sends emails)"));

        d.setAccount(sampleAccount("Out", "yes", "smtp"));
        QVERIFY(login->isHidden());
        QVERIFY(password->isHidden());
        QVERIFY(!child<QLabel>(&d, "Loginlbl")->isEnabled());
        QVERIFY(!child<QLabel>(&d, "pwdlbl")->isEnabled());
        QCOMPARE(d.account().Type, QStringLiteral("smtp"));

        d.setAccount(sampleAccount("Other", "yes", "POP3"));  // not exactly "pop3": keeps the last choice
        QCOMPARE(serverType->currentIndex(), 1);
        d.clearBoxes();
        QCOMPARE(serverType->currentIndex(), 1);
        QVERIFY(login->text().isEmpty());

        serverType->setCurrentIndex(0);
        QVERIFY(!login->isHidden());
        QVERIFY(child<QLabel>(&d, "Loginlbl")->isEnabled());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void securityChoiceAndItsPort() {
        TAccountEditForm d;
        d.show();
        auto *security = child<QComboBox>(&d, "Security");
        auto *port = child<QSpinBox>(&d, "Port");
        auto *warning = child<QLabel>(&d, "SecurityWarningLbl");
        d.clearBoxes();
        QCOMPARE(security->currentText(), QStringLiteral("SSL/TLS"));
        QCOMPARE(port->value(), 995);
        QVERIFY(warning->isHidden());

        security->setCurrentIndex(1);
        QCOMPARE(security->currentText(), QStringLiteral("STARTTLS"));
        QCOMPARE(port->value(), 110);
        security->setCurrentIndex(2);
        QCOMPARE(security->currentText(), QStringLiteral("None \u2014 unencrypted"));
        QVERIFY(!warning->isHidden());
        QVERIFY(warning->text().contains(QStringLiteral("password")));
        QCOMPARE(d.account().Security, QStringLiteral("none"));

        port->clear();
        QTest::keyClicks(port, "2110");
        security->setCurrentIndex(0);
        QCOMPARE(port->value(), 2110);  // typed by the user: stays
        QVERIFY(warning->isHidden());
        QCOMPARE(d.account().Security, QStringLiteral("tls"));
        QCOMPARE(d.account().Port, QStringLiteral("2110"));

        Account stored = sampleAccount("S");
        stored.Security = QStringLiteral("starttls");
        stored.Port = QString();
        d.setAccount(stored);
        QCOMPARE(security->currentIndex(), 1);
        QCOMPARE(port->value(), 110);
        security->setCurrentIndex(0);
        QCOMPARE(port->value(), 995);
    }

    void hintOfTheBoxUnderThePointer() {
        TAccountEditForm d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *host = child<QLineEdit>(&d, "HostName");
        auto *hint = child<QLabel>(&d, "HintLbl");
        QVERIFY(host->toolTip().isEmpty());
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), host->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(host, &enter);
        QVERIFY(hint->text().startsWith(QStringLiteral("The internet address of your email service.")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(host, &leave);
        QVERIFY(hint->text().isEmpty());
        QApplication::sendEvent(child<QLineEdit>(&d, "Password"), &enter);
        QVERIFY(hint->text().endsWith(QStringLiteral("for security reasons. ")));
    }

    // A hint that comes or goes moves no box, at a large font too; each opening starts in the
    // first box, and the keys go through the boxes top to bottom.
    void hintMovesNothingAndFocusStartsAtTheTop_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("design font") << 0;
        QTest::newRow("14 pt") << 14;
    }
    void hintMovesNothingAndFocusStartsAtTheTop() {
        QFETCH(int, points);
        TAccountEditForm d;
        if (points > 0) {
            QFont large = d.font();
            large.setPointSize(points);
            d.setFont(large);
        }
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *hint = child<QLabel>(&d, "HintLbl");
        QList<QWidget *> boxes;
        for (const char *name :
             {"Description", "Protocol", "HostName", "LoginName", "Password", "Keyring", "Security", "Port",
              "Auth", "PasswordCommand", "Folder", "MoveToTrash", "TrashFolder", "OkBttn", "CancelBttn"})
            boxes << child<QWidget>(&d, name);
        QList<QPoint> places;
        for (QWidget *box : boxes) places << box->mapTo(&d, QPoint());
        for (QWidget *box : boxes) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(box, &enter);
            QCoreApplication::processEvents();
            QVERIFY(hint->heightForWidth(hint->width()) <= hint->height());  // the hint shows whole
            for (qsizetype i = 0; i < boxes.size(); ++i) QCOMPARE(boxes[i]->mapTo(&d, QPoint()), places[i]);
        }
        for (qsizetype i = 1; i < boxes.size(); ++i) {
            QWidget *next = boxes[i - 1]->nextInFocusChain();
            while (boxes[i - 1]->isAncestorOf(next))
                next = next->nextInFocusChain();  // a spin box's own edit
            QCOMPARE(next->objectName(), boxes[i]->objectName());
        }

        child<QWidget>(&d, "Port")->setFocus();
        d.hide();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.focusWidget(), boxes.first());
    }

    // A new account through the account window: the port the choices show, the record the store
    // keeps, and what the dialog shows when the account is edited after the next start.
    void protocolAndSecurityChooseThePort_data() {
        QTest::addColumn<int>("protocol");  // index in the protocol box
        QTest::addColumn<int>("security");  // index in the security box
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("type");
        // clang-format off
        QTest::newRow("POP3, SSL/TLS") << 0 << 0 << 995 << "pop3";
        QTest::newRow("POP3, STARTTLS") << 0 << 1 << 110 << "pop3";
        QTest::newRow("POP3, none") << 0 << 2 << 110 << "pop3";
        QTest::newRow("IMAP, SSL/TLS") << 1 << 0 << 993 << "imap";
        QTest::newRow("IMAP, STARTTLS") << 1 << 1 << 143 << "imap";
        QTest::newRow("IMAP, none") << 1 << 2 << 143 << "imap";
        // clang-format on
    }
    void protocolAndSecurityChooseThePort() {
        QFETCH(int, protocol);
        QFETCH(int, security);
        QFETCH(int, port);
        QFETCH(QString, type);
        Fixture f;
        EditAnswer answer;
        int shownPort = 0;
        answer.schedule(f.edit, true, [&](TAccountEditForm &d) {
            QTest::keyClicks(child<QLineEdit>(&d, "HostName"), "mail.example.com");
            // From the other protocol, so that the choice itself moves the port.
            child<QComboBox>(&d, "Protocol")->setCurrentIndex(1 - protocol);
            child<QComboBox>(&d, "Security")->setCurrentIndex(security);
            child<QComboBox>(&d, "Protocol")->setCurrentIndex(protocol);
            shownPort = child<QSpinBox>(&d, "Port")->value();
        });
        QTest::mouseClick(f.button("NewAccountBttn"), Qt::LeftButton);
        QVERIFY(answer.opened);
        QCOMPARE(shownPort, port);
        QCOMPARE(f.table.row(0).Type, type);
        QCOMPARE(f.table.portOf(0), quint16(port));
        QCOMPARE(f.listColumn(4), QStringList{type});

        const QMap<QString, QString> record = storedRecord(f.table);
        QCOMPARE(record.value("Type"), type);
        QCOMPARE(record.value("Port"), QString::number(port));
        // The folder settings are defaults here: none is written, for POP3 and IMAP alike.
        for (const char *name : {"Folder", "MoveToTrash", "TrashFolder"}) QVERIFY(!record.contains(name));

        f.table = reloaded(f.table);
        f.form.hide();
        f.form.show();
        f.select({0});
        ShownConnection shown;
        answer.schedule(f.edit, false, [&](TAccountEditForm &d) { shown = ShownConnection::of(d); });
        QTest::mouseClick(f.button("EditBttn"), Qt::LeftButton);
        QCOMPARE(shown.protocol, protocol == 1 ? QStringLiteral("IMAP") : QStringLiteral("POP3"));
        QCOMPARE(shown.security, child<QComboBox>(&f.edit, "Security")->itemText(security));
        QCOMPARE(shown.port, port);
        QCOMPARE(shown.folder, QStringLiteral("INBOX"));
        QVERIFY(shown.moves);
        QCOMPARE(shown.folderEnabled, protocol == 1);
        QCOMPARE(shown.trashEnabled, protocol == 1);
    }

    // A port of the user's own stays through a change of protocol; the other protocol's usual
    // port is one of the user's own too.
    void typedPortSurvivesTheProtocol() {
        TAccountEditForm d;
        d.show();
        auto *protocol = child<QComboBox>(&d, "Protocol");
        auto *port = child<QSpinBox>(&d, "Port");
        d.setAccount({.Description = "A", .Login = "a", .Server = "h", .Check = "yes", .Type = "pop3"});
        QCOMPARE(port->value(), 995);
        protocol->setCurrentIndex(1);
        QCOMPARE(port->value(), 993);
        port->clear();
        QTest::keyClicks(port, "10993");
        protocol->setCurrentIndex(0);
        QCOMPARE(port->value(), 10993);
        QCOMPARE(d.account().Port, QStringLiteral("10993"));

        d.setAccount(
            {.Description = "B", .Login = "b", .Server = "h", .Check = "yes", .Type = "pop3", .Port = "993"});
        protocol->setCurrentIndex(1);
        protocol->setCurrentIndex(0);
        QCOMPARE(port->value(), 993);  // stored by the user for a POP3 account: kept
    }

    // The IMAP folder settings as typed, as the table and the store keep them, and as a reopened
    // dialog shows them. Defaults are kept as empty values, never written.
    void imapFolderSettings_data() {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("trash");
        QTest::addColumn<QStringList>("kept");   // Folder, MoveToTrash, TrashFolder
        QTest::addColumn<QStringList>("shown");  // folder box, trash box
        // clang-format off
        QTest::newRow("defaults") << 1 << "INBOX" << true << ""
                                  << QStringList{"", "", ""} << QStringList{"INBOX", ""};
        QTest::newRow("inbox in any case") << 1 << " inbox" << true << ""
                                           << QStringList{"", "", ""} << QStringList{"INBOX", ""};
        QTest::newRow("own folder and trash") << 1 << "Lists/Qt" << true << "Archive/Deleted"
                                              << QStringList{"Lists/Qt", "", "Archive/Deleted"}
                                              << QStringList{"Lists/Qt", "Archive/Deleted"};
        QTest::newRow("flag and expunge in place") << 1 << "INBOX" << false << ""
                                                   << QStringList{"", "no", ""} << QStringList{"INBOX", ""};
        QTest::newRow("POP3 keeps none") << 0 << "Lists/Qt" << false << "Bin"
                                         << QStringList{"", "", ""} << QStringList{"INBOX", ""};
        // clang-format on
    }
    void imapFolderSettings() {
        QFETCH(int, protocol);
        QFETCH(QString, folder);
        QFETCH(bool, moves);
        QFETCH(QString, trash);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, shown);
        Fixture f({"A"});
        f.select({0});
        EditAnswer answer;
        bool trashFollowsTheCheckBox = false;
        answer.schedule(f.edit, true, [&](TAccountEditForm &d) {
            auto *move = child<QCheckBox>(&d, "MoveToTrash");
            auto *trashBox = child<QLineEdit>(&d, "TrashFolder");
            child<QComboBox>(&d, "Protocol")->setCurrentIndex(1);
            move->setChecked(false);
            const bool offWhenNotMoving = !trashBox->isEnabled();
            move->setChecked(true);
            trashFollowsTheCheckBox = offWhenNotMoving && trashBox->isEnabled();
            retype(child<QLineEdit>(&d, "Folder"), folder);
            retype(trashBox, trash);
            move->setChecked(moves);
            child<QComboBox>(&d, "Protocol")->setCurrentIndex(protocol);
        });
        QTest::mouseClick(f.button("EditBttn"), Qt::LeftButton);
        QVERIFY(answer.opened);
        QVERIFY(trashFollowsTheCheckBox);
        const Account edited = f.table.row(0);
        QCOMPARE(edited.Type, protocol == 1 ? QStringLiteral("imap") : QStringLiteral("pop3"));
        QCOMPARE((QStringList{edited.Folder, edited.MoveToTrash, edited.TrashFolder}), kept);
        const QMap<QString, QString> record = storedRecord(f.table);
        QCOMPARE(
            (QStringList{record.value("Folder"), record.value("MoveToTrash"), record.value("TrashFolder")}),
            kept);

        f.table = reloaded(f.table);
        f.edit.setAccount(f.table.row(0));
        const ShownConnection again = ShownConnection::of(f.edit);
        QCOMPARE((QStringList{again.folder, again.trashFolder}), shown);
        QCOMPARE(again.moves, kept[1] != "no");
    }

    // The missing-settings path writes the protocol back, from POP3 to IMAP and back; the dialog
    // makes no other type out of a POP3 or IMAP account, nor one of them out of another type.
    void editAccountWritesTheProtocolBack_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("chosen");  // index in the protocol box
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("POP3 to IMAP") << "pop3" << 1 << "imap";
        QTest::newRow("IMAP to POP3") << "imap" << 0 << "pop3";
        QTest::newRow("IMAP stays") << "imap" << 1 << "imap";
        QTest::newRow("SMTP stays") << "smtp" << 1 << "smtp";
        QTest::newRow("another type stays") << "nntp" << 1 << "nntp";
        // clang-format on
    }
    void editAccountWritesTheProtocolBack() {
        QFETCH(QString, type);
        QFETCH(int, chosen);
        QFETCH(QString, after);
        TAccountEditForm d;
        Account a = sampleAccount("A", "yes", type);
        a.Port.clear();
        EditAnswer answer;
        answer.schedule(d, true, [&](TAccountEditForm &e) {
            child<QComboBox>(&e, "Protocol")->setCurrentIndex(1 - chosen);
            child<QComboBox>(&e, "Protocol")->setCurrentIndex(chosen);
        });
        QVERIFY(editAccount(d, a));
        QCOMPARE(a.Type, after);
    }

    // The check cycle's missing-settings path: a sending account keeps its type.
    void editAccountWritesBackAllButTheType_data() {
        QTest::addColumn<bool>("ok");
        // clang-format off
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
        // clang-format on
    }
    void editAccountWritesBackAllButTheType() {
        QFETCH(bool, ok);
        TAccountEditForm d;
        Account a = sampleAccount("Out", "no", "smtp");
        a.Password.clear();
        EditAnswer answer;
        bool loginHidden = false;
        answer.schedule(d, ok, [&](TAccountEditForm &e) {
            loginHidden = child<QLineEdit>(&e, "LoginName")->isHidden();
            child<QComboBox>(&e, "ServerType")->setCurrentIndex(0);
            QTest::keyClicks(child<QLineEdit>(&e, "Password"), "typed");
            retype(child<QLineEdit>(&e, "HostName"), "POP.NEW.TEST ");
            child<QComboBox>(&e, "Security")->setCurrentIndex(1);
        });
        QCOMPARE(editAccount(d, a), ok);
        QVERIFY(answer.opened);
        QVERIFY(loginHidden);
        QCOMPARE(a.Type, QStringLiteral("smtp"));
        QCOMPARE(a.Check, QStringLiteral("no"));
        QCOMPARE(a.Password, ok ? QStringLiteral("typed") : QString());
        QCOMPARE(a.Server, ok ? QStringLiteral("pop.new.test ") : QStringLiteral("pop.out.test"));
        QCOMPARE(a.Security, ok ? QStringLiteral("starttls") : QStringLiteral("tls"));
        QCOMPARE(a.Port, ok ? QStringLiteral("110") : QStringLiteral("995"));
    }

    // The log-on choice and the password command: shown from the account, typed ones written back.
    void logOnAndPasswordCommand_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void logOnAndPasswordCommand() {
        QFETCH(bool, ok);
        TAccountEditForm d;
        Account a = sampleAccount("Work", "yes", "pop3");
        a.Auth = QStringLiteral("xoauth2");
        a.PasswordCommand = QStringLiteral("old-helper");
        EditAnswer answer;
        int shownAuth = -1;
        QString shownCommand;
        bool keyringShown = true;
        bool passwordEnabled = true;
        answer.schedule(d, ok, [&](TAccountEditForm &e) {
            auto *auth = child<QComboBox>(&e, "Auth");
            shownAuth = auth->currentIndex();
            shownCommand = child<QLineEdit>(&e, "PasswordCommand")->text();
            passwordEnabled = child<QLineEdit>(&e, "Password")->isEnabled();
            QCOMPARE(auth->count(), 3);
            auth->setCurrentIndex(2);
            keyringShown = child<QCheckBox>(&e, "Keyring")->isChecked();
            child<QCheckBox>(&e, "Keyring")->setChecked(true);
            retype(child<QLineEdit>(&e, "PasswordCommand"), "token-helper \"work mail\"");
        });
        QCOMPARE(editAccount(d, a), ok);
        QCOMPARE(shownAuth, 1);
        QCOMPARE(shownCommand, QStringLiteral("old-helper"));
        QVERIFY(!keyringShown);
        QVERIFY(!passwordEnabled);  // the command stands in for it
        QCOMPARE(a.Keyring, ok ? QStringLiteral("yes") : QString());
        QCOMPARE(a.Auth, ok ? QStringLiteral("oauthbearer") : QStringLiteral("xoauth2"));
        QCOMPARE(a.PasswordCommand,
                 ok ? QStringLiteral("token-helper \"work mail\"") : QStringLiteral("old-helper"));

        // A plain account shows the password log-on and no command.
        d.setAccount(sampleAccount("Home", "yes", "pop3"));
        QCOMPARE(child<QComboBox>(&d, "Auth")->currentIndex(), 0);
        QCOMPARE(d.account().Auth, QString());
        QCOMPARE(d.account().PasswordCommand, QString());
        QCOMPARE(d.account().Keyring, QString());
        QVERIFY(!child<QCheckBox>(&d, "Keyring")->isChecked());
        QVERIFY(child<QLineEdit>(&d, "Password")->isEnabled());
    }
};

QTEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
