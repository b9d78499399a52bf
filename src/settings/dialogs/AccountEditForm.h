// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AccountTable.h"
#include "settings/dialogs/SecurityPortRule.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pelnoria {

// "Edit Account": the fields of one account. Callers fill it, show it modally and read the
// boxes back when it closes with OK. The dialog checks nothing; empty fields are reported
// when the account is checked.
class TAccountEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TAccountEditForm(QWidget *parent = nullptr);

    // Empties description, login, password and host; the server type and the protocol keep
    // their last choice. Security starts at SSL/TLS with its port.
    void clearBoxes();
    // Fills every box from the account. The server type and the protocol are set only for
    // exactly "pop3", "imap" or "smtp"; any other type keeps the last choice.
    void setAccount(const Account &account);
    // The boxes as they are (no blanks removed); the type from the server-type and protocol
    // choices. The folder settings only for IMAP, and only where they differ from the defaults
    // (INBOX, moving to the server's trash folder). Check is left empty: the dialog does not show it.
    Account account() const;

    // Shows or hides the login and password boxes for the chosen server type. Runs when the
    // server type changes; callers that fill the dialog run it too.
    void ServerTypeChange();

    // Shows the dialog modally and returns QDialog::Accepted or QDialog::Rejected.
    int execModal();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void createAccountBoxes();
    void createSecurityWarning();
    QLayout *buildFields();
    void buildHintBox();
    QDialogButtonBox *buildButtons();
    void layOut(QLayout *fields, QDialogButtonBox *buttons);
    // Room in the hint box for the longest hint at the box's width.
    void reserveHintRoom();
    void SecurityChange();
    void ProtocolChange();
    // The folder boxes take input only for an IMAP account; the trash folder only when deleted
    // mail moves there.
    void enableFolderBoxes();
    MailProtocol chosenProtocol() const;
    void PasswordCommandChange();
    void PortEdited();
    void showPort(quint16 port);

    QLabel *InstructionLbl;
    QLineEdit *Description;
    QComboBox *Protocol;  // entries in the order of MailProtocol
    QLineEdit *HostName;
    QComboBox *Security;
    QSpinBox *Port;
    QComboBox *Auth;  // entries in the order of MailAuth
    QLineEdit *PasswordCommand;
    QLabel *SecurityWarningLbl;
    QLabel *Loginlbl;
    QLineEdit *LoginName;
    QLabel *pwdlbl;
    QLineEdit *Password;
    QCheckBox *Keyring;
    QLabel *Folderlbl;
    QLineEdit *Folder;
    QCheckBox *MoveToTrash;
    QLabel *TrashFolderlbl;
    QLineEdit *TrashFolder;
    QComboBox *ServerType;
    QGroupBox *HintBox;
    QLabel *HintLbl;
    QPushButton *OkBttn;
    QPushButton *CancelBttn;

    SecurityPortRule FPortRule;
    bool FSettingPort = false;
    QByteArray FGeometry;  // where the dialog was when it was last hidden
};

// The edit dialog for the check cycle's missing settings and the importer: fills it with the
// account, shows it modally and on OK writes back description, login, password, host, security,
// port, log-on, password command, the keyring choice and the folder settings. The type is written
// back only from POP3 to IMAP and back, the check entry never. Returns whether OK was chosen.
bool editAccount(TAccountEditForm &form, Account &account);

}  // namespace pelnoria
