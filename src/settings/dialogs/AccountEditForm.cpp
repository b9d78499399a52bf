// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/AccountEditForm.h"

#include "platform/WrappedLabels.h"
#include "settings/dialogs/LowerCaseValidator.h"
#include "settings/dialogs/StayAbove.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace pelnoria {

namespace {

const char *const kInstruction = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "Move the mouse cursor over the input boxes to get a tip on what to fill in. More detailed "
    "instructions, the FAQ on Pelnoria, are on our web site at www.quorvane.example/pelnoria.");

const char *const kDescriptionHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "Here you can enter anything that helps you to remember what account you mean. This description will "
    "reappear in the window \"Inbox Preview\" and tell you on what account you received a specific email.");

const char *const kLoginHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "This is often your email address or the part of your email address before the @. For example: "
    "kelvo.tovrik or kelvo.tovrik@example.com .If you're not sure what you have to enter then look it up in "
    "one of your other email programs or ask your email provider.");

const char *const kPasswordHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "The password you once have choosen for your email account or that was given to you by your email "
    "provider. Note that you have to enter it in any case since it can not be imported by Pelnoria for "
    "security reasons. ");

const char *const kHostHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "The internet address of your email service. Pelnoria works with POP3 and IMAP accounts; web-based "
    "services like ZDNet Mail, Yahoo, HotMail, etc. work only where they offer one of them. If you don't "
    "know what you have to enter for that setting try to look it up in your other email programs like "
    "Outlook, Outlook Express, Eudora or Netscape.");

const char *const kProtocolHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "How Pelnoria fetches the list of your mail: POP3 or IMAP. Most email services offer both; your other "
    "email program's account settings name the one it uses. With IMAP, Pelnoria lists the mail of one "
    "folder, usually the inbox.");

const char *const kSecurityHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "How the connection to your email service is protected. SSL/TLS (port 995 for POP3, 993 for IMAP) and "
    "STARTTLS (port 110 for POP3, 143 for IMAP) encrypt your password and your mail; choose None only when "
    "your email provider offers no encryption.");

const char *const kPortHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "The port of your email service. It follows the protocol and the security choice (for POP3 995 with "
    "SSL/TLS, else 110; for IMAP 993 with SSL/TLS, else 143) until you enter another one.");

const char *const kAuthHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "How Pelnoria logs on to your email service: with your password, or with an OAuth 2.0 access token, "
    "which the large email providers ask for. A token comes from the password command below.");

const char *const kPasswordCommandHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "A command whose first line of output is your password or, with an OAuth 2.0 log-on, your access token: "
    "a password manager or your email provider's token helper, for example pass show mail/example. It runs "
    "without a shell (a word with blanks goes in double quotes), each time the account is checked. Leave it "
    "empty to use the password above.");

const char *const kKeyringHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "Keeps the password in your desktop's keyring (GNOME Keyring, KWallet, KeePassXC) instead of Pelnoria's "
    "settings file. When the keyring is locked or missing at start-up, Pelnoria asks for the password at the "
    "next check.");

const char *const kFolderHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "IMAP only: the folder whose mail Pelnoria lists and deletes in. INBOX is the folder where new mail "
    "arrives.");

const char *const kMoveToTrashHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "IMAP only: mail you delete in Pelnoria moves to the trash folder, where your email program can still "
    "restore it. Without this, deleted mail is removed from the server at once.");

const char *const kTrashFolderHint = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "IMAP only: the folder deleted mail moves to. Leave it empty for the folder your email service marks as "
    "its trash.");

const char *const kInbox = "INBOX";  // IMAP's own name for it, never translated

const char *const kUnencryptedWarning = QT_TRANSLATE_NOOP(
    "pelnoria::TAccountEditForm",
    "Without encryption your password and your mail travel unencrypted over the network, where others can "
    "read them.");

