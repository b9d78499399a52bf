// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts that come from a skin (hints, display texts, values quoted in error messages) are outside
// input: before they are shown, control and direction-changing characters are replaced and their
// length is bounded.

#include <QString>

namespace pelnoria {

// Replaces C0 and C1 control characters, format characters (bidirectional overrides, zero-width
// marks) and line or paragraph separators by U+FFFD and cuts the text after limit characters,
// marking the cut with an ellipsis.
QString skinDisplayText(const QString &text, qsizetype limit);

// A hint as rich text for a tool tip: made display-safe, bounded and HTML-escaped, so that markup in
// a skin's hint shows as the characters it is.
QString skinHintToolTip(const QString &hint);

}  // namespace pelnoria
