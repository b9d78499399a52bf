// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace pelnoria {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the event loop, so the
// program ends the same orderly way as from its menu (a signal handler itself may do almost
// nothing: it writes one byte to a pipe that the event loop watches).
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    // Gives the signals back to the system: the next one ends the process at once.
    void restoreDefaults();

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace pelnoria
