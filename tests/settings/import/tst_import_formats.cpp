// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of other programs' file formats, row by row: raw text in, what they read out.
#include "ImportTestSupport.h"
#include "settings/import/FetchmailSource.h"
#include "settings/import/KeyFile.h"
#include "settings/import/MozillaPrefs.h"
#include "settings/import/MpopSource.h"

#include <QtTest>

using namespace pelnoria;
using pelnoria::test::summaries;

Q_DECLARE_METATYPE(KeyFile::Dialect)

class TestImportFormats : public QObject {
    Q_OBJECT
private slots:
    void mozillaPrefs_data();
    void mozillaPrefs();
    void keyFile_data();
    void keyFile();
    void fetchmail_data();
    void fetchmail();
    void mpop_data();
    void mpop();
};

void TestImportFormats::mozillaPrefs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("expected");  // an invalid value: the name is not set

    const QVariant unset;
    QTest::newRow("double quotes") << R"(user_pref("a", "b");)" << QVariantMap{{"a", "b"}};
    QTest::newRow("single quotes and escapes")
        << R"(user_pref('a', 'x\'y\\z\n\x41\u00e9\"');)" << QVariantMap{{"a", QString("x'y\\z\nA\u00e9\"")}};
    QTest::newRow("numbers and booleans")
        << "user_pref(\"n\", -12);\npref(\"p\", +7);\nuser_pref(\"t\", true);\nsticky_pref(\"f\", false);"
        << QVariantMap{{"n", qint64(-12)}, {"p", qint64(7)}, {"t", true}, {"f", false}};
    QTest::newRow("comments of each kind")
        << "// line\n# hash\n/* block\nuser_pref(\"hidden\", 1);\n*/ user_pref(\"a\", 1); // after\n"
        << QVariantMap{{"a", qint64(1)}, {"hidden", unset}};
    QTest::newRow("statement over several lines")
        << "user_pref(\n  \"a\",\n  \"b\"\n);" << QVariantMap{{"a", "b"}};
    QTest::newRow("attributes after the value")
        << R"(pref("a", 2, sticky, locked);)" << QVariantMap{{"a", qint64(2)}};
    QTest::newRow("the later statement wins")
        << "user_pref(\"a\", \"first\");\nuser_pref(\"a\", \"second\");" << QVariantMap{{"a", "second"}};
    QTest::newRow("a broken statement costs its line")
        << "user_pref(\"a\", oops);\nuser_pref(\"b\", 3);" << QVariantMap{{"a", unset}, {"b", qint64(3)}};
    QTest::newRow("a string left open costs its line")
        << "user_pref(\"a\", \"open);\nuser_pref(\"b\", \"ok\");" << QVariantMap{{"a", unset}, {"b", "ok"}};
    QTest::newRow("a name left open costs its line")
        << "user_pref(\"a, 1);\nuser_pref(\"b\", 2);" << QVariantMap{{"b", qint64(2)}};
    QTest::newRow("missing semicolon")
        << "user_pref(\"a\", 1)\nuser_pref(\"b\", 2);" << QVariantMap{{"a", unset}, {"b", qint64(2)}};
    QTest::newRow("beyond 32 bits") << "user_pref(\"a\", 99999999999);" << QVariantMap{{"a", unset}};
    QTest::newRow("unknown escape") << R"(user_pref("a", "\q");)" << QVariantMap{{"a", unset}};
    QTest::newRow("a NUL escape") << R"(user_pref("a", "\u0000");)" << QVariantMap{{"a", unset}};
    QTest::newRow("other functions") << "lockPref(\"a\", 1);\nuser_pref(\"b\", 1);"
                                     << QVariantMap{{"a", unset}, {"b", qint64(1)}};
    QTest::newRow("garbage between statements")
        << QString::fromLatin1(
               "user_pref(\"a\", 1);\n\x01\x02\xff\xfe garbage ((\"\n\x7f;;\nuser_pref(\"b\", 2);")
        << QVariantMap{{"a", qint64(1)}, {"b", qint64(2)}};
}

void TestImportFormats::mozillaPrefs() {
    QFETCH(QString, text);
    QFETCH(QVariantMap, expected);
    const MozillaPrefs prefs = MozillaPrefs::parse(text);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant got = prefs.value(it.key());
        QCOMPARE(got.isValid(), it.value().isValid());
        if (!got.isValid()) continue;
        QCOMPARE(got.typeId(), it.value().typeId());
        QCOMPARE(got, it.value());
    }
}

