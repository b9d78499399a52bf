// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpLinks.h"

#include "BuildConfig.h"

#include <QDir>

namespace pelnoria {

namespace {

QUrl mailTo(const QString &address, const QString &subject) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(QStringLiteral("Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                 QUrl::StrictMode);
    return url;
}

}  // namespace

HelpLinks HelpLinks::ofBuild() {
    return {QString::fromUtf8(build::kWebServer), QString::fromUtf8(build::kMailingListSubscribe),
            QString::fromUtf8(build::kMailingListUnsubscribe)};
}

static QString page(const QString &server, const char *path) {
    QString base = server;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QLatin1String(path) + QStringLiteral("?application");
}

QString HelpLinks::productPage() const { return page(webServer, "/pelnoria.htm"); }
QString HelpLinks::makerHomepage() const { return page(webServer, ""); }
QString HelpLinks::tutorialPage() const { return page(webServer, "/pelnoretutorial.htm"); }

QUrl HelpLinks::subscribeMail() const {
    return mailTo(subscribeAddress, QStringLiteral("To subscribe send this message without modifing it."));
}

QUrl HelpLinks::unsubscribeMail() const {
    return mailTo(unsubscribeAddress,
                  QStringLiteral("To unsubscribe send this message without modifing it."));
}

QString descriptionFilePath(const QString &programDir) {
    return QDir(programDir).filePath(QStringLiteral("description.rtf"));
}

}  // namespace pelnoria
