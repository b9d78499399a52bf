// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxWindowLayout.h"

#include "platform/Registry.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>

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
    // A damaged value keeps its design value and the values after it are still read: the layout
    // written at program end then keeps everything else the user had.
    QString firstError;
    const auto guarded = [&](auto read) {
        try {
            read();
        } catch (const ERegistryException &e) {
            if (firstError.isEmpty()) firstError = e.message();
        }
    };
    for (auto [name, into] : {std::pair{"Top", &layout.Top},
                              {"Left", &layout.Left},
                              {"Width", &layout.Width},
                              {"Height", &layout.Height},
                              {"ViewStyle", &layout.ViewStyle}})
        guarded([&, name = name, into = into] { readInteger(reg, QLatin1String(name), *into); });
    for (int c = 0; c < kColumnCount; ++c)
        guarded([&] { readInteger(reg, columnWidthName(c), layout.ColumnWidths[c]); });
    guarded([&] { readInteger(reg, QStringLiteral("DocumentListHeight"), layout.DocumentListHeight); });
    guarded([&] {
        if (reg.ValueExists(QStringLiteral("DocumentListVisible")))
            layout.DocumentListVisible = reg.ReadBool(QStringLiteral("DocumentListVisible"));
    });
    guarded([&] { readInteger(reg, QStringLiteral("Sorting"), layout.Sorting); });
    guarded([&] { readInteger(reg, QStringLiteral("SortDirection"), layout.SortDirection); });
    if (!firstError.isEmpty()) throw ERegistryException(firstError);
}

void InboxWindowLayout::save(RegistryHive &hive) const {
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath(kKey), true))
        throw ERegistryException(
            QCoreApplication::translate("InboxWindowLayout", "The key %1 cannot be created").arg(kKey));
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
        throw ERegistryException(
            QCoreApplication::translate("InboxWindowLayout", "The key %1 cannot be created").arg(kKey));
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
        throw ERegistryException(
            QCoreApplication::translate("InboxWindowLayout", "The key Settings cannot be created"));
    reg.WriteString(QStringLiteral("AppExename"), path);
}

}  // namespace pelnoria
