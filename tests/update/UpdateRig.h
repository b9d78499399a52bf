// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SteadyClock.h"
#include "support/LocalHttpServer.h"
#include "support/TestServices.h"
#include "update/DesktopUpdateWindows.h"
#include "update/TWebFileInfo.h"
#include "update/UpdateTestKeys.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pelnoria::test {

// An update component set up as the program sets it, with its real windows, the desktop recorded,
// a steady clock in the test's hands and a local HTTP server holding the update page.
struct UpdateRig {
    enum class Signature { Good, OtherKey, Malformed, Missing };

    UpdateRig() {
        server.listen();
        info.setCurrentVersion(QStringLiteral("2000.401"));
        info.setDateFormat(TWfiDateFormat::wfidNone);
        info.setHomeURL(server.url(QStringLiteral("/pelnoreupd.htm")));
        info.InfoTags().ProductNameTag = QStringLiteral("Pelnoria");
        info.setOptions(wfioAlwaysOverwrite | wfioDisplayReadMe | wfioRunUpdate | wfioExitDuringUpdate);
        info.setUpdatePublicKey(UpdateTestKeys::publicKeyHex());
        info.setExitCommand([this] { ++exits; });
    }
    ~UpdateRig() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("Web"))) w->close();
    }

    // An update page with the given META lines (name, value), one per line.
    static QByteArray page(const QList<std::pair<QString, QString>> &facts) {
        QByteArray html = "<html><head>\r\n<title>Pelnoria update</title>\r\n";
        for (const auto &[name, value] : facts)
            html += QStringLiteral("<META HTTP-EQUIV=\"%1\" CONTENT=\"%2\">\r\n").arg(name, value).toUtf8();
        return html + "</head><body>Pelnoria</body></html>\r\n";
    }
    // The usual page: version 2000.402 at /files/<name>.
    void publishPage(const QString &version = QStringLiteral("2000.402"),
                     const QString &fileName = QStringLiteral("pelnoria-2000.402.run"),
                     QList<std::pair<QString, QString>> more = {}) {
        more.prepend({QStringLiteral("DownloadURL"), server.url(QStringLiteral("/files/") + fileName)});
        more.prepend({QStringLiteral("ProductVersion"), version});
        more.prepend({QStringLiteral("ProductName"), QStringLiteral("Pelnoria")});
        server.serve(QStringLiteral("/pelnoreupd.htm"), page(more));
    }
    void publishFile(const QString &path, const QByteArray &data, Signature signature = Signature::Good) {
        server.serve(path, data, "application/octet-stream");
        switch (signature) {
            case Signature::Good:
                server.serve(path + QStringLiteral(".sig"), UpdateTestKeys::sign(data).toBase64() + "\n",
                             "text/plain");
                break;
            case Signature::OtherKey:
                server.serve(path + QStringLiteral(".sig"), UpdateTestKeys::signWithOtherKey(data).toBase64(),
                             "text/plain");
                break;
            case Signature::Malformed:
                server.serve(path + QStringLiteral(".sig"), "not a signature", "text/plain");
                break;
            case Signature::Missing:
                server.remove(path + QStringLiteral(".sig"));
                break;
        }
    }
    static QByteArray programBytes() {
        return QByteArray(
                   "\x7f"
                   "ELF\x02\x01\x01",
                   7) +
               QByteArray(3000, 'p');
    }

    // Runs action once, on the first visible window of the update component with that name.
    void whenShown(const QString &name, std::function<void(QWidget *)> action) {
        auto *timer = new QTimer(&owner);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, &owner, [timer, name, action] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != name || !w->isVisible()) continue;
                timer->stop();
                timer->deleteLater();
                action(w);
                return;
            }
        });
        timer->start();
    }

    // "caption: text" of every box shown, CR breaks as "|".
    QStringList boxes() const {
        QStringList out;
        for (const auto &b : env.messageBoxes.shown)
            out << b.caption + QStringLiteral(": ") +
                       QString(b.text).replace(QLatin1Char('\r'), QLatin1Char('|'));
        return out;
    }
    void answer(std::initializer_list<MessageBoxes::Answer> answers) {
        for (MessageBoxes::Answer a : answers) env.messageBoxes.answerNext(a);
    }
    QString target(const QString &name) const { return dir.filePath(name); }

    QObject owner;
    TestEnvironment env;
    LocalHttpServer server;
    ManualSteadyClock steady;
    DesktopUpdateWindows windows;
    TWebFileInfo info{{env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, windows, steady}};
    QTemporaryDir dir;
    int exits = 0;
};

}  // namespace pelnoria::test
