// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace pelnoria {

MessageBoxes::Answer DesktopMessageBoxes::show(Icon icon, const QString &caption, const QString &text,
                                               Buttons buttons) {
    if (m_dismissed) return Answer::Cancel;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // Texts carry what servers and pages sent: never read as rich text.
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    box.setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (icon) {
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    m_open.append(&box);
    const int result = box.exec();
    m_open.removeAll(&box);
    if (m_dismissed) return Answer::Cancel;
    switch (result) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void DesktopMessageBoxes::dismissAll() {
    m_dismissed = true;
    for (const QPointer<QMessageBox> &box : std::as_const(m_open))
        if (box) box->done(QMessageBox::Cancel);
}

QString DesktopFileDialogs::getSaveFileName(const QString &caption, const QString &suggestedPath,
                                            const QString &filter, const QString &defaultSuffix) {
    QFileDialog dialog(QApplication::activeWindow(), caption, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);  // added before the overwrite question is asked
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

FileDialogs::SaveChoice DesktopFileDialogs::getSaveFileChoice(const QString &caption,
                                                              const QString &suggestedPath,
                                                              const QStringList &filters) {
    QFileDialog dialog(QApplication::activeWindow(), caption, suggestedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return {};
        const QString path = dialog.selectedFiles().value(0);
        // Qt's own dialog takes a name in a folder that is not there; this one asks again.
        const QDir folder = QFileInfo(path).absoluteDir();
        if (folder.exists()) return {path, int(filters.indexOf(dialog.selectedNameFilter()))};
        QMessageBox box(
            QMessageBox::Warning, caption,
            QCoreApplication::translate("DesktopFileDialogs",
                                        "The folder %1 does not exist.\nCheck the path and try again.")
                .arg(QDir::toNativeSeparators(folder.path())),
            QMessageBox::Ok, &dialog);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

QString DesktopFileDialogs::getOpenFileName(const QString &caption, const QString &directory,
                                            const QString &filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, directory, filter);
}

}  // namespace pelnoria
