// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace pelnoria::test {

MessageBoxes::Answer ScriptedMessageBoxes::show(Icon icon, const QString &caption, const QString &text,
                                                Buttons buttons) {
    shown.append({icon, caption, text});
    if (!m_answers.isEmpty()) return m_answers.dequeue();
    ++unexpected;
    const QByteArray what = "message box nobody expected: " + caption.toUtf8() + " / " + text.toUtf8();
    QTest::qFail(what.constData(), __FILE__, __LINE__);
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString ScriptedFileDialogs::getSaveFileName(const QString &caption, const QString &, const QString &,
                                             const QString &defaultSuffix) {
    asked.append(caption);
    QString path = std::exchange(nextPath, QString());
    // As the desktop's dialog does: a name typed without an extension gets the default one.
    if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    return path;
}

FileDialogs::SaveChoice ScriptedFileDialogs::getSaveFileChoice(const QString &caption,
                                                               const QString &suggestedPath,
                                                               const QStringList &filters) {
    asked.append(caption);
    lastSuggestedPath = suggestedPath;
    lastFilters = filters;
    return {std::exchange(nextPath, QString()), std::exchange(nextFilterIndex, 0)};
}

QString ScriptedFileDialogs::getOpenFileName(const QString &caption, const QString &directory,
                                             const QString &filter) {
    asked.append(caption);
    lastDirectory = directory;
    lastFilter = filter;
    return std::exchange(nextPath, QString());
}

TestEnvironment::TestEnvironment()
    : services{{messageBoxes, fileDialogs, urlOpener, processRunner, clock, steadyClock}, hive} {}

bool copyDefaultSkin(const QString &programDir) {
    const QDir from(qEnvironmentVariable("PELNORIA_PROGRAM_DIR") + QStringLiteral("/skins/default"));
    const QString to = programDir + QStringLiteral("/skins/default");
    if (!from.exists(QStringLiteral("skin.ini")) || !QDir().mkpath(to)) return false;
    if (QFileInfo(to).canonicalFilePath() == from.canonicalPath()) return true;
    for (const QString &name : from.entryList(QDir::Files)) {
        QFile::remove(to + QLatin1Char('/') + name);
        if (!QFile::copy(from.filePath(name), to + QLatin1Char('/') + name)) return false;
    }
    return true;
}

}  // namespace pelnoria::test
