// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

namespace pelnoria {

class RegistryHive;

// The Internet Account Manager of Outlook and Outlook Express in the current user's hive: first
// the accounts of every identity under "\Identities\<identity>\Software\Microsoft\Internet
// Account Manager\Accounts", then those directly under "\Software\Microsoft\Internet Account
// Manager\Accounts". An account is offered when it has the string values "POP3 Server",
// "POP3 User Name" and "Account Name", or as an IMAP account "IMAP Server", "IMAP User Name"
// and "Account Name"; sending and news accounts lack them.
class AccountManagerSource {
public:
    static ImportEntries read(RegistryHive &hive);
};

// Eudora: "eudora.ini" in the folder of the program that the default value of the classes root
// key "\Eudora\DefaultIcon" names, its section "Settings".
class EudoraSource {
public:
    static ImportEntries read(RegistryHive &hive);
};

}  // namespace pelnoria
