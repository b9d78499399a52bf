// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace pelnoria {

// The addresses behind the Help menu, the tray menu and the wizard: pages on the maker's web
// server (the program opens them with "?application", so the server can tell a visit from the
// program), the program's description and the mailing list's two addresses.
struct HelpLinks {
    QString webServer;  // scheme and host, e.g. "https://www.quorvane.example"
    QString subscribeAddress;
    QString unsubscribeAddress;

    // The server and addresses the program was built with.
    static HelpLinks ofBuild();

    QString productPage() const;    // "&Pelnoria Homepage"
    QString makerHomepage() const;  // "&Quorvane Homepage": the server itself
    QString tutorialPage() const;   // "&Read the tutorial ..."
    QUrl subscribeMail() const;     // a mail that subscribes, its subject telling what it does
    QUrl unsubscribeMail() const;
};

// "description.rtf" in the program folder.
QString descriptionFilePath(const QString &programDir);

}  // namespace pelnoria