void TestImportFormats::keyFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeyFile::Dialect>("dialect");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");  // a string; invalid: missing; a bool false: file refused

    using D = KeyFile::Dialect;
    const QVariant missing, refused(false);
    QTest::newRow("glib escapes") << "[G]\nk=a\\sb\\nc\\td\\\\e" << D::GLib << "G"
                                  << "k" << QVariant("a b\nc\td\\e");
    QTest::newRow("glib blanks around") << "[G]\n  k  =  v  \r\n"
                                        << D::GLib << "G"
                                        << "k" << QVariant("v");
    QTest::newRow("glib comment") << "# note\n[G]\n# k=x\nk=v" << D::GLib << "G"
                                  << "k" << QVariant("v");
    QTest::newRow("glib unknown escape") << "[G]\nk=a\\qb\nj=x" << D::GLib << "G"
                                         << "k" << missing;
    QTest::newRow("glib other keys stay") << "[G]\nk=a\\qb\nj=x" << D::GLib << "G"
                                          << "j" << QVariant("x");
    QTest::newRow("glib refuses a stray line") << "[G]\nnot a pair\nk=v" << D::GLib << "G"
                                               << "k" << refused;
    QTest::newRow("glib refuses a key before any group") << "k=v\n[G]\nk=v" << D::GLib << "G"
                                                         << "k" << refused;
    QTest::newRow("glib localised key") << "[G]\nk[de]=x" << D::GLib << "G"
                                        << "k" << missing;
    QTest::newRow("glib unlocalised beside it") << "[G]\nk[de]=x\nk=y" << D::GLib << "G"
                                                << "k" << QVariant("y");
    QTest::newRow("glib keys match by case") << "[G]\nKey=v" << D::GLib << "G"
                                             << "key" << missing;
    QTest::newRow("glib group given twice") << "[G]\na=1\n[H]\nb=2\n[G]\nk=v" << D::GLib << "G"
                                            << "k" << QVariant("v");
    QTest::newRow("the last value wins") << "[G]\nk=1\nk=2" << D::GLib << "G"
                                         << "k" << QVariant("2");
    QTest::newRow("kconfig skips a stray line") << "[G]\nnot a pair\nk=v" << D::KConfig << "G"
                                                << "k" << QVariant("v");
    QTest::newRow("kconfig key options") << "[G]\nk[$e]=v" << D::KConfig << "G"
                                         << "k" << QVariant("v");
    QTest::newRow("kconfig hex escape") << "[G]\nk=\\x41b" << D::KConfig << "G"
                                        << "k" << QVariant("Ab");
    QTest::newRow("kconfig short hex escape") << "[G]\nk=\\x4" << D::KConfig << "G"
                                              << "k" << missing;
    QTest::newRow("glib has no hex escape") << "[G]\nk=\\x41" << D::GLib << "G"
                                            << "k" << missing;
    QTest::newRow("plain takes the value as it is")
        << "[Account: 1]\nk= a\\sb \n# c=d" << D::Plain << "Account: 1"
        << "k" << QVariant(" a\\sb ");
    QTest::newRow("plain has no comments") << "[A]\n#k=v" << D::Plain << "A"
                                           << "#k" << QVariant("v");
}

void TestImportFormats::keyFile() {
    QFETCH(QString, text);
    QFETCH(KeyFile::Dialect, dialect);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    const std::optional<KeyFile> file = KeyFile::parse(text, dialect);
    if (expected.typeId() == QMetaType::Bool) {
        QVERIFY(!file);
        return;
    }
    QVERIFY(file);
    const std::optional<QString> value = file->value(group, key);
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) QCOMPARE(*value, expected.toString());
}

