// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainForm.h"

#include "BuildConfig.h"
#include "app/CommandLine.h"
#include "app/PreviewFileCleanup.h"
#include "app/StatusNotifierItem.h"
#include "platform/Artwork.h"
#include "platform/EventWait.h"
#include "platform/ProgramFlags.h"
#include "settings/StorePaths.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>

namespace pelnoria {

TMainForm::TMainForm(ProgramFlags &flags, Commands commands, QStringList arguments, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen),
      m_flags(flags),
      m_commands(std::move(commands)),
      m_arguments(std::move(arguments)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));  // the splash, as task switchers name it
    setWindowIcon(programIcon());
    SplashTimer.setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer.setInterval(2500);
    SplashTimer.setSingleShot(true);
    connect(&SplashTimer, &QTimer::timeout, this, &TMainForm::SplashImageClick);
    AutoCheckTimer.setObjectName(QStringLiteral("AutoCheckTimer"));
    AutoCheckTimer.setRepeating(true);
    TrayFlashTimer.setObjectName(QStringLiteral("TrayFlashTimer"));
    TrayFlashTimer.setRepeating(true);
    connect(&TrayFlashTimer, &DeadlineTimer::timeout, this, [this] {
        m_trayFrame = 1 - m_trayFrame;
        TrayIcon->setIcon(m_flashIcons[m_trayFrame]);
    });
    buildSplash();
    buildTray();
    setTrayProbe(&QSystemTrayIcon::isSystemTrayAvailable, SteadyClock::system());
}

TMainForm::~TMainForm() = default;

void TMainForm::setStatusNotifierBus(const QDBusConnection &bus) {
    m_sniBus = bus;
    // Asked at once, as Qt asks when it makes its tray icon: both see the same panel.
    if (!m_sni && StatusNotifierItem::hostAvailable(m_sniBus)) m_hasTray = startStatusNotifier() || m_hasTray;
}

// Made when a StatusNotifierItem panel is there; shown with the splash, as Qt's icon would be.
bool TMainForm::startStatusNotifier() {
    m_sni = std::make_unique<StatusNotifierItem>(m_sniBus, QStringLiteral("Pelnoria"));
    m_sni->setIcon(programIcon());
    m_sni->setAttentionIcon(trayAnimationIcon(0));
    m_sni->setNeedsAttention(m_sniAttention);
    connect(m_sni.get(), &StatusNotifierItem::activated, this,
            [this] { trayGesture(TrayGesture::Activate); });
    connect(m_sni.get(), &StatusNotifierItem::secondaryActivated, this,
            [this] { trayGesture(TrayGesture::MiddleClick); });
    connect(m_sni.get(), &StatusNotifierItem::contextMenuRequested, this,
            [this](const QPoint &at) { TrayPopupMenu->popup(at); });
    updateToolTip();
    // Shown only when the splash has shown the tray; before that the item waits, like Qt's icon.
    if (SplashTimer.isActive() || isVisible()) {
        if (!m_sni->show()) {
            std::fprintf(stderr, "pelnoria: %s\n", qPrintable(m_sni->errorText()));
            m_sni.reset();
            return false;
        }
    }
    TrayIcon->hide();  // one icon in the panel, not Qt's beside this one
    return true;
}

void TMainForm::trayGesture(TrayGesture gesture) {
    switch (gesture) {
        case TrayGesture::Click:  // an XEmbed tray's first click, also the start of a double click
            TrayIconClick();
            break;
        case TrayGesture::DoubleClick:
        case TrayGesture::Activate:  // a StatusNotifierItem panel's click: it has no double click
            TrayIconClick();
            if (m_commands.showInboxPreview) m_commands.showInboxPreview();
            break;
        case TrayGesture::MiddleClick:
            if (m_commands.checkForMail) m_commands.checkForMail();
            break;
    }
}

