// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxWindowLayout.h"

#include "platform/Registry.h"
#include "settings/StorePaths.h"

namespace pelnoria {

namespace {

const QString kKey = QStringLiteral("InboxPreviewWindow");

QString columnWidthName(int column) { return QStringLiteral("ColumnWidth%1").arg(column); }

void readInteger(const TRegistry &reg, const QString &name, std::optional<int> &into) {
    if (reg.ValueExists(name)) into = reg.ReadInteger(name);
}

void writeInteger(TRegistry &reg, const QString &name, const std::optional<int> &value) {
    if (value) reg.WriteInteger(name, *value);
}

}  // namespace

void InboxWindowLayout::load(RegistryHive &hive, InboxWindowLayout &layout) {
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath(kKey), true)) return;
    readInteger(reg, QStringLiteral("Top"), layout.Top);
    readInteger(reg, QStringLiteral("Left"), layout.Left);
    readInteger(reg, QStringLiteral("Width"), layout.Width);
    readInteger(reg, QStringLiteral("Height"), layout.Height);
    readInteger(reg, QStringLiteral("ViewStyle"), layout.ViewStyle);
    for (int c = 0; c < kColumnCount; ++c) readInteger(reg, columnWidthName(c), layout.ColumnWidths[c]);
    readInteger(reg, QStringLiteral("DocumentListHeight"), layout.DocumentListHeight);
    if (reg.ValueExists(QStringLiteral("DocumentListVisible")))
        layout.DocumentListVisible = reg.ReadBool(QStringLiteral("DocumentListVisible"));
    readInteger(reg, QStringLiteral("Sorting"), layout.Sorting);
    readInteger(reg, QStringLiteral("SortDirection"), layout.SortDirection);
}

void InboxWindowLayout::save(RegistryHive &hive) const {
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath(kKey), true))
        throw ERegistryException(QStringLiteral("The key %1 cannot be created").arg(kKey));
    writeInteger(reg, QStringLiteral("Top"), Top);
    writeInteger(reg, QStringLiteral("Left"), Left);
    writeInteger(reg, QStringLiteral("Width"), Width);
    writeInteger(reg, QStringLiteral("Height"), Height);
    if (DocumentListVisible) reg.WriteBool(QStringLiteral("DocumentListVisible"), *DocumentListVisible);
    writeInteger(reg, QStringLiteral("DocumentListHeight"), DocumentListHeight);
    writeInteger(reg, QStringLiteral("ViewStyle"), ViewStyle);
    for (int c = 0; c < kColumnCount; ++c) writeInteger(reg, columnWidthName(c), ColumnWidths[c]);
}

std::optional<InboxViewStyle> InboxWindowLayout::viewStyleOf(std::optional<int> stored) {
    if (!stored || *stored < 0 || *stored > 3) return std::nullopt;
    return InboxViewStyle(*stored);
}

void saveInboxSorting(RegistryHive &hive, int column, int direction) {
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath(kKey), true))
        throw ERegistryException(QStringLiteral("The key %1 cannot be created").arg(kKey));
    reg.WriteInteger(QStringLiteral("Sorting"), column);
    reg.WriteInteger(QStringLiteral("SortDirection"), direction);
}

std::optional<InboxSortState> inboxSortOf(const InboxWindowLayout &layout) {
    if (!layout.Sorting || !layout.SortDirection) return std::nullopt;
    const int column = *layout.Sorting, direction = *layout.SortDirection;
    if (column < 0 || column >= InboxWindowLayout::kColumnCount || (direction != 1 && direction != -1))
        return std::nullopt;
    return InboxSortState{column - 1, direction};
}

void saveAppExename(RegistryHive &hive, const QString &path) {
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath(QStringLiteral("Settings")), true))
        throw ERegistryException(QStringLiteral("The key Settings cannot be created"));
    reg.WriteString(QStringLiteral("AppExename"), path);
}

}  // namespace pelnoria
