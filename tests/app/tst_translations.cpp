// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in the user's language: started offscreen on a fresh profile with a German
// locale, its windows, menus and Qt's own buttons read German; with English first, English.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the text probe (TextProbePlugin.cpp) last wrote of the program's windows.
QStringList probedTexts(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void windowsSpeakTheUsersLanguage_data();
    void windowsSpeakTheUsersLanguage();
};

void TranslationsTest::windowsSpeakTheUsersLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // The Inbox Preview window's title, menus and tool bar, the first-start wizard (shown), and a
    // button that Qt's own translation names.
    const QStringList german = {QStringLiteral("Posteingangsvorschau"),
                                QStringLiteral("&Aktionen"),
                                QStringLiteral("  Prü&fen  "),
                                QStringLiteral("shown\t&Weiter >"),
                                QStringLiteral("Betreff"),
                                QStringLiteral("Programm ganz &beenden"),
                                QStringLiteral("qt\tAbbrechen")};
    const QStringList english = {QStringLiteral("Inbox Preview"), QStringLiteral("&Actions"),
                                 QStringLiteral("  &Check  "),    QStringLiteral("shown\t&Proceed >"),
                                 QStringLiteral("Subject"),       QStringLiteral("&End whole program"),
                                 QStringLiteral("qt\tCancel")};
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "de" << german << english;
    QTest::newRow("German from LANG alone") << "de_AT.UTF-8"
                                            << "" << german << english;
    QTest::newRow("C") << "C.UTF-8"
                       << "" << english << german;
    // The source language first in LANGUAGE wins, though German has a translation.
    QTest::newRow("English before German") << "de_DE.UTF-8"
                                           << "en:de" << english << german;
}

void TranslationsTest::windowsSpeakTheUsersLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString probe = home.filePath(QStringLiteral("texts"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANG", lang);
    env.insert("LANGUAGE", language);
    for (const char *name : {"LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(name));
    env.insert("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));  // its autostart entry
    env.insert("QT_PLUGIN_PATH", QStringLiteral(PELNORIA_TEXT_PROBE_DIR));
    env.insert("QT_QPA_GENERIC_PLUGINS", "pelnoriatextprobe");
    env.insert("PELNORIA_TEXT_PROBE", probe);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(PELNORIA_EXECUTABLE, {"--profile", home.filePath(QStringLiteral("profile"))});
    QVERIFY(program.waitForStarted());

    // A fresh profile: the wizard shows once the windows are made.
    auto hasAll = [&] {
        const QStringList texts = probedTexts(probe);
        for (const QString &e : expected)
            if (!texts.contains(e) && !texts.contains(QStringLiteral("hidden\t") + e) &&
                !texts.contains(QStringLiteral("shown\t") + e))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hasAll() || program.state() != QProcess::Running, 60000);
    const QStringList texts = probedTexts(probe);
    program.terminate();  // the orderly end
    if (!program.waitForFinished(20000)) program.kill();
    QVERIFY2(hasAll(), qPrintable(texts.join(QLatin1Char('\n'))));
    for (const QString &a : absent) {
        QVERIFY2(!texts.contains(a) && !texts.contains(QStringLiteral("hidden\t") + a) &&
                     !texts.contains(QStringLiteral("shown\t") + a),
                 qPrintable(a));
    }
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