QLineEdit *hintedEdit(QWidget *parent, const char *name, const char *hint) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The long hint goes to HintLbl through the status-tip event; no pop-up hint.
    edit->setStatusTip(TAccountEditForm::tr(hint));
    return edit;
}

}  // namespace

TAccountEditForm::TAccountEditForm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AccountEditForm"));
    setWindowTitle(tr("Edit Account"));
    setModal(true);

    InstructionLbl = new QLabel(TAccountEditForm::tr(kInstruction), this);
    InstructionLbl->setObjectName(QStringLiteral("InstructionLbl"));
    InstructionLbl->setWordWrap(true);

    createAccountBoxes();
    createSecurityWarning();
    ServerType = new QComboBox(this);
    ServerType->setObjectName(QStringLiteral("ServerType"));
    ServerType->addItems({tr("POP3 (Receives emails)"), tr("SMTP (Sends emails)")});
    ServerType->setCurrentIndex(0);
    ServerType->setVisible(false);

    QLayout *fields = buildFields();
    buildHintBox();
    QDialogButtonBox *buttons = buildButtons();
    layOut(fields, buttons);

    // The keys go through the boxes in the order they are read, top to bottom.
    QWidget *chain[] = {Description, Protocol,    HostName,    LoginName, Password,
                        Keyring,     Security,    Port,        Auth,      PasswordCommand,
                        Folder,      MoveToTrash, TrashFolder, OkBttn,    CancelBttn};
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

    connect(ServerType, &QComboBox::currentIndexChanged, this, &TAccountEditForm::ServerTypeChange);
    connect(Protocol, &QComboBox::currentIndexChanged, this, &TAccountEditForm::ProtocolChange);
    connect(MoveToTrash, &QCheckBox::toggled, this, &TAccountEditForm::enableFolderBoxes);
    connect(Security, &QComboBox::currentIndexChanged, this, &TAccountEditForm::SecurityChange);
    connect(Port, &QSpinBox::valueChanged, this, &TAccountEditForm::PortEdited);
    connect(PasswordCommand, &QLineEdit::textChanged, this, &TAccountEditForm::PasswordCommandChange);
}

// The boxes of the account's fields, each with the hint it shows.
void TAccountEditForm::createAccountBoxes() {
    Description = hintedEdit(this, "Description", kDescriptionHint);
    Protocol = new QComboBox(this);
    Protocol->setObjectName(QStringLiteral("Protocol"));
    Protocol->addItems({QStringLiteral("POP3"), QStringLiteral("IMAP")});
    Protocol->setStatusTip(TAccountEditForm::tr(kProtocolHint));
    HostName = hintedEdit(this, "HostName", kHostHint);
    HostName->setValidator(new LowerCaseValidator(HostName));
    LoginName = hintedEdit(this, "LoginName", kLoginHint);
    Password = hintedEdit(this, "Password", kPasswordHint);
    Password->setEchoMode(QLineEdit::Password);

    Security = new QComboBox(this);
    Security->setObjectName(QStringLiteral("Security"));
    Security->addItems({tr("SSL/TLS"), QStringLiteral("STARTTLS"), tr("None \u2014 unencrypted")});
    Security->setStatusTip(TAccountEditForm::tr(kSecurityHint));

    Port = new QSpinBox(this);
    Port->setObjectName(QStringLiteral("Port"));
    Port->setRange(1, 65535);
    Port->setValue(FPortRule.port());
    Port->setStatusTip(TAccountEditForm::tr(kPortHint));

    Auth = new QComboBox(this);
    Auth->setObjectName(QStringLiteral("Auth"));
    Auth->addItems({tr("Password"), tr("OAuth 2.0 token (XOAUTH2)"), tr("OAuth 2.0 token (OAUTHBEARER)")});
    Auth->setStatusTip(TAccountEditForm::tr(kAuthHint));
    PasswordCommand = hintedEdit(this, "PasswordCommand", kPasswordCommandHint);
    Keyring = new QCheckBox(tr("Keep the password in the desktop keyring"), this);
    Keyring->setObjectName(QStringLiteral("Keyring"));
    Keyring->setStatusTip(TAccountEditForm::tr(kKeyringHint));

    Folder = hintedEdit(this, "Folder", kFolderHint);
    MoveToTrash = new QCheckBox(tr("&Move deleted mail to the trash folder"), this);
    MoveToTrash->setObjectName(QStringLiteral("MoveToTrash"));
    MoveToTrash->setStatusTip(TAccountEditForm::tr(kMoveToTrashHint));
    TrashFolder = hintedEdit(this, "TrashFolder", kTrashFolderHint);
    TrashFolder->setPlaceholderText(tr("the server's trash folder"));
}

