// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TEmailPreviewForm.h"

#include "platform/DisplayText.h"
#include "platform/EventWait.h"
#include "platform/OwnerPlacement.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "preview/CopyAnimation.h"
#include "preview/PreviewTexts.h"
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

#include <limits>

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
      FSettings(settings),
      FHooks(std::move(hooks)),
      FJob(paths, accounts, settings, connection, std::move(mailFactory), services.steadyClock) {
    setObjectName(QStringLiteral("EmailPreview"));
    setWindowTitle(captionText());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    attachJob();

    // The creation step.
    FClosing = 0;
    move(kDesignPosition);
    readPlacement();
    keepOnScreenWhenGrown(*this);  // its texts, filled in later, may make it larger than placed
    AutoOpenchk->setChecked(FSettings.AutoOpen);
}

TEmailPreviewForm::~TEmailPreviewForm() {
    // The job goes after the window's controls: nothing it reports may reach them then.
    FJob.disconnect(this);
}

void TEmailPreviewForm::buildControls() {
    buildHeader();
    buildProgressBlock();
    buildButtons();
    layOutControls();
    // At least the design's client area, more when the font needs it; the user may make it larger.
    const QSize hint = sizeHint();
    resize(qMax(368, hint.width()), qMax(220, hint.height()));
}

void TEmailPreviewForm::buildHeader() {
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
}

void TEmailPreviewForm::buildProgressBlock() {
    Document = plainLabel(tr("Download Progress"), QStringLiteral("Document"), this);
    DownloadSpeedLbl = plainLabel(tr("0 kb/sec"), QStringLiteral("DownloadSpeedLbl"), this);
    DownloadSpeedLbl->hide();
    AccountLbl = plainLabel(tr("Account:"), QStringLiteral("AccountLbl"), this);
    // A long subject, sender or account name wraps instead of widening the window past the screen.
    for (QLabel *l : {SubjectLbl, FromLbl, AccountLbl, Document}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    }
}

void TEmailPreviewForm::buildButtons() {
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

    connect(OpenInDefBttn, &QPushButton::clicked, this, &TEmailPreviewForm::OpenInDefBttnClick);
    connect(SaveAsBttn, &QPushButton::clicked, this, &TEmailPreviewForm::SaveAsBttClick);
    connect(Button1, &QPushButton::clicked, this, &TEmailPreviewForm::Button1Click);
}

void TEmailPreviewForm::layOutControls() {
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
}

void TEmailPreviewForm::attachJob() {
    connect(&FJob, &PreviewJob::statusText, this, &TEmailPreviewForm::setStatus);
    connect(&FJob, &PreviewJob::progress, this, &TEmailPreviewForm::showProgress);
    connect(&FJob, &PreviewJob::serverError, this, &QWidget::setWindowTitle);
    connect(&FJob, &PreviewJob::disconnected, this, &TEmailPreviewForm::showDisconnected);
    connect(&FJob, &PreviewJob::finishing, this, &TEmailPreviewForm::showFinishing);
    connect(&FJob, &PreviewJob::downloaded, this, &TEmailPreviewForm::showDownload);
}

void TEmailPreviewForm::setStatus(const QString &text) {
    if (FHooks.setStatusText) FHooks.setStatusText(text);
}

void TEmailPreviewForm::startPreview(const InboxRow &row) {
    if (!FJob.prepare(row)) return;
    const Account &account = FJob.account();
    Document->setText(tr("Connecting to ") + account.Server + QStringLiteral(" ..."));
    processPendingEvents();
    if (FJob.ended()) return;  // the end command ran among those events

    show();
    Animation->start();
    AccountLbl->setText(oneDisplayLine(account.Description, kShownChars));
    FromLbl->setText(tr("From: ") + oneDisplayLine(row.values.value(InboxRow::From), kShownChars));
    SubjectLbl->setText(tr("Subject: ") + oneDisplayLine(row.caption, kShownChars));

    if (!FJob.connectToServer()) {
        Document->setText(tr("Error while connecting"));
        Animation->stop();
    }
}

void TEmailPreviewForm::showDisconnected(bool messageGone) {
    Document->setText(messageGone ? tr("The message is no longer on the server")
                                  : tr("Download finished. Disconnected"));
}

void TEmailPreviewForm::showProgress(qint64, qint64) {
    const PreviewProgress &progress = FJob.progressShown();
    DownloadSpeedLbl->setVisible(true);
    if (const QString speed = progress.speedText(); !speed.isEmpty()) DownloadSpeedLbl->setText(speed);
    WholeMailProgress->setMaximum(progress.barMaximum());
    WholeMailProgress->setValue(progress.barValue());
    if (const QString text = progress.text(); !text.isEmpty()) Document->setText(text);
}

void TEmailPreviewForm::showFinishing(double limitKb) {
    Animation->stop();
    DownloadSpeedLbl->setText(previewLimitText(limitKb));
}

void TEmailPreviewForm::showDownload(const PreviewJob::Download &download) {
    if (download.whole()) DownloadSpeedLbl->hide();
    FViewText = download.text;
    FViewPartial = !download.whole();
    if (!download.ok()) {
        // Without a file there is nothing to open or save.
        Document->setText(tr("The message could not be saved"));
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

void TEmailPreviewForm::endWithProgram() {
    if (FJob.ended()) return;
    FJob.end();  // closing writes nothing now
    FClosing = -1;
    Animation->stop();
    hide();
}

void TEmailPreviewForm::ViewBttnClick() {
    auto *view = new TSafeMessageView(FViewText, FViewPartial, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
}

void TEmailPreviewForm::OpenInDefBttnClick() {
    const QString file = FJob.temporaryFile();
    if (file.isEmpty()) return;
    if (!FServices.urlOpener.open(QUrl::fromLocalFile(file)))
        setStatus(tr("No program could be started to open ") + file);
}

void TEmailPreviewForm::SaveAsBttClick() {
    const QString ext = FSettings.DefaultExtension;
    // The dialog adds the extension to a bare name and asks before replacing that file.
    const QString target = FServices.fileDialogs.getSaveFileName(
        tr("Save As"), QStringLiteral("Unnamed.") + ext, saveFilterText(), ext);
    if (target.isEmpty()) return;

    QFile source(FJob.temporaryFile());
    QSaveFile out(target);  // the user agreed to replace it; on failure it stays whole
    QString error;
    if (!source.open(QIODevice::ReadOnly))
        error = source.errorString();
    else if (!out.open(QIODevice::WriteOnly) || out.write(source.readAll()) < 0 || !out.commit())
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
    if (!FJob.finished()) FJob.finish(0);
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
