#pragma once

#include "platform/MessageBoxes.h"

class QWidget;

namespace pelnoria {

// Message boxes and file dialogs of the desktop (QMessageBox, QFileDialog).
class DesktopMessageBoxes final : public MessageBoxes {
public:
    Answer show(Icon icon, const QString &caption, const QString &text, Buttons buttons) override;
};

class DesktopFileDialogs final : public FileDialogs {
public:
    QString getSaveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                            const QString &defaultSuffix) override;
    QString getOpenFileName(const QString &caption, const QString &directory, const QString &filter) override;
};

}  // namespace pelnoria
