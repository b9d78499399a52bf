// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TEmailPreviewForm.h"

#include "dialup/ConnectionStep.h"
#include "platform/DisplayText.h"
#include "platform/EventWait.h"
#include "platform/OwnerPlacement.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "preview/CopyAnimation.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewTexts.h"
#include "preview/PreviewedMessage.h"
#include "preview/TSafeMessageView.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace pelnoria {

namespace {

QString captionText() { return TEmailPreviewForm::tr("Email Preview"); }
QString saveFilterText() {
    return TEmailPreviewForm::tr(
        "Outlook *.eml (*.eml);;Internet Mail *.msg (*.msg);;Text File *.txt (*.txt)");
}
constexpr QPoint kDesignPosition(368, 213);
constexpr int kShownChars = 300;  // of a subject, a sender or an account name

QLabel *plainLabel(const QString &text, const QString &name, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // ampersands are shown as they are
    return label;
}

}  // namespace

TEmailPreviewForm::TEmailPreviewForm(Services &services, const ProgramPaths &paths,
                                     const AccountTable &accounts, ProgramSettings &settings,
                                     ConnectionStep &connection, MailControlFactory mailFactory, Hooks hooks,
                                     QWidget *parent)
    : QDialog(parent),
      FServices(services),
      FPaths(paths),
      FAccounts(accounts),
      FSettings(settings),
      FConnection(connection),
      FMailFactory(std::move(mailFactory)),
      FHooks(std::move(hooks)) {
    setObjectName(QStringLiteral("EmailPreview"));
    setWindowTitle(captionText());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);  // the step timer stops itself
    Timer1.setInterval(0);       // the next turn of the event loop, outside the control's event
    connect(&Timer1, &QTimer::timeout, this, &TEmailPreviewForm::Timer1Timer);

    Mail = FMailFactory();
    attachMail();

    // The creation step.
    FClosing = 0;
    FMessageNumber = 0;
    FDownloadLimit = FSettings.DownloadLimit;
    move(kDesignPosition);
    readPlacement();
    keepOnScreenWhenGrown(*this);  // its texts, filled in later, may make it larger than placed
    AutoOpenchk->setChecked(FSettings.AutoOpen);
}

TEmailPreviewForm::~TEmailPreviewForm() {
    // Freeing the control drops its connection; it must not call back into a half-destroyed window.
    if (Mail) Mail->disconnect(this);
}

