// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ProgramUpdate.h"

#include "BuildConfig.h"
#include "platform/Services.h"

namespace pelnoria {

QString ProgramUpdate::homeUrl() {
    QString server = QString::fromUtf8(build::kWebServer);
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    return server + QStringLiteral("/pelnoreupd.htm");
}

ProgramUpdate::ProgramUpdate(Services &services, ProgramSettings &settings, ConnectionStep &connection,
                             SteadyClock &clock, std::function<void()> exitProgram)
    : m_webFileInfo({services.messageBoxes, services.fileDialogs, services.urlOpener, services.processRunner,
                     m_windows, clock}),
      m_command(m_webFileInfo, settings, services.registry, services.clock, connection,
                services.messageBoxes) {
    TWebFileInfo &info = m_webFileInfo;
    info.setCurrentVersion(QString::fromLatin1(build::kProgramVersion));
    info.setDateFormat(TWfiDateFormat::wfidNone);
    info.setHomeURL(homeUrl());
    info.InfoTags().ProductNameTag = QStringLiteral("Pelnoria");
    info.setOptions(wfioAlwaysOverwrite | wfioDisplayUI | wfioDisplayReadMe | wfioRunUpdate |
                    wfioExitDuringUpdate);
    // The classic dialog font; the desktop substitutes its nearest sans-serif face.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    info.setUIFont(font);
    info.setUpdatePublicKey(QString::fromLatin1(build::kUpdatePublicKey));
    info.setExitCommand(std::move(exitProgram));
}

}  // namespace pelnoria