void TMainForm::buildSplash() {
    setFixedSize(kSplashWidth, kSplashHeight);
    SplashImage = new QLabel(this);
    SplashImage->setObjectName(QStringLiteral("SplashImage"));
    SplashImage->setScaledContents(true);
    // The picture is drawn when the splash shows (startSplash), for the screen it shows on: the
    // windows that show first at start do not wait for it.
    SplashImage->setGeometry(rect());

    auto label = [this](const char *name, const QString &text, int top, int pointSize) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        QFont f = l->font();
        f.setPointSize(pointSize);
        l->setFont(f);
        l->setGeometry(24, top, width() - 48, l->sizeHint().height() + 4);
        return l;
    };
    Label1 = label("Label1", tr("Quorvane Pelnoria Freeware Edition"), 86, 11);
    VersionLbl = label("VersionLbl", tr("Version ") + QLatin1String(build::kProgramVersion), 110, 10);
    Label2 = label("Label2", tr("Free software. Keep your mailbox under control."), height() - 34, 8);
}

QAction *TMainForm::addItem(const QString &objectName, const QString &caption,
                            const std::function<void()> &command) {
    QAction *a = TrayPopupMenu->addAction(caption);
    a->setObjectName(objectName);
    a->setEnabled(bool(command));
    if (command) connect(a, &QAction::triggered, this, [command] { command(); });
    return a;
}

void TMainForm::buildTray() {
    TrayPopupMenu = new QMenu(this);
    TrayPopupMenu->setObjectName(QStringLiteral("TrayPopupMenu"));
    QAction *showPreview =
        addItem(QStringLiteral("CheckNewMessage"), tr("Show Inbox &Preview"), m_commands.showInboxPreview);
    QFont bold = showPreview->font();
    bold.setBold(true);
    showPreview->setFont(bold);  // the default item, run by a double click
    addItem(QStringLiteral("ShowInboxNotifier1"), tr("Show Inbox &Notifier"), m_commands.showInboxNotifier);
    AccountSettings1 =
        addItem(QStringLiteral("AccountSettings1"), tr("&Account Setup..."), m_commands.accountSetup);
    ProgramSettings1 =
        addItem(QStringLiteral("ProgramSettings1"), tr("Program &Settings..."), m_commands.programSettings);
    TrayPopupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(QStringLiteral("PelnoriaHomepage1"), tr("Pelnoria &Homepage"), m_commands.homepage);
    addItem(QStringLiteral("CheckforUpdate"), tr("Pelnoria Auto&Update"), m_commands.autoUpdate);
    TrayPopupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    addItem(QStringLiteral("End1"), tr("&End whole program"), [this] { End1Click(); });

    TrayIcon = new QSystemTrayIcon(programIcon(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Pelnoria"));
    TrayIcon->setContextMenu(TrayPopupMenu);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) trayGesture(TrayGesture::Click);
        if (reason == QSystemTrayIcon::DoubleClick) trayGesture(TrayGesture::DoubleClick);
        if (reason == QSystemTrayIcon::MiddleClick) trayGesture(TrayGesture::MiddleClick);
    });
}

// Drawn for the pixel ratio of the screen the form shows on, so the picture stays sharp there.
void TMainForm::showSplashPicture() {
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const qreal dpr = shownOn ? shownOn->devicePixelRatio() : devicePixelRatioF();
    const QPixmap current = SplashImage->pixmap();
    if (!current.isNull() && qFuzzyCompare(current.devicePixelRatio(), dpr)) return;
    SplashImage->setPixmap(QPixmap::fromImage(splashPicture(dpr)));
}

void TMainForm::setTrayProbe(std::function<bool()> probe, SteadyClock &clock) {
    m_trayProbe = std::move(probe);
    m_hasTray = m_trayProbe();
    m_trayWatch.setClock(clock);
    m_trayWatch.setRepeating(true);
    connect(&m_trayWatch, &DeadlineTimer::timeout, this, &TMainForm::probeTray, Qt::UniqueConnection);
}

// Qt offers no signal for a tray that appears, so the form asks on a timer until one is there.
// (Qt notices an XEmbed tray that comes later; whether a D-Bus tray is there it decides once per
// process, so a D-Bus-only panel that starts later is not seen.)
void TMainForm::probeTray() {
    if (m_hasTray) return;
    if (StatusNotifierItem::hostAvailable(m_sniBus)) {
        if (!startStatusNotifier()) return;
    } else {
        if (!m_trayProbe()) return;
        // Shown anew, so that Qt places it in the tray that is there now.
        TrayIcon->hide();
        TrayIcon->show();
    }
    m_hasTray = true;
    m_trayWatch.stop();
    emit trayAppeared();
}

void TMainForm::setAccountFailures(const QStringList &lines) {
    m_failureLines = lines;
    updateToolTip();
}