void TEmailPreviewForm::buildControls() {
    Animation = new CopyAnimation(this);
    Animation->setObjectName(QStringLiteral("Animation"));
    Animation->setMinimumSize(Animation->sizeHint());
    Animation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    SubjectLbl = plainLabel(tr("Subject:"), QStringLiteral("SubjectLbl"), this);
    FromLbl = plainLabel(tr("From:"), QStringLiteral("FromLbl"), this);
    WholeMailProgress = new QProgressBar(this);
    WholeMailProgress->setObjectName(QStringLiteral("WholeMailProgress"));
    WholeMailProgress->setRange(0, 100);
    WholeMailProgress->setValue(0);
    WholeMailProgress->setTextVisible(false);
    WholeMailProgress->setMinimumWidth(289);

    Document = plainLabel(tr("Download Progress"), QStringLiteral("Document"), this);
    DownloadSpeedLbl = plainLabel(tr("0 kb/sec"), QStringLiteral("DownloadSpeedLbl"), this);
    DownloadSpeedLbl->hide();
    AccountLbl = plainLabel(tr("Account:"), QStringLiteral("AccountLbl"), this);

    AutoOpenchk = new QCheckBox(tr("&AutoOpen"), this);
    AutoOpenchk->setObjectName(QStringLiteral("AutoOpenchk"));
    OpenInDefBttn = new QPushButton(tr("&Open "), this);
    OpenInDefBttn->setObjectName(QStringLiteral("OpenInDefBttn"));
    OpenInDefBttn->setDefault(true);
    OpenInDefBttn->setEnabled(false);
    SaveAsBttn = new QPushButton(tr("&Save As"), this);
    SaveAsBttn->setObjectName(QStringLiteral("SaveAsBttn"));
    SaveAsBttn->setEnabled(false);
    ViewBttn = new QPushButton(tr("&View"), this);
    ViewBttn->setObjectName(QStringLiteral("ViewBttn"));
    ViewBttn->setEnabled(false);
    connect(ViewBttn, &QPushButton::clicked, this, &TEmailPreviewForm::ViewBttnClick);
    Button1 = new QPushButton(tr("&Close/Abort"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    for (QPushButton *b : {OpenInDefBttn, SaveAsBttn, Button1}) b->setMinimumSize(81, 25);
    // A long subject, sender or account name wraps instead of widening the window past the screen.
    for (QLabel *l : {SubjectLbl, FromLbl, AccountLbl, Document}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    }

    connect(OpenInDefBttn, &QPushButton::clicked, this, &TEmailPreviewForm::OpenInDefBttnClick);
    connect(SaveAsBttn, &QPushButton::clicked, this, &TEmailPreviewForm::SaveAsBttClick);
    connect(Button1, &QPushButton::clicked, this, &TEmailPreviewForm::Button1Click);

    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(8);
    facts->addWidget(plainLabel(tr("Downloaded:"), QStringLiteral("Label1"), this), 0, 0);
    facts->addWidget(Document, 0, 1);
    facts->addWidget(plainLabel(tr("Speed:"), QStringLiteral("Label2"), this), 1, 0);
    facts->addWidget(DownloadSpeedLbl, 1, 1);
    facts->addWidget(plainLabel(tr("Account:"), QStringLiteral("Label3"), this), 2, 0);
    facts->addWidget(AccountLbl, 2, 1);
    facts->setColumnStretch(1, 1);
    // Beside the facts, so that the row of the window's own buttons stays as it is.
    facts->addWidget(ViewBttn, 0, 2, 2, 1, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AutoOpenchk);
    buttons->addStretch();
    buttons->addWidget(OpenInDefBttn);
    buttons->addWidget(SaveAsBttn);
    buttons->addWidget(Button1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(16, 8, 16, 8);
    main->addWidget(Animation);
    main->addWidget(SubjectLbl);
    main->addWidget(FromLbl);
    main->addWidget(WholeMailProgress);
    main->addLayout(facts);
    main->addStretch();
    main->addLayout(buttons);

    // At least the design's client area, more when the font needs it; the user may make it larger.
    const QSize hint = sizeHint();
    resize(qMax(368, hint.width()), qMax(220, hint.height()));
}

void TEmailPreviewForm::attachMail() {
    Mail->setObjectName(QStringLiteral("Mail"));
    connect(Mail.get(), &MailControl::OnDone, this, &TEmailPreviewForm::MailDone);
    connect(Mail.get(), &MailControl::OnDebug, this, &TEmailPreviewForm::MailDebug);
    connect(Mail.get(), &MailControl::OnProgress, this, &TEmailPreviewForm::MailProgress);
    connect(Mail.get(), &MailControl::OnAsyncError, this, &TEmailPreviewForm::MailAsyncError);
}

void TEmailPreviewForm::setStatus(const QString &text) {
    if (FHooks.setStatusText) FHooks.setStatusText(text);
}

void TEmailPreviewForm::startPreview(const InboxRow &row) {
    if (FEnded) return;
    const bool online = FConnection.connect();
    if (FEnded) return;  // ended during the dial
    if (!online) {
        setStatus(tr("No internet connection could be established"));
        return;
    }
    const int accountIndex = row.accountIndex();  // a value that is no number reads as 0
    const int messageNumber = row.messageNumber();
    if (accountIndex < 0 || accountIndex >= FAccounts.count()) {
        setStatus(tr("The account of this message is no longer set up"));
        return;
    }
    const Account account = FAccounts.row(accountIndex);

    Mail->Flags = MailControl::kFlagsMessage;
    Mail->MessageID = QString::number(messageNumber);
    Mail->Host = account.Server;
    Mail->LogonName = account.Login;
    Mail->LogonPassword = account.Password;
    Mail->Security = FAccounts.securityOf(accountIndex);
    Mail->Port = FAccounts.portOf(accountIndex);
    Mail->Auth = FAccounts.authOf(accountIndex);
    Mail->ConnectType = 1;
    Mail->Debug = 0;  // nothing of the log-on exchange is collected
    if (FAccounts.usesPasswordCommand(accountIndex)) {
        setStatus(tr("Running the password command of ") + account.Description + QStringLiteral(" ..."));
        const PasswordCommand::Result result =
            FPasswordCommand.run(account.PasswordCommand, [this] { return FEnded; });
        if (FEnded) return;  // the end command ran during the wait
        if (!result.ok) {
            setStatus(account.Description + QStringLiteral(": ") + result.error);
            return;
        }
        Mail->LogonPassword = result.secret;
    }
    FMessageNumber = messageNumber;
    FUniqueId = row.uniqueId;
    FSizeBytes = row.sizeBytes;

    const QString connecting = tr("Connecting to ") + account.Server + QStringLiteral(" ...");
    setStatus(connecting);
    Document->setText(connecting);
    processPendingEvents();
    if (FEnded) return;  // the end command ran among those events

    FCycleState = PreviewConnecting;
    show();
    Animation->start();
    AccountLbl->setText(oneDisplayLine(account.Description, kShownChars));
    FromLbl->setText(tr("From: ") + oneDisplayLine(row.values.value(InboxRow::From), kShownChars));
    SubjectLbl->setText(tr("Subject: ") + oneDisplayLine(row.caption, kShownChars));

    FProgress.start();
    try {
        Mail->Connect();
    } catch (const std::exception &) {
        FProgress.stop();
        Document->setText(tr("Error while connecting"));
        setStatus(tr("Error while connecting"));
        Animation->stop();
    }
}

void TEmailPreviewForm::MailDone() {
    switch (FCycleState) {
        case PreviewConnecting:
            setStatus(tr("Connected"));
            if (Mail->PopMessageCount() != 0 && !findMessageAgain()) {
                // Another program removed it since the check: its number may name another message now.
                FMessageGone = true;
                setStatus(tr("The message is no longer on the server"));
                FCycleState = PreviewDisconnecting;
                FNextStep = DisconnectStep;
            } else if (Mail->PopMessageCount() != 0) {
                setStatus(tr("%n mail found", nullptr, Mail->PopMessageCount()));
                FCycleState = PreviewRetrieving;
                FNextStep = RetrieveStep;
                FProgress.serverReached();
            } else {
                Timer1.stop();
                setStatus(tr("No mail waiting"));
                FCycleState = PreviewDisconnecting;
                FNextStep = DisconnectStep;
                setStatus(tr("Disconnecting"));
            }
            FStepBusy = false;
            Timer1.start();
            break;
        case PreviewRetrieving:
            finishStep(0);  // the whole message has arrived
            break;
        case PreviewDisconnecting:
            setStatus(tr("Disconnected"));
            FCycleState = PreviewIdle;
            Document->setText(FMessageGone ? tr("The message is no longer on the server")
                                           : tr("Download finished. Disconnected"));
            FStepBusy = false;
            break;
        case PreviewIdle:
            break;
    }
}

// The check's number may name another message by now (see findPreviewedMessage).
bool TEmailPreviewForm::findMessageAgain() {
    const std::optional<int> number = findPreviewedMessage(*Mail, FMessageNumber, FUniqueId, FSizeBytes);
    if (!number) return false;
    FMessageNumber = *number;
    Mail->MessageID = QString::number(*number);
    return true;
}

void TEmailPreviewForm::Timer1Timer() {
    Timer1.stop();
    if (FEnded || FStepBusy) return;
    FStepBusy = true;
    switch (FNextStep) {
        case RetrieveStep:
            Mail->Debug = 1;  // from now on OnDebug reports the traffic, which is the message
            FCycleState = PreviewRetrieving;
            setStatus(tr("Retrieving Message #") + QString::number(FMessageNumber));
            Mail->Retrieve(MailControl::kFlagsHeader, FMessageNumber);
            break;
        case DisconnectStep:
            FCycleState = PreviewDisconnecting;
            setStatus(tr("Disconnecting..."));
            Mail->setAction(MailControl::kActionQuit);
            break;
        case NoStep:
            FStepBusy = false;
            break;
    }
}

void TEmailPreviewForm::MailDebug(const QString &message) {
    if (FFinished) return;
    FCollector.addPiece(message);
    if (!FCollector.reachedLimit(FDownloadLimit)) return;
    // A message just under the limit may end inside the piece that crossed it: then it is whole,
    // and is written as such instead of as a cut message with the end of the data left in.
    const qint64 serverSize = FMessageNumber > 0 ? Mail->MessageSize(FMessageNumber - 1) : 0;
    // The control's progress for this piece would come after the connection is dropped: the
    // display counts it now, so a cut message shows what was kept, not the piece before.
    if (serverSize > 0) MailProgress(FCollector.size(), serverSize);
    finishStep(FCollector.holdsWholeMessage(serverSize) ? 0 : FDownloadLimit);
}

void TEmailPreviewForm::MailProgress(qint64 received, qint64 total) {
    FProgress.update(received, total);
    DownloadSpeedLbl->setVisible(true);
    if (const QString speed = FProgress.speedText(); !speed.isEmpty()) DownloadSpeedLbl->setText(speed);
    WholeMailProgress->setMaximum(FProgress.barMaximum());
    WholeMailProgress->setValue(FProgress.barValue());
    if (const QString text = FProgress.text(); !text.isEmpty()) Document->setText(text);
}

void TEmailPreviewForm::MailAsyncError(int, const QString &errorMessage) { setWindowTitle(errorMessage); }

void TEmailPreviewForm::finishStep(double limitKb) {
    FFinished = true;
    Animation->stop();
    Mail->Debug = 0;
    DownloadSpeedLbl->setText(previewLimitText(limitKb));
    setStatus(tr("Download ended"));

    if (limitKb != 0 && FSettings.NotCompleteMessage) FCollector.appendPartialNote();
    if (limitKb == 0) {
        MailProgress(FCollector.size(), FCollector.size());
        FCollector.cutEndOfData();
        DownloadSpeedLbl->hide();
    }

    const PreviewFileResult written = writePreviewFile(FPaths.messagesDir(), FSettings.DefaultExtension,
                                                       FCollector.text() + QByteArrayLiteral("\r\n"));
    FTempFile = written.path;
    dropConnection();

    FCycleState = PreviewIdle;
    FViewText = FCollector.text();
    FViewPartial = limitKb != 0;
    FCollector.clear();
    FProgress.stop();
    if (!written.ok()) {
        // Without a file there is nothing to open or save; the user reads why.
        Document->setText(tr("The message could not be saved"));
        setStatus(written.error);
        return;
    }
    OpenInDefBttn->setEnabled(true);
    SaveAsBttn->setEnabled(true);
    ViewBttn->setEnabled(true);

    if (AutoOpenchk->isChecked() && FClosing == 0) {
        OpenInDefBttnClick();
        close();
    }
}

void TEmailPreviewForm::dropConnection() {
    // Dropped without logging out: the instance that carries the connection goes, a fresh idle
    // one without handlers takes its place. The old one is deleted only after the event handler
    // that got us here has returned.
    Timer1.stop();  // a step still due must not reach the fresh control
    FNextStep = NoStep;
    if (Mail) {
        Mail->disconnect(this);
        Mail.release()->deleteLater();
    }
    Mail = FMailFactory();
    Mail->setObjectName(QStringLiteral("Mail"));
}

void TEmailPreviewForm::endWithProgram() {
    if (FEnded) return;
    FEnded = true;
    FFinished = true;  // closing writes nothing now
    FClosing = -1;
    FProgress.stop();
    Animation->stop();
    dropConnection();
    FCycleState = PreviewIdle;
    FCollector.clear();
    hide();
}

void TEmailPreviewForm::ViewBttnClick() {
    auto *view = new TSafeMessageView(FViewText, FViewPartial, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
}

void TEmailPreviewForm::OpenInDefBttnClick() {
    if (FTempFile.isEmpty()) return;
    if (!FServices.urlOpener.open(QUrl::fromLocalFile(FTempFile)))
        setStatus(tr("No program could be started to open ") + FTempFile);
}

void TEmailPreviewForm::SaveAsBttClick() {
    const QString ext = FSettings.DefaultExtension;
    // The dialog adds the extension to a bare name and asks before replacing that file.
    const QString target = FServices.fileDialogs.getSaveFileName(
        tr("Save As"), QStringLiteral("Unnamed.") + ext, saveFilterText(), ext);
    if (target.isEmpty()) return;

    QFile source(FTempFile);
    QSaveFile out(target);  // the user agreed to replace it; on failure it stays whole
    QString error;
    if (!source.open(QIODevice::ReadOnly))
        error = source.errorString();
    else if (!out.open(QIODevice::WriteOnly))
        error = out.errorString();
    else if (out.write(source.readAll()) < 0 || !out.commit())
        error = out.errorString();
    if (!error.isEmpty())
        FServices.messageBoxes.show(
            MessageBoxes::Icon::Error, tr("Save As"),
            tr("The message could not be saved as ") + target + QStringLiteral(":\r") + error);
}

void TEmailPreviewForm::Button1Click() {
    FClosing = -1;
    close();
}

void TEmailPreviewForm::reject() { Button1Click(); }

void TEmailPreviewForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // restored from the task bar: not a new showing
    FClosing = 0;
    if (FHooks.setAutoCheckTimerEnabled) FHooks.setAutoCheckTimerEnabled(false);
    if (FHooks.setBusy) FHooks.setBusy(true);
}

void TEmailPreviewForm::closeEvent(QCloseEvent *event) {
    FClosing = -1;
    // What has arrived so far goes to a file, and the connection is dropped.
    if (!FFinished) finishStep(0);
    if (FSettings.AutoCheck && FHooks.setAutoCheckTimerEnabled) FHooks.setAutoCheckTimerEnabled(true);
    writePlacement();
    if (FHooks.setBusy) FHooks.setBusy(false);
    setStatus(tr("Ready"));
    event->accept();
}

void TEmailPreviewForm::readPlacement() {
    try {
        TRegistry reg(FServices.registry);
        reg.OpenKey(storeKeyPath(QStringLiteral("EmailPreview")), true);
        QPoint at = pos();
        if (reg.ValueExists(QStringLiteral("Top"))) at.setY(reg.ReadInteger(QStringLiteral("Top")));
        if (reg.ValueExists(QStringLiteral("Left"))) at.setX(reg.ReadInteger(QStringLiteral("Left")));
        QSize size = this->size();
        if (reg.ValueExists(QStringLiteral("Width")) && reg.ValueExists(QStringLiteral("Height")))
            size = QSize(reg.ReadInteger(QStringLiteral("Width")), reg.ReadInteger(QStringLiteral("Height")))
                       .expandedTo(minimumSizeHint());
        setGeometry(keepOnScreen(QRect(at, size)));
    } catch (const ERegistryException &e) {
        // A damaged position costs only the place of the window: it opens at its design place.
        setStatus(tr("The place of the Email Preview window could not be read: ") + e.message());
    }
}

void TEmailPreviewForm::writePlacement() {
    FSettings.AutoOpen = AutoOpenchk->isChecked();
    try {
        TRegistry reg(FServices.registry);
        reg.OpenKey(storeKeyPath(QStringLiteral("EmailPreview")), true);
        if (!isMinimized()) {
            if (windowPlacesAreKnown()) {
                reg.WriteInteger(QStringLiteral("Top"), y());
                reg.WriteInteger(QStringLiteral("Left"), x());
            }
            reg.WriteInteger(QStringLiteral("Width"), width());
            reg.WriteInteger(QStringLiteral("Height"), height());
        }
        reg.WriteBool(QStringLiteral("AutoOpen"), FSettings.AutoOpen);
    } catch (const ERegistryException &e) {
        setStatus(tr("The Email Preview settings could not be stored: ") + e.message());
    }
}

}  // namespace pelnoria
