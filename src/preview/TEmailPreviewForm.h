// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"
#include "inbox/InboxRow.h"
#include "preview/PreviewJob.h"
#include "settings/PasswordCommand.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pelnoria {

class AccountTable;
class ConnectionStep;
class CopyAnimation;
class ProgramPaths;
struct ProgramSettings;
struct Services;

// The "Email Preview" window: downloads one message of the inbox list up to the size limit into
// a private file, which the user then opens with the desktop's program for it or saves. The
// download is a preview job's (PreviewJob); the window shows its progress and its result. A new
// one is made for every preview,
// with the Inbox Preview window as its parent: a window of its own that stays above its owner.
class TEmailPreviewForm final : public QDialog {
    Q_OBJECT
public:
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;

    // What the window needs of the Inbox Preview window and the main form.
    struct Hooks {
        std::function<void(const QString &)> setStatusText;  // status bar and activity list
        std::function<void(bool)> setBusy;                   // the Inbox Preview window's busy state
        std::function<void(bool)> setAutoCheckTimerEnabled;  // the main form's auto-check timer
    };

    enum CycleState {
        PreviewIdle = PreviewJob::Idle,
        PreviewConnecting = PreviewJob::Connecting,
        PreviewRetrieving = PreviewJob::Retrieving,
        PreviewDisconnecting = PreviewJob::Disconnecting
    };

    TEmailPreviewForm(Services &services, const ProgramPaths &paths, const AccountTable &accounts,
                      ProgramSettings &settings, ConnectionStep &connection, MailControlFactory mailFactory,
                      Hooks hooks, QWidget *parent = nullptr);
    ~TEmailPreviewForm() override;

    // Connects to the row's account and starts downloading its message. The caller has made sure
    // that a row is selected. Without an internet connection the window stays hidden.
    void startPreview(const InboxRow &row);
    // Runs the password command of an account that has one, before the connection.
    PasswordCommand &passwordCommand() { return FJob.passwordCommand(); }

    // The program is ending: the download stops where it is, the connection is dropped, and
    // nothing more is written, opened or reported. The window is hidden and stays until freed.
    void endWithProgram();
    bool endedWithProgram() const { return FJob.ended(); }

    CycleState cycleState() const { return CycleState(FJob.state()); }
    QString temporaryFile() const { return FJob.temporaryFile(); }
    MailControl *mail() const { return FJob.mail(); }

public slots:
    void reject() override;  // Esc presses "&Close/Abort"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildHeader();         // the animation, subject, sender and the progress bar
    void buildProgressBlock();  // what was downloaded, how fast, from which account
    void buildButtons();
    void layOutControls();
    void attachJob();
    void setStatus(const QString &text);

    void showProgress(qint64 received, qint64 total);
    void showDisconnected(bool messageGone);
    void showFinishing(double limitKb);
    void showDownload(const PreviewJob::Download &download);
    void OpenInDefBttnClick();
    void SaveAsBttClick();
    void Button1Click();
    void ViewBttnClick();

    void readPlacement();
    void writePlacement();

    Services &FServices;
    ProgramSettings &FSettings;
    Hooks FHooks;

    PreviewJob FJob;
    int FClosing = 0;  // -1 once the user closed or aborted: no automatic opening then

    CopyAnimation *Animation = nullptr;
    QLabel *SubjectLbl = nullptr, *FromLbl = nullptr, *Document = nullptr, *DownloadSpeedLbl = nullptr,
           *AccountLbl = nullptr;
    QProgressBar *WholeMailProgress = nullptr;
    QCheckBox *AutoOpenchk = nullptr;
    QPushButton *OpenInDefBttn = nullptr, *SaveAsBttn = nullptr, *Button1 = nullptr;
    // "View": the download shown inside the program (TSafeMessageView).
    QPushButton *ViewBttn = nullptr;
    QByteArray FViewText;
    bool FViewPartial = false;
};

}  // namespace pelnoria
