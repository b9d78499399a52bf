// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/FetchmailSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"

#include <QFileInfo>
#include <QSet>

namespace pelnoria {

namespace {

struct Token {
    enum Kind { Word, String, Broken } kind;
    QString text;
};

// The run control file's tokens: words, quoted strings (C-like escapes, a backslash at a line's
// end joins the lines), "#" comments; ",", ";", ":" and "=" only separate. A string left open
// becomes a Broken token, and reading starts again on the line after its opening quote, so
// that the entries after it still count.
class Lexer {
public:
    explicit Lexer(QStringView text) : m_text(text) {}

    QList<Token> tokens() {
        QList<Token> out;
        while (next(out)) {
        }
        return out;
    }

private:
    static bool separates(QChar c) {
        return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':') ||
               c == QLatin1Char('=');
    }

    bool next(QList<Token> &out) {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (separates(c)) {
                ++m_pos;
            } else if (c == QLatin1Char('#')) {
                while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('\n')) ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos >= m_text.size()) return false;
        if (m_text[m_pos] == QLatin1Char('"')) {
            const qsizetype open = m_pos;
            if (std::optional<QString> s = quoted()) {
                out.append(Token{Token::String, *s});
            } else {
                out.append(Token{Token::Broken, QString()});
                const qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), open);
                m_pos = lineEnd < 0 ? m_text.size() : lineEnd + 1;
            }
            return true;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !separates(m_text[m_pos]) && m_text[m_pos] != QLatin1Char('"') &&
               m_text[m_pos] != QLatin1Char('#'))
            ++m_pos;
        out.append(Token{Token::Word, m_text.mid(start, m_pos - start).toString()});
        return true;
    }

    // At an opening quote: the string's text, or nothing when it is never closed.
    std::optional<QString> quoted() {
        ++m_pos;
        QString out;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == QLatin1Char('"')) return out;
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) return std::nullopt;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
                case '\n':
                    break;  // the lines are joined
                case 'n':
                    out += QLatin1Char('\n');
                    break;
                case 't':
                    out += QLatin1Char('\t');
                    break;
                case 'b':
                    out += QLatin1Char('\b');
                    break;
                case 'r':
                    out += QLatin1Char('\r');
                    break;
                case 'x':
                    out += QChar(char16_t(digits(16, 2)));
                    break;
                case '0':
                    out += QChar(char16_t(digits(8, 3)));
                    break;
                default:
                    if (e.isDigit()) {
                        --m_pos;
                        out += QChar(char16_t(digits(10, 3)));
                    } else {
                        out += e;  // \" and \\ and any other character stand for themselves
                    }
            }
        }
        return std::nullopt;
    }

    // Up to `most` digits of the base; the character they give.
    int digits(int base, int most) {
        int value = 0;
        for (int n = 0; n < most && m_pos < m_text.size(); ++n, ++m_pos) {
            const int d = digitValue(m_text[m_pos], base);
            if (d < 0) break;
            value = value * base + d;
        }
        return value & 0xff;
    }

    static int digitValue(QChar c, int base) {
        int d = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            d = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            d = c.unicode() - 'A' + 10;
        return d < base ? d : -1;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

bool isWord(const Token &t, std::initializer_list<const char *> words) {
    if (t.kind != Token::Word) return false;
    for (const char *w : words)
        if (t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool startsEntry(const Token &t) { return isWord(t, {"poll", "skip", "server", "defaults", "set"}); }

// Keywords followed by one value, and those followed by a list of values (up to the next
// keyword); their values are never taken for keywords.
bool takesValue(const Token &t) {
    return isWord(t, {"via",
                      "proto",
                      "protocol",
                      "port",
                      "service",
                      "auth",
                      "authenticate",
                      "timeout",
                      "qvirtual",
                      "interface",
                      "monitor",
                      "plugin",
                      "plugout",
                      "interval",
                      "principal",
                      "esmtpname",
                      "esmtppassword",
                      "bad-header",
                      "pass",
                      "password",
                      "sslcert",
                      "sslcertfile",
                      "sslcertpath",
                      "sslfingerprint",
                      "sslkey",
                      "sslproto",
                      "smtpaddress",
                      "smtpname",
                      "mda",
                      "bsmtp",
                      "preconnect",
                      "postconnect",
                      "limit",
                      "warnings",
                      "batchlimit",
                      "fetchlimit",
                      "fetchsizelimit",
                      "fastuidl",
                      "expunge",
                      "properties"});
}
bool takesList(const Token &t) {
    return isWord(
        t, {"local", "localdomains", "aka", "folder", "smtphost", "fetchdomains", "antispam", "envelope"});
}
bool isKeyword(const Token &t) {
    return startsEntry(t) || takesValue(t) || takesList(t) ||
           isWord(t, {"user",       "username",  "is",         "to",
                      "here",       "there",     "ssl",        "no",
                      "and",        "with",      "has",        "wants",
                      "options",    "dns",       "checkalias", "uidl",
                      "tracepolls", "sslcertck", "keep",       "flush",
                      "limitflush", "fetchall",  "rewrite",    "stripcr",
                      "forcecr",    "pass8bits", "dropstatus", "dropdelivered",
                      "mimedecode", "idle",      "lmtp",       "showdots"});
}

struct Settings {
    std::optional<QString> protocol, port, sslproto;
    bool ssl = false;
};

// "user A [here|there]" and, right after it or among the user's options, "is|to B... [here|there]".
struct User {
    QString name, mark;  // A and what follows it
    QStringList mapped;  // B...
    QString mappedMark;
    bool ssl = false;
    std::optional<QString> sslproto;
    QStringList folders;  // IMAP: the folders to poll

    // The remote name: the one said to be "there", else the one not said to be "here".
    std::optional<QString> login() const {
        if (mark == QLatin1String("here") || mappedMark == QLatin1String("there")) {
            if (mapped.isEmpty()) return std::nullopt;
            return mapped.first();
        }
        return name;
    }
};

struct Entry {
    enum Verb { Poll, Skip, Defaults } verb = Poll;
    QString name;
    std::optional<QString> via;
    Settings settings;
    QList<User> users;
    bool broken = false;
};

class Parser {
public:
    explicit Parser(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    ImportEntries entries() {
        ImportEntries out;
        Settings defaults;
        while (m_pos < m_tokens.size()) {
            const Token &t = m_tokens[m_pos];
            if (!startsEntry(t)) {
                ++m_pos;  // a global statement's words, or what follows a broken string
                continue;
            }
            if (isWord(t, {"set"})) {
                ++m_pos;
                skipToEntry();
                continue;
            }
            const Entry e = entry();
            if (e.broken) continue;
            if (e.verb == Entry::Defaults) {
                defaults = merged(defaults, e.settings);
            } else if (e.verb == Entry::Poll) {
                append(out, e, merged(defaults, e.settings));
            }
            if (out.size() >= importLimits::kMaxEntriesPerSource) break;
        }
        return out.mid(0, importLimits::kMaxEntriesPerSource);
    }

private:
    static Settings merged(Settings base, const Settings &over) {
        if (over.protocol) base.protocol = over.protocol;
        if (over.port) base.port = over.port;
        if (over.sslproto) base.sslproto = over.sslproto;
        base.ssl = base.ssl || over.ssl;
        return base;
    }

    // POP3 and APOP, and an entry that names no protocol (or "auto"): fetchmail then probes
    // the server, and a POP3 server is one it finds.
    static bool offersPop3(const std::optional<QString> &protocol) {
        if (!protocol) return true;
        for (const char *name : {"pop3", "apop", "auto"})
            if (protocol->compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    static bool offersImap(const std::optional<QString> &protocol) {
        return protocol && protocol->compare(QLatin1String("imap"), Qt::CaseInsensitive) == 0;
    }

    // A port number, or the service names of the two protocols; empty for any other name.
    static QString portOf(const QString &port) {
        static const std::pair<const char *, const char *> services[] = {
            {"pop3", "110"}, {"pop3s", "995"}, {"imap", "143"}, {"imaps", "993"}};
        for (const auto &[name, number] : services)
            if (port.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(number);
        bool ok = false;
        const qint64 n = port.toLongLong(&ok);
        return ok ? portText(n) : QString();
    }

    static void append(ImportEntries &out, const Entry &e, const Settings &s) {
        const bool imap = offersImap(s.protocol);
        if (!imap && !offersPop3(s.protocol)) return;
        QList<User> users = e.users;
        if (users.isEmpty()) users.append(User{});
        for (const User &u : users) {
            const std::optional<QString> login = u.login();
            if (!login) continue;  // only a local name
            const bool ssl = s.ssl || u.ssl;
            const std::optional<QString> sslproto = u.sslproto ? u.sslproto : s.sslproto;
            ImportEntry entry;
            entry.program = QStringLiteral("fetchmail");
            if (imap) {
                entry.type = QStringLiteral("imap");
                // The account lists one folder: the first one the user polls.
                entry.folder = u.folders.value(0);
            }
            entry.server = e.via.value_or(e.name);
            entry.login = *login;
            // Without "ssl" fetchmail upgrades with STLS; an empty sslproto turns that off.
            entry.security = ssl                                 ? QStringLiteral("tls")
                             : (sslproto && sslproto->isEmpty()) ? QStringLiteral("none")
                                                                 : QStringLiteral("starttls");
            if (s.port) {
                entry.port = portOf(*s.port);
                if (entry.port.isEmpty()) continue;  // a service name we cannot look up
            } else {
                entry.port = usualPortText(entry);
            }
            entry.description =
                entry.login.isEmpty() ? entry.server : entry.login + QLatin1Char('@') + entry.server;
            entry.name = entry.description;
            if (acceptableEntry(entry)) out.append(entry);
        }
    }

    const Token *peek() const { return m_pos < m_tokens.size() ? &m_tokens[m_pos] : nullptr; }
    bool atEntryEnd() const { return !peek() || startsEntry(*peek()); }

    void skipToEntry() {
        while (!atEntryEnd()) ++m_pos;
    }

    // The value after a keyword; nothing (and the entry is broken) when the entry ends first.
    std::optional<QString> value(Entry &e) {
        if (atEntryEnd()) {
            e.broken = true;
            return std::nullopt;
        }
        const Token &t = m_tokens[m_pos++];
        if (t.kind == Token::Broken) e.broken = true;
        return t.text;
    }

    Entry entry() {
        Entry e;
        const Token &verb = m_tokens[m_pos++];
        e.verb = isWord(verb, {"skip"})       ? Entry::Skip
                 : isWord(verb, {"defaults"}) ? Entry::Defaults
                                              : Entry::Poll;
        if (e.verb != Entry::Defaults) {
            const std::optional<QString> name = value(e);
            e.name = name.value_or(QString());
        }
        User *user = nullptr;
        while (!atEntryEnd()) {
            const Token &t = m_tokens[m_pos++];
            if (t.kind == Token::Broken) {
                e.broken = true;
            } else if (t.kind == Token::String) {
                // A value where none is expected.
            } else if (isWord(t, {"via"})) {
                e.via = value(e);
            } else if (isWord(t, {"proto", "protocol"})) {
                e.settings.protocol = value(e);
            } else if (isWord(t, {"port", "service"})) {
                e.settings.port = value(e);
            } else if (isWord(t, {"user", "username"})) {
                e.users.append(userDescription(e));
                user = &e.users.last();
            } else if (isWord(t, {"is", "to"}) && user) {
                mapping(e, *user);
            } else if (isWord(t, {"ssl"})) {
                (user ? user->ssl : e.settings.ssl) = true;
            } else if (isWord(t, {"sslproto"})) {
                (user ? user->sslproto : e.settings.sslproto) = value(e);
            } else if (isWord(t, {"no"})) {
                if (!atEntryEnd()) ++m_pos;  // "no keep" and the like: a flag turned off
            } else if (isWord(t, {"folder"}) && user) {
                while (!atEntryEnd() && !isKeyword(m_tokens[m_pos]))
                    user->folders.append(value(e).value_or(QString()));
            } else if (takesList(t)) {
                while (!atEntryEnd() && !isKeyword(m_tokens[m_pos])) value(e);
            } else if (takesValue(t)) {
                value(e);
            }
        }
        return e;
    }

    QString mark() {
        if (atEntryEnd() || !isWord(m_tokens[m_pos], {"here", "there"})) return QString();
        return m_tokens[m_pos++].text.toLower();
    }

    User userDescription(Entry &e) {
        User u;
        if (atEntryEnd() || isKeyword(m_tokens[m_pos]))
            e.broken = true;
        else
            u.name = value(e).value_or(QString());
        u.mark = mark();
        return u;
    }

    void mapping(Entry &e, User &u) {
        while (!atEntryEnd() && !isKeyword(m_tokens[m_pos])) u.mapped.append(value(e).value_or(QString()));
        u.mappedMark = mark();
    }

    QList<Token> m_tokens;
    qsizetype m_pos = 0;
};

}  // namespace

ImportEntries FetchmailSource::readRc(QStringView text) { return Parser(Lexer(text).tokens()).entries(); }

ImportEntries FetchmailSource::read(const Environment &environment) {
    QString file;
    const QString fetchmailHome = environment.value(QStringLiteral("FETCHMAILHOME"));
    if (!fetchmailHome.isEmpty() && QFileInfo(fetchmailHome).isDir()) {
        file = fetchmailHome + QStringLiteral("/fetchmailrc");
    } else if (!environment.home().isEmpty()) {
        file = environment.home() + QStringLiteral("/.fetchmailrc");
    }
    const std::optional<QString> rc = readImportText(file);
    return rc ? readRc(*rc) : ImportEntries();
}

}  // namespace pelnoria
