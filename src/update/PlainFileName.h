// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// The file name an address offers: the text after its last "/" (at most 1000 characters), with any
// directory part up to a last "\" dropped. Empty when what is left cannot safely name a file in a
// folder: nothing, "." or "..", a leading dot (a hidden file), a control or direction character.
QString plainFileNameFromUrl(const QString &url);

}  // namespace pelnoria
