// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ras/RasControl.h"

#include <QList>
#include <QObject>

namespace pelnoria::test {

// Records what a dial-up control reports: every progress state, the end of each dial.
struct RasRecorder {
    explicit RasRecorder(RasControl &ras) {
        QObject::connect(&ras, &RasControl::OnProgress, &context, [this](int state) { progress << state; });
        QObject::connect(&ras, &RasControl::OnDone, &context, [this] { ++done; });
        QObject::connect(&ras, &RasControl::OnAsyncError, &context, [this](int code) { errors << code; });
        QObject::connect(&ras, &RasControl::entriesChanged, &context, [this] { ++entriesChanged; });
    }
    bool ended() const { return done + errors.size() > 0; }
    void clear() {
        progress.clear();
        errors.clear();
        done = 0;
        entriesChanged = 0;
    }

    QObject context;
    QList<int> progress;
    QList<int> errors;
    int done = 0;
    int entriesChanged = 0;
};

}  // namespace pelnoria::test
