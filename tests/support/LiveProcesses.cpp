// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LiveProcesses.h"

#include <QDir>
#include <QFile>

namespace pelnoria::test {

namespace {

// The state letter and the process group from /proc/<pid>/stat; the name before them is in
// parentheses and may hold blanks, so the fields are counted from its closing one.
bool readStat(const QString &pid, char *state, pid_t *group) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 4 || fields.at(0).isEmpty()) return false;
    *state = fields.at(0).at(0);
    *group = pid_t(fields.at(2).toLongLong());
    return true;
}

}  // namespace

bool isLive(pid_t pid) {
    char state = 0;
    pid_t group = 0;
    return readStat(QString::number(pid), &state, &group) && state != 'Z' && state != 'X';
}

QList<pid_t> liveMembersOfGroup(pid_t pgid) {
    QList<pid_t> members;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLongLong(&number));
        char state = 0;
        pid_t group = 0;
        if (number && readStat(entry, &state, &group) && group == pgid && state != 'Z' && state != 'X')
            members.append(pid);
    }
    return members;
}

}  // namespace pelnoria::test
