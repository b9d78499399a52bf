// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace pelnoria::fuzz {

namespace {

// Qt keeps references to argc and argv for the whole run, and removes the options it knows:
// it gets arguments of its own, never libFuzzer's.
int g_argc = 1;
char g_name[] = "pelnoria-fuzz";
char *g_argv[] = {g_name, nullptr};

QByteArray escaped(const QString &text) {
    QByteArray shown;
    for (const char c : text.toUtf8().left(4000)) {
        const uchar u = uchar(c);
        if (u == '\\')
            shown += "\\\\";
        else if (u < 0x20 || u == 0x7f)
            shown += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            shown += c;
    }
    return shown;
}

}  // namespace

void startCoreApplication() {
    if (QCoreApplication::instance()) return;
    new QCoreApplication(g_argc, g_argv);  // lives as long as the process
}

void startGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(g_argc, g_argv);
}

void processEvents() {
    // A queued call may post another; a few rounds take what one turn of a loop would.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool tracing() {
    static const bool on = qEnvironmentVariableIsSet("PELNORIA_FUZZ_TRACE");
    return on;
}

void trace(const char *what, const QString &text) {
    if (tracing()) std::fprintf(stderr, "%s: %s\n", what, escaped(text).constData());
}

void fail(const char *what, const QString &detail) {
    const QByteArray shown = escaped(detail);
    std::fprintf(stderr, "\n==pelnoria-fuzz== property broken: %s\n", what);
    if (!shown.isEmpty()) std::fprintf(stderr, "==pelnoria-fuzz== seen: %s\n", shown.constData());
    std::fflush(stderr);
    std::abort();
}

void checkDisplaySafe(const QString &text, qsizetype limit, const char *what) {
    if (text.size() > limit + 1) fail(what, QStringLiteral("%1 units: ").arg(text.size()) + text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const bool bad = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 ||
                         QChar::isSurrogate(c) || QChar::isNonCharacter(c) ||
                         QChar::category(c) == QChar::Other_Format;
        if (bad)
            fail(what, QStringLiteral("U+%1 at %2 in: ").arg(uint(c), 4, 16, QLatin1Char('0')).arg(i) + text);
    }
}

}  // namespace pelnoria::fuzz
