// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordKeyring.h"

#include "platform/DeadlineTimer.h"
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace pelnoria {

namespace {

// A Secret Service runs on the session bus, or the bus can start one. The bus daemon answers
// these two at once, whatever the keyring itself is doing.
bool secretServiceOnTheBus() {
    const QString name = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusConnectionInterface *daemon = bus.interface();
    if (daemon->isServiceRegistered(name)) return true;
    const QDBusReply<QStringList> activatable = daemon->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(name);
}

// The answer of a job that has finished.
PasswordKeyring::Answer answerOf(QKeychain::Job *job) {
    PasswordKeyring::Answer answer;
    switch (job->error()) {
        case QKeychain::NoError:
            answer.status = PasswordKeyring::Status::Ok;
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
                answer.secret = read->textData();
            break;
        case QKeychain::EntryNotFound:
            // With no Secret Service on the bus the keyring library answers "not found" as well:
            // that is no keyring, not an empty one.
            if (!secretServiceOnTheBus()) {
                answer.error = QCoreApplication::translate(
                    "PasswordKeyring",
                    "No desktop keyring answers (no Secret Service runs in this session).");
                break;
            }
            answer.status = PasswordKeyring::Status::NotFound;
            answer.error = QCoreApplication::translate(
                "PasswordKeyring",
                "The desktop keyring holds no password for this account, or it is locked.");
            break;
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
            answer.error =
                QCoreApplication::translate("PasswordKeyring", "The desktop keyring refused access: %1")
                    .arg(job->errorString());
            break;
        case QKeychain::NoBackendAvailable:
            answer.error = QCoreApplication::translate("PasswordKeyring", "No desktop keyring answers.");
            break;
        default:
            answer.error = QCoreApplication::translate("PasswordKeyring", "The desktop keyring failed: %1")
                               .arg(job->errorString());
            break;
    }
    return answer;
}

// Starts one job; reply gets its answer when it finishes. The job frees itself.
void startJob(QKeychain::Job *job, QObject *context, PasswordKeyring::Reply reply) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QPointer<QObject> alive(context);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [alive, reply = std::move(reply)](QKeychain::Job *j) {
                         const PasswordKeyring::Answer answer = answerOf(j);
                         // A job can finish inside start() (no keyring at all): the answer waits for the next
                         // turn.
                         QTimer::singleShot(0, alive.data(), [alive, reply, answer] {
                             if (alive) reply(answer);
                         });
                     });
    job->start();
}

// Runs one job to its end or to the time-out. A job that did not answer in time frees itself
// whenever it ends.
PasswordKeyring::Answer runJob(QKeychain::Job *job, SteadyClock &clock, qint64 timeoutMs) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    DeadlineTimer deadline(clock);
    bool timedOut = false;
    QObject::connect(&deadline, &DeadlineTimer::timeout, [&timedOut] { timedOut = true; });
    deadline.start(timeoutMs);
    job->start();
    waitUntil([&] { return finished || timedOut; });

    PasswordKeyring::Answer answer;
    if (!finished) {
        QObject::disconnect(job, &QKeychain::Job::finished, job, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        answer.error =
            QCoreApplication::translate(
                "PasswordKeyring", "The desktop keyring did not answer within %1 seconds (it may be locked).")
                .arg(qMax<qint64>(1, timeoutMs / 1000));
        return answer;
    }
    answer = answerOf(job);
    job->deleteLater();
    return answer;
}

}  // namespace

void PasswordKeyring::startRead(const QString &key, QObject *context, Reply reply) {
    QTimer::singleShot(0, context, [this, key, reply = std::move(reply)] { reply(read(key)); });
}

void PasswordKeyring::startWrite(const QString &key, const QString &secret, QObject *context, Reply reply) {
    QTimer::singleShot(0, context,
                       [this, key, secret, reply = std::move(reply)] { reply(write(key, secret)); });
}

void PasswordKeyring::startRemove(const QString &key, QObject *context, Reply reply) {
    QTimer::singleShot(0, context, [this, key, reply = std::move(reply)] { reply(remove(key)); });
}

SecretServiceKeyring::SecretServiceKeyring(SteadyClock &clock, qint64 timeoutMs)
    : m_clock(clock), m_timeoutMs(timeoutMs) {}

QString SecretServiceKeyring::serviceName() { return QStringLiteral("Pelnoria"); }

PasswordKeyring::Answer SecretServiceKeyring::read(const QString &key) {
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(key);
    return runJob(job, m_clock, m_timeoutMs);
}

PasswordKeyring::Answer SecretServiceKeyring::write(const QString &key, const QString &secret) {
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(key);
    job->setTextData(secret);
    return runJob(job, m_clock, m_timeoutMs);
}

PasswordKeyring::Answer SecretServiceKeyring::remove(const QString &key) {
    auto *job = new QKeychain::DeletePasswordJob(serviceName());
    job->setKey(key);
    return runJob(job, m_clock, m_timeoutMs);
}

void SecretServiceKeyring::startRead(const QString &key, QObject *context, Reply reply) {
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(key);
    startJob(job, context, std::move(reply));
}

void SecretServiceKeyring::startWrite(const QString &key, const QString &secret, QObject *context,
                                      Reply reply) {
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(key);
    job->setTextData(secret);
    startJob(job, context, std::move(reply));
}

void SecretServiceKeyring::startRemove(const QString &key, QObject *context, Reply reply) {
    auto *job = new QKeychain::DeletePasswordJob(serviceName());
    job->setKey(key);
    startJob(job, context, std::move(reply));
}

}  // namespace pelnoria
