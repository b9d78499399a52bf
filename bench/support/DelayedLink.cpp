// SPDX-License-Identifier: GPL-3.0-or-later
#include "DelayedLink.h"

namespace pelnoria::bench {

DelayedLink::DelayedLink(quint16 targetPort, int delayMs) : m_delayMs(delayMs) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(PELNORIA_DELAYED_LINK_PROGRAM),
                    {QString::number(targetPort), QString::number(delayMs)});
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2")
                      .arg(QStringLiteral(PELNORIA_DELAYED_LINK_PROGRAM), m_process.errorString());
        return;
    }
    QByteArray line;
    while (!line.endsWith('\n') && m_process.waitForReadyRead(10000)) line += m_process.readAll();
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() == 2 && words.at(0) == "listening") m_port = quint16(words.at(1).toUInt());
    if (!m_port) m_error = QStringLiteral("the delayed link did not start: %1").arg(QString::fromUtf8(line));
}

DelayedLink::~DelayedLink() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.closeWriteChannel();  // the link ends when its input closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

}  // namespace pelnoria::bench
