// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole program as the executable makes it, with a home folder of the test's own, and the
// road of an import through its windows: the account command, "&Import" in the account window,
// the importer, the missing-settings box and the edit dialog.

#include "ImportTestSupport.h"
#include "ModalDriver.h"
#include "app/ProgramWindows.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/window/TInboxPreview.h"
#include "support/TestServices.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace pelnoria::test {

struct ProgramRig {
    explicit ProgramRig(ProgramWindows::MailControlFactory factory = {}) {
        paths.ensureFolders();
        if (factory) program.setMailControlFactory(std::move(factory));
        program.setEnvironment(home.env);
    }
    // The importer gathers when it first shows, so the home folder's files may be written before
    // or after this.
    void start() {
        program.loadStore();
        program.createWindows();
    }
    CheckCycle &cycle() { return program.previewSession().cycle(); }
    bool cycleDone() {
        return cycle().isIdle() && !cycle().commandRunning() && !cycle().checkFinishPending();
    }

    TestEnvironment env;
    ManualSteadyClock steady;
    SampleHome home;
    ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir()};
    ProgramWindows program{
        {}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
};

// What the windows showed on the way.
struct ImportRoad {
    QStringList importerLines;   // the importer's list
    QStringList accountServers;  // the account window's "Server" column after the import
    bool accountWindowOpened = false, importerOpened = false, editOpened = false;
};

// Opens the account window through the account command, presses "&Import", imports the
// importer's first entry and types the password when the edit dialog asks for it, then closes
// the account window with "&Ok". Returns when the account command has returned: a check the
// import started is running then.
inline ImportRoad importFirstEntryThroughTheAccountWindow(ProgramRig &rig, const QString &password) {
    ImportRoad road;
    auto child = [](QWidget &w, const char *name) { return w.findChild<QWidget *>(QLatin1String(name)); };
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);  // the missing-settings box
    WhenModal edit(QStringLiteral("AccountEditForm"), [&](QWidget &dialog) {
        road.editOpened = true;
        QTest::keyClicks(child(dialog, "Password"), password);
        QTest::mouseClick(child(dialog, "OkBttn"), Qt::LeftButton);
    });
    WhenModal importer(QStringLiteral("ImportESettForm"), [&](QWidget &window) {
        road.importerOpened = true;
        auto *list = static_cast<QListWidget *>(child(window, "ImportList"));
        for (int i = 0; i < list->count(); ++i)
            road.importerLines << list->item(i)->data(Qt::UserRole).toString();
        if (list->count() > 0) list->item(0)->setSelected(true);
        QTest::mouseClick(child(window, "ImportBttn"), Qt::LeftButton);
        if (window.isVisible()) window.close();  // nothing to import: leave all the same
    });
    WhenModal accountWindow(QStringLiteral("PopSettingsForm"), [&](QWidget &window) {
        road.accountWindowOpened = true;
        QTest::mouseClick(child(window, "ImportBttn"), Qt::LeftButton);  // returns once the importer closed
        const QAbstractItemModel *model = static_cast<QTreeView *>(child(window, "AccountList"))->model();
        for (int r = 0; r < model->rowCount(); ++r)
            road.accountServers << model->index(r, 2).data().toString();
        QTest::mouseClick(child(window, "OkBttn"), Qt::LeftButton);
    });
    rig.program.inboxPreview().ShowAccountBuilderClick(CheckStarter::MenuItem);
    return road;
}

}  // namespace pelnoria::test
