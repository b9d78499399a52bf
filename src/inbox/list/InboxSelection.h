// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QItemSelectionModel;

namespace pelnoria {

enum class SelectionCommand { All, Nothing, Inverse };

// Runs a selection command of the inbox list on whole rows. With no row selected the first row
// is selected before the command acts, so that "Inverse" with nothing selected leaves every row
// but the first. An empty list is left alone.
void applySelectionCommand(QItemSelectionModel &selection, SelectionCommand command);

}  // namespace pelnoria
