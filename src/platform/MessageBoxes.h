// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pelnoria {

// The program's message boxes and file dialogs. Windows ask through this seam so that
// tests answer in advance instead of blocking on a modal window.
class MessageBoxes {
public:
    enum class Icon { Warning, Error, Information, Question, None };  // None: a box without an icon
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~MessageBoxes() = default;
    // Line breaks in text may be single CR characters; implementations show them as breaks.
    virtual Answer show(Icon icon, const QString &caption, const QString &text,
                        Buttons buttons = Buttons::Ok) = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Returns the chosen path, or an empty text when the user cancelled. A name typed without an
    // extension gets defaultSuffix, and the dialog asks before that file is replaced.
    virtual QString getSaveFileName(const QString &caption, const QString &suggestedPath,
                                    const QString &filter, const QString &defaultSuffix = {}) = 0;
    virtual QString getOpenFileName(const QString &caption, const QString &directory,
                                    const QString &filter) = 0;

    // A save dialog whose caller needs the filter the user chose. filters: "Name (patterns)" each.
    // It asks before an existing file is replaced and takes only a folder that exists; nothing is
    // added to the name. Cancel: an empty path.
    struct SaveChoice {
        QString path;
        int filterIndex = -1;  // index into filters; -1 when the dialog cannot tell
    };
    virtual SaveChoice getSaveFileChoice(const QString &caption, const QString &suggestedPath,
                                         const QStringList &filters) {
        return {getSaveFileName(caption, suggestedPath, filters.join(QStringLiteral(";;"))), -1};
    }
};

}  // namespace pelnoria