void TAccountEditForm::createSecurityWarning() {
    SecurityWarningLbl = new QLabel(TAccountEditForm::tr(kUnencryptedWarning), this);
    SecurityWarningLbl->setObjectName(QStringLiteral("SecurityWarningLbl"));
    SecurityWarningLbl->setWordWrap(true);
    QSizePolicy keepSpace = SecurityWarningLbl->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);  // the boxes stay in place when the warning comes and goes
    SecurityWarningLbl->setSizePolicy(keepSpace);
    SecurityWarningLbl->setVisible(false);
}

// The boxes in rows, each beside its caption: the account on the left, how the program reaches
// it on the right. Two columns keep the dialog on a laptop's screen at a large font.
QLayout *TAccountEditForm::buildFields() {
    Loginlbl = new QLabel(tr("Login name:"), this);
    Loginlbl->setObjectName(QStringLiteral("Loginlbl"));
    Loginlbl->setBuddy(LoginName);
    pwdlbl = new QLabel(tr("Password:"), this);
    pwdlbl->setObjectName(QStringLiteral("pwdlbl"));
    pwdlbl->setBuddy(Password);
    auto *protocolLbl = new QLabel(tr("&Protocol:"), this);
    protocolLbl->setObjectName(QStringLiteral("Protocollbl"));
    protocolLbl->setBuddy(Protocol);
    Folderlbl = new QLabel(tr("&Folder:"), this);
    Folderlbl->setObjectName(QStringLiteral("Folderlbl"));
    Folderlbl->setBuddy(Folder);
    TrashFolderlbl = new QLabel(tr("&Trash folder:"), this);
    TrashFolderlbl->setObjectName(QStringLiteral("TrashFolderlbl"));
    TrashFolderlbl->setBuddy(TrashFolder);

    auto *account = new QFormLayout;
    account->addRow(tr("Account description:"), Description);
    account->addRow(protocolLbl, Protocol);
    account->addRow(tr("Host name:"), HostName);
    account->addRow(Loginlbl, LoginName);
    account->addRow(pwdlbl, Password);
    account->addRow(QString(), Keyring);

    auto *connection = new QFormLayout;
    connection->addRow(tr("Security:"), Security);
    connection->addRow(tr("Port:"), Port);
    connection->addRow(tr("Log-on:"), Auth);
    connection->addRow(tr("Password command:"), PasswordCommand);
    connection->addRow(Folderlbl, Folder);
    connection->addRow(QString(), MoveToTrash);
    connection->addRow(TrashFolderlbl, TrashFolder);

    auto *columns = new QHBoxLayout;
    columns->addLayout(account, 1);
    columns->addSpacing(12);
    columns->addLayout(connection, 1);
    return columns;
}

void TAccountEditForm::buildHintBox() {
    HintBox = new QGroupBox(tr("Hint:"), this);
    HintBox->setObjectName(QStringLiteral("HintBox"));
    HintLbl = new QLabel(HintBox);
    HintLbl->setObjectName(QStringLiteral("HintLbl"));
    HintLbl->setWordWrap(true);
    HintLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hint's own length never moves the boxes: the label keeps the room of the longest hint
    // at the dialog's width (reserveHintRoom) and takes no more or less when a hint comes.
    HintLbl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *hintLayout = new QVBoxLayout(HintBox);
    hintLayout->addWidget(HintLbl, 1);
}

