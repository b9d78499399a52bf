// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/KeyringSecrets.h"

#include "settings/AccountStore.h"
#include "settings/AccountTable.h"

#include <QCoreApplication>
#include <QSet>

namespace pelnoria {

KeyringSecrets::KeyringSecrets(AccountTable &table, QObject *parent) : QObject(parent), m_table(table) {}

void KeyringSecrets::start() {
    m_started = true;
    next();
}

void KeyringSecrets::read(const QStringList &keys) {
    for (const QString &key : keys) {
        if (stateOf(key) == State::Pending) continue;
        m_states.insert(key, State::Pending);
        m_errors.remove(key);
        enqueue({Request::Read, key, {}, {}});
    }
}

void KeyringSecrets::retry() {
    QStringList again;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it)
        if (it.value() == State::Unavailable) again << it.key();
    read(again);
}

void KeyringSecrets::storeChanges() {
    QSet<QString> used;
    for (int i = 0; i < m_table.count(); ++i) {
        if (!m_table.usesKeyring(i)) continue;
        const Account a = m_table.row(i);
        const QString key = AccountStore::keyringKey(a, m_table.portOf(i));
        used.insert(key);
        // An empty password is never written: it is the entry's password this run did not get.
        if (a.Password.isEmpty() || holds(key, a.Password)) continue;
        if (m_writing.contains(key) && m_writing.value(key) == a.Password) continue;
        m_writing.insert(key, a.Password);
        enqueue({Request::Write, key, a.Password, a.Description});
    }
    for (const QString &key : m_held.keys())
        if (!used.contains(key)) enqueue({Request::Remove, key, {}, {}});
}

void KeyringSecrets::enqueue(const Request &request) {
    m_queue.append(request);
    if (!m_busy) next();
}

void KeyringSecrets::next() {
    if (!m_started) return;
    if (m_busy || m_queue.isEmpty()) {
        if (!m_busy && !m_failedWrites.isEmpty()) {
            const QStringList failed = std::exchange(m_failedWrites, {});
            emit storeFailed(failed, std::exchange(m_failedWhy, {}));
        }
        return;
    }
    const Request request = m_queue.takeFirst();
    if (!m_keyring) {
        failed(request, QCoreApplication::translate("KeyringSecrets", "No desktop keyring answers."));
        next();
        return;
    }
    m_busy = true;
    const auto reply = [this, request](const PasswordKeyring::Answer &answer) { finished(request, answer); };
    switch (request.kind) {
        case Request::Read:
            m_keyring->startRead(request.key, this, reply);
            break;
        case Request::Write:
            m_keyring->startWrite(request.key, request.secret, this, reply);
            break;
        case Request::Remove:
            m_keyring->startRemove(request.key, this, reply);
            break;
    }
}

void KeyringSecrets::finished(const Request &request, const PasswordKeyring::Answer &answer) {
    m_busy = false;
    if (answer.status == PasswordKeyring::Status::Unavailable) {
        // Those queued behind it would only wait for the same answer: they get it now.
        failed(request, answer.error);
        const QList<Request> behind = std::exchange(m_queue, {});
        for (const Request &r : behind) failed(r, answer.error);
        next();
        return;
    }
    switch (request.kind) {
        case Request::Read:
            if (answer.status == PasswordKeyring::Status::Ok) {
                m_held.insert(request.key, answer.secret);
                answerRead(request.key, State::Ok, {}, answer.secret);
            } else {
                answerRead(request.key, State::NotFound, answer.error);
            }
            break;
        case Request::Write:
            if (m_writing.value(request.key) == request.secret) m_writing.remove(request.key);
            m_held.insert(request.key, request.secret);
            break;
        case Request::Remove:
            m_held.remove(request.key);
            break;
    }
    next();
}

void KeyringSecrets::failed(const Request &request, const QString &error) {
    switch (request.kind) {
        case Request::Read:
            answerRead(request.key, State::Unavailable, error);
            break;
        case Request::Write:
            if (m_writing.value(request.key) == request.secret) m_writing.remove(request.key);
            if (!m_failedWrites.contains(request.description)) m_failedWrites << request.description;
            m_failedWhy = error;
            break;
        case Request::Remove:
            break;  // the entry stays, and the next change asks again
    }
}

void KeyringSecrets::answerRead(const QString &key, State state, const QString &error,
                                const QString &secret) {
    m_states.insert(key, state);
    if (error.isEmpty())
        m_errors.remove(key);
    else
        m_errors.insert(key, error);
    if (state == State::Ok) {
        for (int i = 0; i < m_table.count(); ++i) {
            if (!m_table.usesKeyring(i)) continue;
            Account a = m_table.row(i);
            if (!a.Password.isEmpty() || AccountStore::keyringKey(a, m_table.portOf(i)) != key) continue;
            a.Password = secret;
            m_table.replace(i, a);
        }
    }
    emit answered(key);
}

}  // namespace pelnoria
