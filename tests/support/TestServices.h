// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/SteadyClock.h"

#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace pelnoria::test {

// Message boxes a test answers in advance. A box shown with no answer queued fails the running
// test (and is answered Ok or Cancel so the code under test can go on) instead of blocking.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
    };
    Answer show(Icon icon, const QString &caption, const QString &text, Buttons buttons) override;
    void answerNext(Answer answer) { m_answers.enqueue(answer); }

    QList<Shown> shown;
    int unexpected = 0;  // boxes shown with no answer queued (answered Ok / Cancel)

private:
    QQueue<Answer> m_answers;
};

class ScriptedFileDialogs final : public FileDialogs {
public:
    QString getSaveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                            const QString &defaultSuffix) override;
    QString getOpenFileName(const QString &caption, const QString &directory, const QString &filter) override;
    SaveChoice getSaveFileChoice(const QString &caption, const QString &suggestedPath,
                                 const QStringList &filters) override;
    QString nextPath;         // answer of the next dialog, as typed; empty = cancelled
    int nextFilterIndex = 0;  // the filter chosen in the next save choice
    QStringList asked;
    QString lastSuggestedPath;
    QStringList lastFilters;
    QString lastDirectory, lastFilter;  // of the last open dialog
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

class RecordingProcessRunner final : public ProcessRunner {
public:
    struct Run {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override {
        runs.append({program, arguments, workingDirectory});
        return result;
    }
    QList<Run> runs;
    bool result = true;
};

class ManualClock final : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
};

// A fresh profile in a temporary folder, with every seam recorded, for one test.
class TestEnvironment {
public:
    TestEnvironment();
    QString profileDir() const { return m_dir.path(); }

    ScriptedMessageBoxes messageBoxes;
    ScriptedFileDialogs fileDialogs;
    RecordingUrlOpener urlOpener;
    RecordingProcessRunner processRunner;
    ManualClock clock;
    ManualSteadyClock steadyClock;
    RegistryHive hive;
    Services services;

private:
    QTemporaryDir m_dir;
};

// Copies the default skin the build made into a test's own program folder, so that a program
// started from there finds its Inbox Notifier skin. False when the build has none.
bool copyDefaultSkin(const QString &programDir);

}  // namespace pelnoria::test