void TestImportFormats::fetchmail_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");  // name|login|server|security|port

    QTest::newRow("one entry") << R"(poll pop.example.com protocol pop3 user "joe" password "hunter2")"
                               << QStringList{"joe@pop.example.com|joe|pop.example.com|starttls|110"};
    QTest::newRow("ssl, service and noise words")
        << "poll pop.example.com with proto POP3 service 995\n"
           "  user joe there with password \"x\" is jo here options ssl keep"
        << QStringList{"joe@pop.example.com|joe|pop.example.com|tls|995"};
    QTest::newRow("via and punctuation")
        << "poll alias via mail.example.net, proto apop; user: joe"
        << QStringList{"joe@mail.example.net|joe|mail.example.net|starttls|110"};
    QTest::newRow("the local name first")
        << R"(poll p.example proto pop3 user localjoe here is "remote.joe" there)"
        << QStringList{"remote.joe@p.example|remote.joe|p.example|starttls|110"};
    QTest::newRow("the mapping among the user's options")
        << "poll p.example proto pop3 user lj here with password \"x\" is \"rj\" there, options ssl\n"
           "poll q.example proto pop3 user only here"
        << QStringList{"rj@p.example|rj|p.example|tls|995"};
    QTest::newRow("two users, ssl for one")
        << "poll p.example proto pop3\n user a pass \"x\" is a here\n user b pass \"y\" ssl"
        << QStringList{"a@p.example|a|p.example|starttls|110", "b@p.example|b|p.example|tls|995"};
    QTest::newRow("defaults before the entries")
        << "defaults proto pop3 ssl\npoll p.example user joe\npoll q.example proto pop3 port 1995 user ann"
        << QStringList{"joe@p.example|joe|p.example|tls|995", "ann@q.example|ann|q.example|tls|1995"};
    QTest::newRow("skip is left out, IMAP offered, a probed protocol finds POP3")
        << "skip s.example proto pop3 user a\npoll i.example proto imap user b\n"
           "poll auto.example user c\npoll d.example protocol auto user d ssl\npoll ok.example proto pop3 "
           "user e\npoll old.example proto pop2 user f"
        << QStringList{"b@i.example|b|i.example|starttls|143|imap|",
                       "c@auto.example|c|auto.example|starttls|110", "d@d.example|d|d.example|tls|995",
                       "e@ok.example|e|ok.example|starttls|110"};
    QTest::newRow("a protocol from the defaults rules an entry without one")
        << "defaults proto imap\npoll i.example user b\npoll p.example proto pop3 user c"
        << QStringList{"b@i.example|b|i.example|starttls|143|imap|", "c@p.example|c|p.example|starttls|110"};
    QTest::newRow("IMAP: the first folder polled, ports and services")
        << "poll i.example proto imap user joe folder INBOX.Lists \"Sent Items\" ssl\n"
           "poll j.example proto IMAP service imaps user ann ssl\n"
           "poll k.example proto imap service imap user bob\n"
           "poll l.example proto imap port 10143 user cy sslproto \"\""
        << QStringList{"joe@i.example|joe|i.example|tls|993|imap|INBOX.Lists",
                       "ann@j.example|ann|j.example|tls|993|imap|",
                       "bob@k.example|bob|k.example|starttls|143|imap|",
                       "cy@l.example|cy|l.example|none|10143|imap|"};
    QTest::newRow("IMAP: each user's own folder")
        << "poll i.example proto imap\n user a folder Work\n user b\n user c folder \"A \\\"quoted\\\" one\""
        << QStringList{"a@i.example|a|i.example|starttls|143|imap|Work",
                       "b@i.example|b|i.example|starttls|143|imap|",
                       "c@i.example|c|i.example|starttls|143|imap|A \"quoted\" one"};
    QTest::newRow("global statements")
        << "set daemon 300\nset logfile \"/tmp/log\"\nset no syslog\npoll p.example proto pop3 user joe"
        << QStringList{"joe@p.example|joe|p.example|starttls|110"};
    QTest::newRow("comments and escapes")
        << "# poll x.example proto pop3 user nobody\npoll p.example proto pop3 user \"jo\\x65\" # after"
        << QStringList{"joe@p.example|joe|p.example|starttls|110"};
    QTest::newRow("an empty sslproto turns STLS off") << R"(poll p.example proto pop3 user joe sslproto "")"
                                                      << QStringList{"joe@p.example|joe|p.example|none|110"};
    QTest::newRow("service names")
        << "poll a.example proto pop3 service pop3s user a ssl\npoll b.example proto pop3 service kpop user b"
        << QStringList{"a@a.example|a|a.example|tls|995"};
    QTest::newRow("lists of values")
        << "poll p.example proto pop3 aka a.example b.example localdomains x.example\n"
           "  user joe folder INBOX Other smtphost h1 h2 mda \"/usr/bin/procmail -d %T\" fetchlimit 5"
        << QStringList{"joe@p.example|joe|p.example|starttls|110"};
    QTest::newRow("a string joined over two lines")
        << "poll p.example proto pop3 user \"jo\\\ne\""
        << QStringList{"joe@p.example|joe|p.example|starttls|110"};
    QTest::newRow("a string left open costs its entry")
        << "poll a.example proto pop3 user \"open\npoll b.example proto pop3 user bob"
        << QStringList{"bob@b.example|bob|b.example|starttls|110"};
    QTest::newRow("a user without a name costs its entry")
        << "poll a.example proto pop3 user\npoll b.example proto pop3 user bob"
        << QStringList{"bob@b.example|bob|b.example|starttls|110"};
    QTest::newRow("no user") << "poll p.example proto pop3"
                             << QStringList{"p.example||p.example|starttls|110"};
    QTest::newRow("binary garbage")
        << QString::fromLatin1("\x01\x02\xff poll \x7f\n\x80\x81\npoll p.example proto pop3 user joe")
        << QStringList{"joe@p.example|joe|p.example|starttls|110"};
}

