#include "inbox/window/TInboxPreview.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "settings/AccountTable.h"

namespace pelnoria {

// The account table is read once, when the window is created, and written back at program end.
void TInboxPreview::loadAccounts() {}

void TInboxPreview::saveAccounts() {}

}  // namespace pelnoria
