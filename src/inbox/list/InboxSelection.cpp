// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace pelnoria {

void applySelectionCommand(QItemSelectionModel &selection, SelectionCommand command) {
    const QAbstractItemModel *model = selection.model();
    if (!model || model->rowCount() == 0 || model->columnCount() == 0) return;
    const QModelIndex first = model->index(0, 0);
    if (!selection.hasSelection())
        selection.select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QItemSelection everyRow(first, model->index(model->rowCount() - 1, model->columnCount() - 1));
    switch (command) {
        case SelectionCommand::All:
            selection.select(everyRow, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            break;
        case SelectionCommand::Nothing:
            selection.select(everyRow, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            break;
        case SelectionCommand::Inverse:
            selection.select(everyRow, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            break;
    }
}

}  // namespace pelnoria