void TestImportFormats::fetchmail() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(summaries(FetchmailSource::readRc(text)), expected);
}

void TestImportFormats::mpop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one account")
        << "# mine\naccount home\nhost pop.example.com\nuser joe\npassword hunter2\ndelivery mbox ~/mbox\n"
        << QStringList{"home|joe|pop.example.com|starttls|110"};
    QTest::newRow("defaults: TLS without STARTTLS")
        << "defaults\ntls on\ntls_starttls off\n\naccount a\nhost a.example\n"
        << QStringList{"a||a.example|tls|995"};
    QTest::newRow("TLS off") << "account a\nhost a.example\ntls off\nport 1110"
                             << QStringList{"a||a.example|none|1110"};
    QTest::newRow("an empty argument is on")
        << "account a\nhost a.example\ntls\ntls_starttls off" << QStringList{"a||a.example|tls|995"};
    QTest::newRow("inheriting")
        << "account base\nhost h.example\nuser joe\ntls_starttls off\naccount second : base\nuser ann\n"
        << QStringList{"base|joe|h.example|tls|995", "second|ann|h.example|tls|995"};
    QTest::newRow("defaults apply to the accounts after them")
        << "account a\nhost a.example\ndefaults\ntls off\naccount b\nhost b.example"
        << QStringList{"a||a.example|starttls|110", "b||b.example|none|110"};
    QTest::newRow("quoted arguments") << "account q\nhost \"h.example\"\nuser \"jo \\\"x\\\"\""
                                      << QStringList{"q|jo \"x\"|h.example|starttls|110"};
    QTest::newRow("a quote left open costs its account")
        << "account a\nhost \"h.example\naccount b\nhost b.example\n"
        << QStringList{"b||b.example|starttls|110"};
    QTest::newRow("settings from a command are not run")
        << "account e\neval echo host x.example\naccount f\nhost f.example"
        << QStringList{"f||f.example|starttls|110"};
    QTest::newRow("the default account as another name")
        << "account home\nhost pop.example.com\nuser joe\naccount default : home\n"
        << QStringList{"home|joe|pop.example.com|starttls|110"};
    QTest::newRow("a default account with settings of its own")
        << "account home\nhost pop.example.com\nuser joe\naccount default : home\nuser ann\n"
        << QStringList{"home|joe|pop.example.com|starttls|110", "default|ann|pop.example.com|starttls|110"};
    QTest::newRow("a default account of its own") << "account default\nhost pop.example.com\nuser joe\n"
                                                  << QStringList{"default|joe|pop.example.com|starttls|110"};
    QTest::newRow("an unknown parent") << "account c : nothing\nhost c.example" << QStringList{};
    QTest::newRow("no host") << "account a\nuser joe" << QStringList{};
    QTest::newRow("not a port") << "account a\nhost a.example\nport 99999\naccount b\nhost b.example\nport x"
                                << QStringList{};
    QTest::newRow("an unknown switch value") << "account a\nhost a.example\ntls maybe" << QStringList{};
    QTest::newRow("binary garbage") << QString::fromLatin1(
                                           "\x01\x02\xff\xfe\n\x80 \x81\naccount g\nhost g.example\n")
                                    << QStringList{"g||g.example|starttls|110"};
}

void TestImportFormats::mpop() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(summaries(MpopSource::readRc(text)), expected);
}

QTEST_GUILESS_MAIN(TestImportFormats)
#include "tst_import_formats.moc"
