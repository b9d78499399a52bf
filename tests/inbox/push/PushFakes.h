// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/push/PushPolicy.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace pelnoria::test {

// A watching connection a test steers: it records what the policy asks of it, and the test makes
// it report.
class FakePushWatcher final : public PushWatcher {
    Q_OBJECT
public:
    struct Log {
        QList<PushAccount> connects;
        int drops = 0;
        int logouts = 0;
    };
    explicit FakePushWatcher(Log &log) : m_log(log) {}
    void connectTo(const PushAccount &account) override { m_log.connects << account; }
    void drop() override { ++m_log.drops; }
    void logout() override {
        ++m_log.logouts;
        emit ended();
        deleteLater();
    }

    void watch(const FolderSnapshot &snapshot) { emit watching(snapshot); }
    void change() { emit changed(); }
    void lose(const QString &why = QStringLiteral("Connection lost"), Loss loss = Loss::Dropped) {
        emit lost(loss, why);
    }

private:
    Log &m_log;
};

// The program around the policy: checks counted, problems shown as the check cycle shows them
// (one per account, cleared only while still the text cleared).
class FakePushHost final : public PushHost {
public:
    std::unique_ptr<PushWatcher> makeWatcher() override {
        auto w = std::make_unique<FakePushWatcher>(log);
        watchers << w.get();
        return w;
    }
    bool checkPossible() const override { return possible; }
    void startCheck() override { ++checks; }
    int listedMessages(const QString &accountKey) const override { return listed.value(accountKey); }
    void showProblem(const QString &accountKey, const QString &, const QString &text) override {
        problems.insert(accountKey, text);
    }
    void clearProblem(const QString &accountKey, const QString &text) override {
        if (problems.value(accountKey) == text) problems.remove(accountKey);
    }

    // The connection of the latest attempt.
    FakePushWatcher *last() const { return watchers.isEmpty() ? nullptr : watchers.last().data(); }

    FakePushWatcher::Log log;
    QList<QPointer<FakePushWatcher>> watchers;
    bool possible = true;
    int checks = 0;
    QHash<QString, int> listed;
    QHash<QString, QString> problems;
};

inline PushAccount pushAccount(const QString &name, const QString &secret = QStringLiteral("pw")) {
    PushAccount a;
    a.key = name + QStringLiteral(".example.org\n") + name;
    a.description = name;
    a.host = name + QStringLiteral(".example.org");
    a.login = name;
    a.secretSource = secret;
    a.secret = secret;
    return a;
}

}  // namespace pelnoria::test
