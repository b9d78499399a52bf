// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DesktopEntry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace pelnoria;
namespace de = desktopentry;

// The Desktop Entry rules the autostart entry is written and read by.
class TstDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void execRoundTrip_data();
    void execRoundTrip();
    void execAsWritten_data();
    void execAsWritten();
    void execAsOthersWriteIt_data();
    void execAsOthersWriteIt();
    void valueEscapes_data();
    void valueEscapes();
    void escapesAsEachReaderTakesThem_data();
    void escapesAsEachReaderTakesThem();
    void programWithPercentGoesThroughTheShell();
    void mainGroup_data();
    void mainGroup();
    void randomTextNeverBreaksTheReaders();
};

// Whatever a program path and its arguments hold, the written line reads back as the same vector.
void TstDesktopEntry::execRoundTrip_data() {
    QTest::addColumn<QStringList>("argv");
    QTest::newRow("plain") << QStringList{"/usr/bin/pelnoria", "/tray"};
    QTest::newRow("blanks") << QStringList{"/opt/my programs/pelnoria", "two words"};
    QTest::newRow("quotes") << QStringList{"/home/a \"b\" 'c'/p", "say \"hi\""};
    QTest::newRow("percent") << QStringList{"/tmp/100%/p", "%u", "%%"};
    QTest::newRow("shell characters") << QStringList{"/x/$HOME/`id`/a;b|c&d", "*?#()<>~"};
    QTest::newRow("backslashes") << QStringList{"/x/back\\slash\\", "\\\\", "\\\""};
    QTest::newRow("tab and line break") << QStringList{"/x/a\tb", "line\nbreak", "cr\rhere"};
    QTest::newRow("empty argument") << QStringList{"/x/p", "", "last"};
    QTest::newRow("leading blank") << QStringList{" /x/p", " a"};
    QTest::newRow("not ASCII") << QStringList{"/home/jürgen/Programme/ペルノリア", "ü"};
}

void TstDesktopEntry::execRoundTrip() {
    QFETCH(QStringList, argv);
    const QString written = de::escapeValue(de::execLine(argv));
    QVERIFY2(!written.contains(u'\n') && !written.contains(u'\r'), qPrintable(written));
    const std::optional<QString> unescaped = de::unescapeValue(written);
    QVERIFY(unescaped);
    QCOMPARE(de::parseExec(*unescaped), std::optional<QStringList>(argv));
}