QDialogButtonBox *TAccountEditForm::buildButtons() {
    auto *buttons = new QDialogButtonBox(this);
    OkBttn = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    OkBttn->setObjectName(QStringLiteral("OkBttn"));
    OkBttn->setDefault(true);
    CancelBttn = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    CancelBttn->setObjectName(QStringLiteral("CancelBttn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void TAccountEditForm::layOut(QLayout *fields, QDialogButtonBox *buttons) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(InstructionLbl);
    layout->addLayout(fields);
    layout->addWidget(SecurityWarningLbl);
    layout->addWidget(ServerType);
    layout->addWidget(HintBox, 1);
    layout->addWidget(buttons);
    // Never smaller than the wrapped texts need, whatever the font.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(437, 333);
    keepWrappedLabelsWhole(*this);  // the instruction and the warning push the boxes, never squeeze them
}

void TAccountEditForm::clearBoxes() {
    Account empty;
    empty.Type = account().Type;
    setAccount(empty);
}

void TAccountEditForm::setAccount(const Account &account) {
    Description->setText(account.Description);
    LoginName->setText(account.Login);
    Password->setText(account.Password);
    HostName->setText(account.Server);
    if (account.Type == QLatin1String("smtp")) ServerType->setCurrentIndex(1);
    if (Account::receivesMail(account.Type)) {
        ServerType->setCurrentIndex(0);
        const QSignalBlocker blocker(Protocol);
        Protocol->setCurrentIndex(int(mailProtocolFromText(account.Type)));
    }

    const MailSecurity security = mailSecurityFromText(account.Security);
    FPortRule.reset(security, account.Port, chosenProtocol());
    {
        const QSignalBlocker blocker(Security);
        Security->setCurrentIndex(securityChoiceIndex(security));
    }
    SecurityWarningLbl->setVisible(security == MailSecurity::None);
    showPort(FPortRule.port());
    Auth->setCurrentIndex(int(mailAuthFromText(account.Auth)));
    PasswordCommand->setText(account.PasswordCommand);
    Keyring->setChecked(account.Keyring == QLatin1String("yes"));
    const QString folder = account.Folder.trimmed();
    Folder->setText(folder.isEmpty() ? QLatin1String(kInbox) : account.Folder);
    MoveToTrash->setChecked(account.MoveToTrash != QLatin1String("no"));
    TrashFolder->setText(account.TrashFolder);
    ServerTypeChange();
}

Account TAccountEditForm::account() const {
    Account a;
    a.Description = Description->text();
    a.Login = LoginName->text();
    a.Password = Password->text();
    a.Server = HostName->text();
    a.Type = ServerType->currentIndex() == 1 ? QStringLiteral("smtp") : mailProtocolText(chosenProtocol());
    if (a.Type == QLatin1String("imap")) {
        // The defaults are left unset, so that the record holds only what the user chose.
        if (Folder->text().trimmed().compare(QLatin1String(kInbox), Qt::CaseInsensitive) != 0)
            a.Folder = Folder->text();
        if (!MoveToTrash->isChecked()) a.MoveToTrash = QStringLiteral("no");
        a.TrashFolder = TrashFolder->text();
    }
    a.Security = mailSecurityText(securityAtChoice(Security->currentIndex()));
    a.Port = QString::number(Port->value());
    a.Auth = mailAuthText(MailAuth(Auth->currentIndex()));
    a.PasswordCommand = PasswordCommand->text();
    a.Keyring = Keyring->isChecked() ? QStringLiteral("yes") : QString();
    return a;
}

void TAccountEditForm::ServerTypeChange() {
    // An SMTP entry needs no log-on here: its boxes go away and their labels grey out.
    const bool smtp = ServerType->currentIndex() == 1;
    LoginName->setVisible(!smtp);
    Password->setVisible(!smtp);
    Keyring->setVisible(!smtp);
    Loginlbl->setEnabled(!smtp);
    pwdlbl->setEnabled(!smtp);
    Protocol->setEnabled(!smtp);
    enableFolderBoxes();
}

MailProtocol TAccountEditForm::chosenProtocol() const {
    return Protocol->currentIndex() == 1 ? MailProtocol::Imap : MailProtocol::Pop3;
}

void TAccountEditForm::ProtocolChange() {
    showPort(FPortRule.protocolChanged(chosenProtocol()));
    enableFolderBoxes();
}

void TAccountEditForm::enableFolderBoxes() {
    const bool imap = ServerType->currentIndex() != 1 && chosenProtocol() == MailProtocol::Imap;
    for (QWidget *w : std::initializer_list<QWidget *>{Folderlbl, Folder, MoveToTrash}) w->setEnabled(imap);
    const bool trash = imap && MoveToTrash->isChecked();
    TrashFolderlbl->setEnabled(trash);
    TrashFolder->setEnabled(trash);
}

// A command stands in for the stored password: that box and its keyring choice have no use then.
void TAccountEditForm::PasswordCommandChange() {
    const bool stored = PasswordCommand->text().trimmed().isEmpty();
    Password->setEnabled(stored);
    Keyring->setEnabled(stored);
}

void TAccountEditForm::SecurityChange() {
    const MailSecurity security = securityAtChoice(Security->currentIndex());
    showPort(FPortRule.securityChanged(security));
    SecurityWarningLbl->setVisible(security == MailSecurity::None);
}

void TAccountEditForm::PortEdited() {
    if (!FSettingPort) FPortRule.portTyped(quint16(Port->value()));
}

void TAccountEditForm::showPort(quint16 port) {
    FSettingPort = true;
    Port->setValue(port);
    FSettingPort = false;
}

int TAccountEditForm::execModal() {
    stayAboveActiveWindow(*this);
    return exec();
}

bool TAccountEditForm::event(QEvent *e) {
    // The hint of the control under the mouse pointer, or an empty one when it leaves.
    if (e->type() == QEvent::StatusTip) {
        HintLbl->setText(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TAccountEditForm::reserveHintRoom() {
    const int width =
        HintLbl->contentsRect().width() > 0 ? HintLbl->contentsRect().width() : HintBox->sizeHint().width();
    const QFontMetrics metrics = HintLbl->fontMetrics();
    int tallest = 5 * metrics.lineSpacing();
    for (const char *hint :
         {kDescriptionHint, kLoginHint, kPasswordHint, kHostHint, kProtocolHint, kSecurityHint, kPortHint,
          kAuthHint, kPasswordCommandHint, kKeyringHint, kFolderHint, kMoveToTrashHint, kTrashFolderHint})
        tallest = std::max(
            tallest,
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, TAccountEditForm::tr(hint))
                .height());
    if (HintLbl->minimumHeight() == tallest) return;
    HintLbl->setMinimumHeight(tallest);
    layout()->activate();  // the dialog grows now, not after the boxes were squeezed once
}

void TAccountEditForm::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    reserveHintRoom();
}

void TAccountEditForm::showEvent(QShowEvent *e) {
    if (!e->spontaneous()) {
        // The first time its owner places it; afterwards it opens where it was last.
        if (!FGeometry.isEmpty()) restoreGeometry(FGeometry);
        reserveHintRoom();
        Description->setFocus(Qt::OtherFocusReason);  // each opening starts at the first box
    }
    QDialog::showEvent(e);
}

void TAccountEditForm::hideEvent(QHideEvent *e) {
    if (!e->spontaneous()) FGeometry = saveGeometry();
    QDialog::hideEvent(e);
}

bool editAccount(TAccountEditForm &form, Account &account) {
    form.setAccount(account);
    if (form.execModal() != QDialog::Accepted) return false;
    account.takeEditedFields(form.account());
    return true;
}

}  // namespace pelnoria
