#include "support/TestServices.h"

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

QString ScriptedFileDialogs::getOpenFileName(const QString &caption, const QString &directory,
                                             const QString &filter) {
    asked.append(caption);
    lastDirectory = directory;
    lastFilter = filter;
    return std::exchange(nextPath, QString());
}

TestEnvironment::TestEnvironment()
    : services{messageBoxes, fileDialogs, urlOpener, processRunner, clock, hive} {}

}  // namespace pelnoria::test
