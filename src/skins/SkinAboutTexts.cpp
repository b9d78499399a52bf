// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinAboutTexts.h"

#include "platform/IniFile.h"
#include "skins/SkinInfo.h"
#include "skins/SkinPicture.h"
#include "skins/SkinText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pelnoria {

QString skinWebAddress(const QString &homepage) {
    const QString head = homepage.left(8).toLower();
    // A page that names https has its scheme; putting "http://" before it would make an address
    // that leads nowhere.
    if (head.startsWith(QLatin1String("http://")) || head.startsWith(QLatin1String("https://")))
        return homepage;
    return QStringLiteral("http://") + homepage;
}

SkinAboutTexts readSkinAboutTexts(const QString &skinFile) {
    IniFile ini;
    if (!skinFile.isEmpty()) ini.load(skinFile);  // unreadable: every default, nothing reported
    const SkinAuthorInfo a = readSkinAuthor(ini);
    SkinAboutTexts t;
    t.productName = skinDisplayText(a.SkinName, kSkinAboutTextChars);
    t.author = skinDisplayText(a.Name, kSkinAboutTextChars);
    t.web = skinDisplayText(skinWebAddress(a.Homepage), kSkinAboutTextChars);
    t.email = skinDisplayText(a.Email, kSkinAboutTextChars);
    t.comments = QCoreApplication::translate("SkinAboutTexts", "Comments from the author: ") +
                 skinDisplayText(a.Comments, kSkinAboutCommentChars);
    // A name in the skin's folder or below, found as the surface's pictures are: "\" separates
    // too, and the case of a name may differ. A name that leads outside or to nothing leaves the
    // folder itself, which shows no picture.
    const QString folder = QFileInfo(skinFile).absolutePath();
    QString resolved, why;
    t.pictureFile =
        resolveSkinPicture(folder, a.Picture, &resolved, &why) ? resolved : folder + QLatin1Char('/');
    return t;
}

QUrl skinWebUrl(const QString &web) {
    const QUrl url(web, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return QUrl();
    return url;
}

QUrl skinMailUrl(const QString &email) {
    if (email.trimmed().isEmpty()) return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The whole text is the address: a "?" in it stays part of the address and cannot add a
    // subject, a body or more recipients to the mail.
    url.setPath(email.trimmed(), QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

}  // namespace pelnoria