void TMainForm::setWaitingCount(int count) {
    m_waitingCount = count;
    updateToolTip();
}

QString TMainForm::trayToolTip() const {
    // Qt reads a tip as rich text only when its first line begins with a tag; the program's name
    // comes first, and the lines are single lines already, so the tip shows as plain text.
    QString tip = QStringLiteral("Pelnoria");
    if (m_waitingCount == 0) tip += tr(" — no messages waiting");
    if (m_waitingCount == 1) tip += tr(" — 1 message waiting");
    if (m_waitingCount > 1) tip += tr(" — %n messages waiting", nullptr, m_waitingCount);
    if (!m_failureLines.isEmpty())
        tip += tr("\nThese accounts could not be checked:\n") + m_failureLines.join(QLatin1Char('\n'));
    return tip;
}

void TMainForm::updateToolTip() {
    const QString tip = trayToolTip();
    TrayIcon->setToolTip(tip);
    if (m_sni) m_sni->setToolTip(tip.section(QLatin1Char('\n'), 0, 0), tip.section(QLatin1Char('\n'), 1));
}

void TMainForm::setTrayFlashing(bool flashing) {
    if (flashing == trayFlashing()) return;  // a flashing icon keeps its rhythm
    if (m_sni) {
        m_sniAttention = flashing;
        m_sni->setNeedsAttention(flashing);
        return;
    }
    if (flashing) {
        if (m_flashIcons[0].isNull())  // drawn once, not at every change
            for (int frame : {0, 1}) m_flashIcons[frame] = trayAnimationIcon(frame);
        m_trayFrame = 0;
        TrayIcon->setIcon(m_flashIcons[m_trayFrame]);
        TrayFlashTimer.start(kTrayFlashMs);
    } else {
        TrayFlashTimer.stop();
        m_trayFrame = -1;
        TrayIcon->setIcon(programIcon());
    }
}

void TMainForm::TrayIconClick() { m_flags.NewMailAcknowledged = true; }

void TMainForm::startSplash() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - rect().center());
    }
    showSplashPicture();
    // The tray comes with the splash, once every window its menu reaches exists.
    if (m_sni) {
        if (!m_sni->show()) {
            std::fprintf(stderr, "pelnoria: %s\n", qPrintable(m_sni->errorText()));
            m_sni.reset();
            m_hasTray = m_trayProbe();
        }
    }
    if (!m_sni && hasTray())
        TrayIcon->show();
    else if (!hasTray())
        m_trayWatch.start(kTrayProbeIntervalMs);
    show();
    SplashTimer.start();
}

void TMainForm::mousePressEvent(QMouseEvent *) { SplashImageClick(); }

void TMainForm::SplashImageClick() {
    const bool wasRunning = SplashTimer.isActive() || isVisible();
    hide();
    SplashTimer.stop();
    if (!wasRunning) return;  // the splash already ended
    // The splash shows once a run: its picture would only hold memory from here on.
    SplashImage->clear();
    // Without a tray the program would be unreachable, so it starts visible then.
    const bool inTray = hasSwitch(m_arguments, QStringLiteral("/tray")) && hasTray();
    if (!inTray && m_commands.showInboxPreview) m_commands.showInboxPreview();
}

void TMainForm::setBusy(bool busy) {
    AccountSettings1->setEnabled(!busy && bool(m_commands.accountSetup));
    ProgramSettings1->setEnabled(!busy && bool(m_commands.programSettings));
}

void TMainForm::End1Click() {
    m_flags.NewMailAcknowledged = true;
    processPendingEvents();  // lets a waiting new-mail alert return first
    close();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    if (m_closed) {
        event->accept();
        return;
    }
    m_flags.ProgramEnding = true;
    if (m_commands.inboxCloseStep) {
        // The program ends whatever the save says: a failure here must not keep it running.
        try {
            m_commands.inboxCloseStep();
        } catch (...) {
        }
    }
    m_closed = true;
    if (!m_commands.previewFileFolder.isEmpty()) deletePreviewFiles(m_commands.previewFileFolder);
    if (TrayIcon) TrayIcon->hide();
    if (m_sni) m_sni->hide();
    m_trayWatch.stop();
    TrayFlashTimer.stop();
    MediaPlayer.close();
    event->accept();
    emit programClosed();
}

}  // namespace pelnoria
