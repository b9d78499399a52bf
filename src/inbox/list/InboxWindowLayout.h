// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/list/InboxSort.h"

#include <QString>

#include <array>
#include <optional>

namespace pelnoria {

class RegistryHive;

// View styles of the inbox list, numbered as they are stored.
enum class InboxViewStyle { SmallIcon = 0, LargeIcon = 1, List = 2, Report = 3 };

// The Inbox Preview window's layout as kept in the store's InboxPreviewWindow key. A value
// that is not stored stays empty and the window keeps its design value.
struct InboxWindowLayout {
    static constexpr int kColumnCount = 8;

    std::optional<int> Top, Left, Width, Height;  // written only while the window is in its normal state
    std::optional<int> ViewStyle;
    std::array<std::optional<int>, kColumnCount> ColumnWidths;
    std::optional<int> DocumentListHeight;
    std::optional<bool> DocumentListVisible;
    // The sort the list keeps (saveInboxSorting); read here, written at each column click.
    std::optional<int> Sorting, SortDirection;

    // Reads the values that exist. A value of the wrong type is left unset and the others are
    // still read; then it throws ERegistryException naming the first such value, with layout
    // holding everything that could be read.
    static void load(RegistryHive &hive, InboxWindowLayout &layout);
    // Writes every value that is set. Throws ERegistryException.
    void save(RegistryHive &hive) const;

    static std::optional<InboxViewStyle> viewStyleOf(std::optional<int> stored);
};

// The sort of the list, written at every click: the column clicked last, which the rows are
// sorted by, and the direction of InboxSortState. Throws ERegistryException.
void saveInboxSorting(RegistryHive &hive, int column, int direction);
// The stored sort, when both its values are there and make sense.
std::optional<InboxSortState> inboxSortOf(const InboxWindowLayout &layout);

// The program's full path in the Settings key, for use outside the program.
void saveAppExename(RegistryHive &hive, const QString &path);

}  // namespace pelnoria
