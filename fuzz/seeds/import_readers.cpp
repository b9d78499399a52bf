// SPDX-License-Identifier: GPL-3.0-or-later
// Account files as each program writes them, one seed per reader: the first byte picks the
// reader (see import_readers.cpp).
#include "Seeds.h"

namespace {

QByteArray forReader(char reader, const QByteArray &file) { return QByteArray(1, reader) + file; }

}  // namespace

PELNORIA_FUZZ_SEEDS(import_readers) {
    seeds.add(QStringLiteral("thunderbird-prefs"),
              forReader(0,
                        "// Mozilla User Preferences\n"
                        "user_pref(\"mail.server.server1.type\", \"pop3\");\n"
                        "user_pref(\"mail.server.server1.hostname\", \"pop.example.com\");\n"
                        "user_pref(\"mail.server.server1.userName\", \"j\\u00f6rg\");\n"
                        "user_pref(\"mail.server.server1.port\", 995);\n"
                        "user_pref(\"mail.server.server1.socketType\", 3);\n"
                        "user_pref(\"mail.server.server1.name\", \"Work \\\"mail\\\"\");\n"
                        "/* comment */ user_pref(\"mail.server.server2.type\", \"imap\");\n"));
    seeds.add(QStringLiteral("profiles-ini"),
              forReader(1,
                        "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\n"
                        "Path=abcd.default\n\n[Profile1]\nIsRelative=0\nPath=/srv/mail/profile\n"));
    seeds.add(
        QStringLiteral("evolution-source"),
        forReader(2,
                  "[Data Source]\nDisplayName=Home\nEnabled=true\n\n[Mail Account]\nBackendName=pop\n\n"
                  "[Pop Backend]\nKeepOnServer=true\n\n[Authentication]\nHost=pop.example.org\nPort=995\n"
                  "User=home\\sname\n\n[Security]\nMethod=ssl-on-alternate-port\n"));
    seeds.add(
        QStringLiteral("claws-accountrc"),
        forReader(3,
                  "[Account: 1]\naccount_name=Claws Work\nprotocol=0\nreceive_server=pop.example.net\n"
                  "user_id=worker\nssl_pop=1\npop_port=995\nset_popport=1\n\n[Account: 2]\nprotocol=3\n"));
    seeds.add(QStringLiteral("kmail-resource"),
              forReader(4, QByteArray("[General]\nhost=pop.example.com\nlogin=k\\xc3\\xa4the\nport=995\n"
                                      "useSSL=true\nuseTLS[$e]=false\n\0[Agent]\nName=KMail POP\n",
                                      94)));
    seeds.add(
        QStringLiteral("fetchmailrc"),
        forReader(5,
                  "set daemon 300\npoll pop.example.com with proto POP3 port 995\n"
                  "  user 'fetch user' there with password \"secret\" is local here\n  options ssl keep\n"
                  "skip old.example.net protocol pop3 user x\n"));
    seeds.add(QStringLiteral("mpoprc"),
              forReader(6,
                        "defaults\ntls on\n\naccount work\nhost pop.example.org\nuser \"w o\"\nport 110\n"
                        "tls_starttls on\n\naccount home : work\nhost pop.home.example\n"));
    seeds.add(QStringLiteral("account-manager"),
              forReader(7,
                        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Account "
                        "Manager\\Accounts\\00000001]\r\n"
                        "\"Account Name\"=\"Outlook POP\"\r\n\"POP3 Server\"=\"pop.example.com\"\r\n"
                        "\"POP3 User Name\"=\"outlook\"\r\n\"POP3 Port\"=dword:000003e3\r\n\"POP3 Secure "
                        "Connection\"=dword:00000001\r\n"));
    // The IMAP accounts of the same programs.
    seeds.add(QStringLiteral("evolution-imapx"),
              forReader(2,
                        "[Data Source]\nDisplayName=Work\n\n[Mail Account]\nBackendName=imapx\n\n"
                        "[Authentication]\nHost=imap.example.org\nPort=0\nUser=w\n\n[Security]\n"
                        "Method=starttls-on-standard-port\n"));
    seeds.add(QStringLiteral("claws-imap"),
              forReader(3,
                        "[Account: 1]\naccount_name=Claws IMAP\nprotocol=3\nreceive_server=imap.example.net\n"
                        "user_id=worker\nssl_imap=1\nimap_port=993\nset_imapport=1\n"));
    seeds.add(QStringLiteral("kmail-imap-resource"),
              forReader(4, QByteArray("[network]\nImapServer=imap.example.com\nImapPort=993\nSafety=SSL\n"
                                      "UserName=k\xc3\xa4the\n\0[Agent]\nName=KMail IMAP\n",
                                      103)));
    seeds.add(QStringLiteral("fetchmailrc-imap"),
              forReader(5,
                        "poll imap.example.com proto IMAP service imaps\n"
                        "  user joe there is jo here folder INBOX \"Lists/Qt\" options ssl\n"));
    seeds.add(QStringLiteral("account-manager-imap"),
              forReader(7,
                        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Account "
                        "Manager\\Accounts\\00000002]\r\n"
                        "\"Account Name\"=\"Outlook IMAP\"\r\n\"IMAP Server\"=\"imap.example.com\"\r\n"
                        "\"IMAP User Name\"=\"outlook\"\r\n"));
}
