// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MessageBoxes.h"

#include <QList>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace pelnoria {

// Message boxes and file dialogs of the desktop (QMessageBox, QFileDialog).
class DesktopMessageBoxes final : public MessageBoxes {
public:
    Answer show(Icon icon, const QString &caption, const QString &text, Buttons buttons) override;
    // The program ends with nobody left to answer: every open box is closed as if cancelled,
    // and every later one is answered Cancel without being shown.
    void dismissAll();

private:
    QList<QPointer<QMessageBox>> m_open;
    bool m_dismissed = false;
};

class DesktopFileDialogs final : public FileDialogs {
public:
    QString getSaveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                            const QString &defaultSuffix) override;
    QString getOpenFileName(const QString &caption, const QString &directory, const QString &filter) override;
    SaveChoice getSaveFileChoice(const QString &caption, const QString &suggestedPath,
                                 const QStringList &filters) override;
};

}  // namespace pelnoria
