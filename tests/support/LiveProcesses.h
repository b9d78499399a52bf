// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <sys/types.h>

namespace pelnoria::test {

// What /proc says about processes a test started through a helper. A zombie counts as ended: it
// runs nothing and holds no pipe, and whether anything reaps it is up to the process tree.
bool isLive(pid_t pid);
// The live processes of process group pgid.
QList<pid_t> liveMembersOfGroup(pid_t pgid);

}  // namespace pelnoria::test
