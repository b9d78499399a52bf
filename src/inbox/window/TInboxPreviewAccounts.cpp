// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/CheckCycle.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/Services.h"
#include "settings/AccountStore.h"
#include "settings/KeyringSecrets.h"
#include "settings/RegistryErrorBox.h"

#include <QTimer>

namespace pelnoria {

// The account table is read once, when the window is created, and written back at program end.
// One store does both: it remembers what it read, so that the save keeps records it could not.
// Passwords kept in the desktop keyring are read afterwards, never waited for: a keyring that is
// locked or slow must not hold up the start. They go out on the event loop's first turn, so that
// a keyring handed in right after the window was made is the one asked.
void TInboxPreview::loadAccounts() {
    m_accountStore = std::make_unique<AccountStore>(m_services.registry);
    m_keyringSecrets = std::make_unique<KeyringSecrets>(m_accounts);
    m_accountStore->setSecrets(m_keyringSecrets.get());
    runRegistryStep(m_services.messageBoxes, [this] { m_accountStore->load(m_accounts); });
    m_keyringSecrets->read(m_accountStore->unreadKeyringKeys());
    m_session.cycle().setKeyringSecrets(m_keyringSecrets.get());
    connect(m_keyringSecrets.get(), &KeyringSecrets::storeFailed, this,
            [this](const QStringList &descriptions, const QString &error) {
                // Told outside the keyring's answer, which a modal box must not run inside.
                QTimer::singleShot(0, this,
                                   [this, descriptions, error] { keyringStoreFailed(descriptions, error); });
            });
    QTimer::singleShot(0, this, [this] {
        m_keyringSecrets->setKeyring(m_accountStore->keyring());
        m_keyringSecrets->start();
        m_keyringSecrets->storeChanges();  // passwords kept in the record until the keyring took them
    });
}

void TInboxPreview::setPasswordKeyring(PasswordKeyring *keyring) {
    if (m_accountStore) m_accountStore->setKeyring(keyring);
}

KeyringSecrets &TInboxPreview::keyringSecrets() { return *m_keyringSecrets; }

void TInboxPreview::keyringStoreFailed(const QStringList &descriptions, const QString &error) {
    const QChar cr = QLatin1Char('\r');
    QStringList named;
    for (const QString &d : descriptions) named << QLatin1Char('"') + d + QLatin1Char('"');
    const QString text = tr("The desktop keyring could not take the password of ") +
                         named.join(QStringLiteral(", ")) + QLatin1Char(':') + cr + error + cr + cr +
                         tr("Pelnoria keeps it in its own settings file meanwhile and tries the keyring "
                            "again at the next check. To keep it there for good, turn off \"Keep the "
                            "password in the desktop keyring\" for the account.");
    setStatusText(tr("The desktop keyring could not take a password: ") + error);
    m_services.messageBoxes.show(MessageBoxes::Icon::Warning, tr("Desktop Keyring:"), text);
}

void TInboxPreview::saveAccounts() {
    if (m_accountStore) m_accountStore->saveAtProgramEnd(m_accounts);
}

}  // namespace pelnoria
