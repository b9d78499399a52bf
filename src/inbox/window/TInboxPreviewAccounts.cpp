#include "inbox/window/TInboxPreview.h"
#include "platform/Services.h"
#include "settings/AccountStore.h"
#include "settings/RegistryErrorBox.h"

namespace pelnoria {

// The account table is read once, when the window is created, and written back at program end.
// One store does both: it remembers what it read, so that the save keeps records it could not.
void TInboxPreview::loadAccounts() {
    m_accountStore = std::make_unique<AccountStore>(m_services.registry);
    runRegistryStep(m_services.messageBoxes, [this] { m_accountStore->load(m_accounts); });
}

void TInboxPreview::saveAccounts() {
    if (m_accountStore) m_accountStore->saveAtProgramEnd(m_accounts);
}

}  // namespace pelnoria
