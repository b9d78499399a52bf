// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pelnoria {

// Word-wrapped labels whole at any font. A layout reckons a wrapped label at its narrowest (a
// line or so), so at a large font the controls around it were squeezed to make up for its lines,
// or the label itself was cut. From now on each wrapped label of the window is kept at least as
// high as its text needs at the width it has, also on the pages of a stack that are not shown
// yet. Labels whose height the window sets itself (vertical size policy Ignored) are left alone.
// Call it once the window's controls are made; the window's layout should let it grow
// (QLayout::SetMinimumSize or the default constraint without a minimum size of its own).
void keepWrappedLabelsWhole(QWidget &window);

}  // namespace pelnoria
