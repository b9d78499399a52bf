// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pelnoria::bench {

// mpop, a fast POP3 retriever, fetching one mailbox through the same link, as a yardstick. Its
// way to read headers only is a filter: it fetches each header with TOP, pipes it to the filter,
// and a filter that exits 2 has it skip the message. The filter is a tiny program
// (mpop_skip_filter); its start still costs a process per message, which is what mpop costs a
// user who wants headers only.
class MpopRun {
public:
    enum class Mode { HeadersOnly, WholeMessages };

    // The mpop on PATH; empty when it is not installed.
    static QString program();

    MpopRun(const QString &host, quint16 port, const QString &user, const QString &password,
            const QString &certificateFile);

    struct Result {
        bool ok = false;
        double seconds = 0;
        QString error;
    };
    // One session over every message (none is kept as seen, none deleted).
    Result run(Mode mode, int expectedMessages, int timeoutSeconds);

private:
    bool writeConfig(Mode mode);

    QTemporaryDir m_dir;
    QString m_host, m_user, m_password, m_certificate;
    quint16 m_port;
};

}  // namespace pelnoria::bench