// The exact text of a few lines, so a file stays readable and a plain one stays plain.
void TstDesktopEntry::execAsWritten_data() {
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<QString>("line");  // the value as it stands in the file
    QTest::newRow("plain stays plain")
        << QStringList{"/usr/bin/pelnoria", "/tray"} << "/usr/bin/pelnoria /tray";
    QTest::newRow("blank") << QStringList{"/opt/a b/p"} << "\"/opt/a b/p\"";
    QTest::newRow("quote") << QStringList{"/a\"b"} << R"("/a\\"b")";
    QTest::newRow("dollar and backtick") << QStringList{"/$x`"} << R"("/\\$x\\`")";
    QTest::newRow("backslash") << QStringList{"/a\\b"} << R"("/a\\\\b")";
    QTest::newRow("percent unquoted") << QStringList{"--level=50%"} << "--level=50%%";
    QTest::newRow("empty") << QStringList{""} << "\"\"";
}

void TstDesktopEntry::execAsWritten() {
    QFETCH(QStringList, argv);
    QFETCH(QString, line);
    QCOMPARE(de::escapeValue(de::execLine(argv)), line);
}

// Lines as other programs write them, already unescaped.
void TstDesktopEntry::execAsOthersWriteIt_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("argv");  // empty with ok false: not readable
    QTest::addColumn<bool>("ok");
    QTest::newRow("field code dropped") << "foo --new %U" << QStringList{"foo", "--new"} << true;
    QTest::newRow("field code in a word") << "foo --file=%f" << QStringList{"foo", "--file="} << true;
    QTest::newRow("double percent") << "foo 100%%" << QStringList{"foo", "100%"} << true;
    QTest::newRow("quoted program") << R"("/opt/my app/run" -x)" << QStringList{"/opt/my app/run", "-x"}
                                    << true;
    QTest::newRow("escapes in quotes")
        << R"(sh -c "echo \$HOME \"x\" \\ \n")" << QStringList{"sh", "-c", R"(echo $HOME "x" \ \n)"} << true;
    QTest::newRow("several blanks and tabs") << "a  \t b" << QStringList{"a", "b"} << true;
    QTest::newRow("quotes inside a word") << R"(a"b c"d)" << QStringList{"ab cd"} << true;
    QTest::newRow("unclosed quote") << R"("/opt/a b)" << QStringList{} << false;
    QTest::newRow("percent at the end") << "foo %" << QStringList{} << false;
    QTest::newRow("nothing") << "   " << QStringList{} << true;
}

void TstDesktopEntry::execAsOthersWriteIt() {
    QFETCH(QString, exec);
    QFETCH(QStringList, argv);
    QFETCH(bool, ok);
    const std::optional<QStringList> read = de::parseExec(exec);
    QCOMPARE(read.has_value(), ok);
    if (ok) QCOMPARE(*read, argv);
}

void TstDesktopEntry::valueEscapes_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("all five") << R"(a\sb\nc\td\re\\f)"
                              << "a b\nc\td\re\\f" << true;
    QTest::newRow("plain") << "Pelnoria mail"
                           << "Pelnoria mail" << true;
    QTest::newRow("unknown escape") << R"(a\qb)" << QString() << false;
    QTest::newRow("backslash at the end") << R"(ab\)" << QString() << false;
}

void TstDesktopEntry::valueEscapes() {
    QFETCH(QString, raw);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    const std::optional<QString> read = de::unescapeValue(raw);
    QCOMPARE(read.has_value(), ok);
    if (!ok) return;
    QCOMPARE(*read, text);
    QCOMPARE(de::unescapeValue(de::escapeValue(text)), std::optional<QString>(text));
}

// The one unescaper serves the program's own entries (strict), a browser's entry read by the
// launcher (unknown escapes stay for the Exec rules) and KDE's files (with "\xHH"). A null
// string: the value is refused.
void TstDesktopEntry::escapesAsEachReaderTakesThem_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("keepUnknown");
    QTest::addColumn<QString>("withHex");
    QTest::newRow("known") << R"(a\sb\\c)"
                           << "a b\\c"
                           << "a b\\c"
                           << "a b\\c";
    QTest::newRow("unknown") << R"(run \"x\")" << QString() << R"(run \"x\")" << QString();
    QTest::newRow("hex") << R"(\x41\x62)" << QString() << R"(\x41\x62)"
                         << "Ab";
    QTest::newRow("hex cut short") << R"(a\x4)" << QString() << R"(a\x4)" << QString();
    QTest::newRow("hex not hex") << R"(\xg1)" << QString() << R"(\xg1)" << QString();
    QTest::newRow("backslash at the end") << R"(ab\)" << QString() << R"(ab\)" << QString();
    QTest::newRow("escaped backslash before x") << R"(\\x41)"
                                                << "\\x41"
                                                << "\\x41"
                                                << "\\x41";
}

void TstDesktopEntry::escapesAsEachReaderTakesThem() {
    QFETCH(QString, raw);
    QFETCH(QString, strict);
    QFETCH(QString, keepUnknown);
    QFETCH(QString, withHex);
    const std::tuple<de::Escapes, QString, const char *> readers[] = {
        {de::Escapes::Strict, strict, "strict"},
        {de::Escapes::KeepUnknown, keepUnknown, "keepUnknown"},
        {de::Escapes::WithHex, withHex, "withHex"}};
    for (const auto &[escapes, want, name] : readers) {
        const std::optional<QString> read = de::unescapeValue(raw, escapes);
        QVERIFY2(read.has_value() == !want.isNull(), name);
        if (read) QVERIFY2(*read == want, qPrintable(QString::fromLatin1(name) + ": " + *read));
    }
}

void TstDesktopEntry::programWithPercentGoesThroughTheShell() {
    const QStringList plain = de::startVector("/usr/bin/pelnoria", {"/tray"});
    QCOMPARE(plain, QStringList({"/usr/bin/pelnoria", "/tray"}));
    QCOMPARE(de::programVector(plain), plain);

    const QStringList wrapped = de::startVector("/opt/100% mail/pelnoria", {"/tray"});
    QCOMPARE(wrapped.first(), QString("/bin/sh"));
    QVERIFY(!wrapped.at(2).contains("100%"));  // the path is data, never part of the script
    QCOMPARE(de::programVector(wrapped), QStringList({"/opt/100% mail/pelnoria", "/tray"}));
}

void TstDesktopEntry::mainGroup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("exec");  // raw value of Exec, when read
    QTest::addColumn<QString>("comment");
    QTest::newRow("ours") << "[Desktop Entry]\nType=Application\nExec=/p /tray\nComment=c\n"
                          << true << "/p /tray"
                          << "c";
    QTest::newRow("comments, blanks, CR LF")
        << "# made by hand\r\n\r\n[Desktop Entry]\r\n  # note\r\nExec = /p\r\nComment=  two  words \r\n"
        << true << "/p"
        << "two  words ";
    QTest::newRow("localised key apart") << "[Desktop Entry]\nComment[de]=d\nComment=e\nExec=/p\n"
                                         << true << "/p"
                                         << "e";
    QTest::newRow("first of two wins") << "[Desktop Entry]\nExec=/a\nExec=/b\n"
                                       << true << "/a"
                                       << "";
    QTest::newRow("later group ignored")
        << "[Desktop Entry]\nExec=/a\n[Desktop Action x]\nExec=/b\nComment=x\n"
        << true << "/a"
        << "";
    QTest::newRow("other group first") << "[Something]\nExec=/a\n[Desktop Entry]\nExec=/b\n"
                                       << false << ""
                                       << "";
    QTest::newRow("key before any group") << "Exec=/a\n[Desktop Entry]\n"
                                          << false << ""
                                          << "";
    QTest::newRow("line that is nothing") << "[Desktop Entry]\nthis is no entry\n"
                                          << false << ""
                                          << "";
    QTest::newRow("empty file") << "" << false << ""
                                << "";
}

void TstDesktopEntry::mainGroup() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, exec);
    QFETCH(QString, comment);
    const std::optional<de::Group> group = de::parseMainGroup(text);
    QCOMPARE(group.has_value(), ok);
    if (!ok) return;
    QCOMPARE(group->value("Exec").value_or(QString()), exec);
    QCOMPARE(group->value("Comment").value_or(QString()), comment);
    // What we write reads back the same.
    const std::optional<de::Group> again = de::parseMainGroup(de::fileText(*group));
    QVERIFY(again);
    QCOMPARE(again->entries, group->entries);
}

// An entry may be anything a user or another program left in the folder.
void TstDesktopEntry::randomTextNeverBreaksTheReaders() {
    QRandomGenerator random(20260102);
    const QString alphabet = QStringLiteral("[]=#\"'\\%$` \t\nabcExec DesktopEntry\r\x01\xe4");
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = random.bounded(120);
        for (int i = 0; i < length; ++i) text += alphabet.at(random.bounded(int(alphabet.size())));
        if (round % 2) text.prepend("[Desktop Entry]\nExec=");
        const std::optional<de::Group> group = de::parseMainGroup(text);
        if (group)
            for (const auto &[key, value] : group->entries)
                if (const std::optional<QString> v = de::unescapeValue(value)) de::parseExec(*v);
        de::parseExec(text);
    }
}

QTEST_GUILESS_MAIN(TstDesktopEntry)
#include "tst_desktopentry.moc"
