// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless/HeadlessMain.h"

#include "app/CommandLine.h"
#include "app/headless/HeadlessCheck.h"
#include "app/headless/HeadlessOutput.h"
#include "app/headless/ReadOnlyProfile.h"
#include "controls/imap/ProtocolMail.h"
#include "controls/mail/TrustStore.h"
#include "platform/ProgramPaths.h"
#include "settings/AccountTable.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace pelnoria {

namespace {

void write(std::FILE *stream, const QByteArray &text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

}  // namespace

int runHeadlessCheck(int argc, char *argv[], const CommandLine &commandLine) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelnoria"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    // Read while the profile is read and the connection starts.
    readSystemAuthoritiesAhead();

    // Only the profile's own files are read; the program folder plays no part in a check.
    const ProgramPaths paths(QString(), commandLine.profileDir);
    AccountTable accounts;
    QString error;
    QHash<int, QString> keyringProblems;
    if (!loadAccountsReadOnly(paths.registryFile(), accounts, &error, &keyringProblems)) {
        write(stderr, "pelnoria: " + terminalText(error, 600).toUtf8() + '\n');
        return 1;
    }

    imap::ProtocolMail mail(nullptr, paths.trustedCertificatesFile());
    mail.pop3().QuitAfterLastHeader = true;  // a check without a window lists and quits, nothing else
    HeadlessCheck check(mail, accounts);
    check.setKeyringProblems(keyringProblems);
    check.setKeepReportedValuesOnly(true);
    const HeadlessReport report = check.run();

    if (!report.hadActiveAccount)
        write(stderr, "pelnoria: no active POP3 or IMAP account in the profile " +
                          terminalText(QDir::toNativeSeparators(paths.profileDir()), 600).toUtf8() + '\n');
    if (commandLine.json)
        write(stdout, reportAsJson(report));
    else
        writeReportAsText(report, [](const QByteArray &piece) { write(stdout, piece); });
    write(stderr, problemsText(report));
    return exitCodeOf(report);
}

}  // namespace pelnoria
