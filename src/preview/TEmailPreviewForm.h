// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"
#include "inbox/InboxRow.h"
#include "platform/SteadyClock.h"
#include "preview/MessageCollector.h"
#include "preview/PreviewProgress.h"
#include "settings/PasswordCommand.h"

#include <QDialog>
#include <QTimer>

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
// a private file, which the user then opens with the desktop's program for it or saves. It runs
// its own connect and retrieve cycle on its own mail control. A new one is made for every preview,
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
        PreviewIdle = 0,
        PreviewConnecting = 7,
        PreviewRetrieving = 1,
        PreviewDisconnecting = 9
    };
    enum NextStep { NoStep = 0, RetrieveStep = 13, DisconnectStep = 8 };

    TEmailPreviewForm(Services &services, const ProgramPaths &paths, const AccountTable &accounts,
                      ProgramSettings &settings, ConnectionStep &connection, MailControlFactory mailFactory,
                      Hooks hooks, QWidget *parent = nullptr);
    ~TEmailPreviewForm() override;

    // Connects to the row's account and starts downloading its message. The caller has made sure
    // that a row is selected. Without an internet connection the window stays hidden.
    void startPreview(const InboxRow &row);
    // Runs the password command of an account that has one, before the connection.
    PasswordCommand &passwordCommand() { return FPasswordCommand; }
    // The clock the download speed is measured on.
    void setSteadyClock(const SteadyClock &clock) { FProgress.setClock(clock); }

    // The program is ending: the download stops where it is, the connection is dropped, and
    // nothing more is written, opened or reported. The window is hidden and stays until freed.
    void endWithProgram();
    bool endedWithProgram() const { return FEnded; }

    CycleState cycleState() const { return FCycleState; }
    QString temporaryFile() const { return FTempFile; }
    MailControl *mail() const { return Mail.get(); }

public slots:
    void reject() override;  // Esc presses "&Close/Abort"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void attachMail();
    void setStatus(const QString &text);

    void MailDone();
    void MailDebug(const QString &message);
    void MailProgress(qint64 received, qint64 total);
    void MailAsyncError(int errorCode, const QString &errorMessage);
    void Timer1Timer();
    void OpenInDefBttnClick();
    void SaveAsBttClick();
    void Button1Click();
    void ViewBttnClick();

    // Finds the previewed message by the unique id the check saw; false when it is gone.
    bool findMessageAgain();
    void finishStep(double limitKb);
    void dropConnection();
    void readPlacement();
    void writePlacement();

    Services &FServices;
    const ProgramPaths &FPaths;
    const AccountTable &FAccounts;
    ProgramSettings &FSettings;
    ConnectionStep &FConnection;
    MailControlFactory FMailFactory;
    Hooks FHooks;

    std::unique_ptr<MailControl> Mail;
    PasswordCommand FPasswordCommand;
    QTimer Timer1;

    CycleState FCycleState = PreviewIdle;
    NextStep FNextStep = NoStep;
    bool FStepBusy = false;
    int FMessageNumber = 0;
    QString FUniqueId;          // UIDL at check time; empty when the server had none
    qint64 FSizeBytes = 0;      // as the check listed it
    bool FMessageGone = false;  // the server no longer holds the message of that id
    // The bar, the progress text and the speed; seconds on the program's steady clock.
    PreviewProgress FProgress{SteadyClock::system()};
    double FDownloadLimit = 25;
    int FClosing = 0;        // -1 once the user closed or aborted: no automatic opening then
    bool FFinished = false;  // the finish step has run
    bool FEnded = false;     // the program is ending
    MessageCollector FCollector;
    QString FTempFile;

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
