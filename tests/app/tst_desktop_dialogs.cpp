// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;

// The desktop's own dialogs, driven from inside their event loops.
class DesktopDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void saveChoiceTakesOnlyAnExistingFolder();
};

// A name in a folder that is not there is refused with a warning and the dialog asks again; the
// name in a folder that exists is taken, with the filter chosen.
void DesktopDialogsTest::saveChoiceTakesOnlyAnExistingFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath("not-there/update");
    const QString good = dir.filePath("update");
    QStringList seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << "warning: " + box->text();
            box->accept();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            const bool first = seen.isEmpty();
            seen << "dialog";
            dialog->selectNameFilter("Zipped File (*.ZIP)");
            // Typed into the name box, as a user does.
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(first ? missing : good);
            static_cast<QDialog *>(dialog)->accept();  // the file dialog's own accept, which checks the name
            if (seen.size() > 6) dialog->reject();     // asked again and again: end the test
        }
    });
    poll.start();
    DesktopFileDialogs dialogs;
    const FileDialogs::SaveChoice choice =
        dialogs.getSaveFileChoice("Save Update As", dir.filePath("pelnoria.zip"),
                                  {"Application (*.EXE)", "Zipped File (*.ZIP)", "All Files (*.*)"});
    QCOMPARE(seen, (QStringList{"dialog",
                                "warning: The folder " + dir.filePath("not-there") +
                                    " does not exist.\nCheck the path and try again.",
                                "dialog"}));
    QCOMPARE(choice.path, good);
    QCOMPARE(choice.filterIndex, 1);
}

QTEST_MAIN(DesktopDialogsTest)
#include "tst_desktop_dialogs.moc"
