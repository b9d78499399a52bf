// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/TNotifierForm.h"

#include "platform/EventWait.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "platform/StoredPaths.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "skins/NotifierSkins.h"
#include "skins/SkinInfo.h"
#include "skins/SkinText.h"
#include "skins/TSkinForm.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace pelnoria {

namespace {

const QString kNotifierKey = QStringLiteral("NotifierForm");
const QString kSettingsKey = QStringLiteral("Settings");
const QString kShowNotifier = QStringLiteral("ShowNotifier");
const QString kCurrentSkin = QStringLiteral("CurrentSkin");
constexpr qsizetype kMenuNameChars = 80;

// A folder name as a menu caption: shown as it is, an ampersand included.
QString menuCaption(const QString &name) {
    return skinDisplayText(name, kMenuNameChars).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

TNotifierForm::TNotifierForm(Services &services, const ProgramPaths &paths, ProgramFlags &flags,
                             SteadyClock &clock, Commands commands, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Timer(clock),
      m_services(services),
      m_paths(paths),
      m_flags(flags),
      m_commands(std::move(commands)) {
    setObjectName(QStringLiteral("NotifierForm"));
    setWindowTitle(tr("Inbox Notifier"));  // never in a caption bar, but task switchers show it
    // A new-mail alert shows the notifier while the user works elsewhere: it must not take the
    // keyboard from them.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The outline is the window's shape (its mask) and, where the desktop composes windows with
    // per-pixel alpha, also the picture's transparency: a mask region is rounded to whole device
    // pixels at a display scale, the transparent pixels of the picture are scaled with it.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kDesignWidth, kDesignHeight);

    SkinForm = new TSkinForm();
    SkinForm->SetParent(this);
    SkinForm->SetKeyColor(kSkinWhite);
    SkinForm->SetTolerance(kSkinBlack);
    SkinForm->installEventFilter(this);
    // What each of the skin's elements does here, read out where the skin gives no hint (and as
    // the description of a hint, which may say it otherwise).
    SkinForm->setAccessibleName(tr("Inbox Notifier"));
    SkinForm->setElementNames({
        {QStringLiteral("BUTTON_NOTIFY"), tr("Acknowledge new mail")},
        {QStringLiteral("BUTTON_CLOSE"), tr("Close Inbox Notifier")},
        {QStringLiteral("BUTTON_INBOXPREVIEW"), tr("Show Inbox Preview")},
        {QStringLiteral("BUTTON_CHECK"), tr("Check for new mail")},
        {QStringLiteral("VOLUME"), tr("Alert volume")},
        {QStringLiteral("TIME"), tr("Time")},
        {QStringLiteral("DATE"), tr("Date")},
        {QStringLiteral("DISPLAY"), tr("Status")},
    });
    connect(SkinForm, &TSkinForm::OnMouseUpNotify, this,
            [this](const QString &id, Qt::MouseButton button, SkinShift shift, int x, int y) {
                SkinFormMouseUpNotify(id, button, shift, x, y);
                // The context menu opens when the right button is released, after the element under
                // it has acted (over the close button the notifier is gone by then).
                if (button == Qt::RightButton && isVisible()) PopupMenu->popup(QCursor::pos());
            });
    connect(SkinForm, &TSkinForm::OnSkinChanged, this, [this] { SkinFormSkinChanged(); });
    // A borderless tool window is seldom deactivated on this desktop: its place is stored when
    // the user has moved it, too.
    connect(SkinForm, &TSkinForm::windowMoveEnded, this, [this] { FormDeactivate(); });
    connect(SkinForm, &TSkinForm::OnTrackBarNotify, this, [this](const QString &id, int position) {
        if (id == QLatin1String("VOLUME") && m_commands.setAlertVolume)
            m_commands.setAlertVolume(position / 100.0);
    });
    buildMenu();

    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setRepeating(true);
    connect(&Timer, &DeadlineTimer::timeout, this, &TNotifierForm::TimerTimer);
    Timer.start(kClockIntervalMs);
    FormCreate();
}

TNotifierForm::~TNotifierForm() = default;

QAction *TNotifierForm::addItem(QMenu *menu, const char *name, const QString &caption,
                                std::function<void()> handler) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return a;
}

void TNotifierForm::buildMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Alwaysontop = addItem(PopupMenu, "Alwaysontop", tr("Always on &top"), [this] { AlwaysontopClick(); });
    Alwaysontop->setCheckable(true);
    Alwaysontop->setChecked(true);
    Alwaysontop->setVisible(false);
    addItem(PopupMenu, "Aboutthisskin1", tr("About this skin..."), [this] {
        if (m_commands.aboutThisSkin) m_commands.aboutThisSkin();
    });
    LoadSkin2 = PopupMenu->addMenu(tr("Load Skin"));
    LoadSkin2->setObjectName(QStringLiteral("LoadSkin2"));
    LoadSkin2->menuAction()->setObjectName(QStringLiteral("LoadSkin2"));
    addItem(LoadSkin2, "LoadSkin1", tr("Other"), [this] { LoadSkin1Click(); });
    LoadSkin2->addSeparator()->setObjectName(QStringLiteral("N3"));
    // The place of the skins; the first showing fills it.
    LoadSkin2->addAction(QString())->setObjectName(QStringLiteral("PresentSkin"));
    addItem(PopupMenu, "Downloadnewskins1", tr("Download new skins"), [this] { Downloadnewskins1Click(); });
    PopupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    AccountSetup1 = addItem(PopupMenu, "AccountSetup1", tr("&Account Setup..."), [this] {
        if (m_commands.accountSetup) m_commands.accountSetup();
    });
    Settings1 = addItem(PopupMenu, "Settings1", tr("Program Settings..."), [this] {
        if (m_commands.programSettings) m_commands.programSettings();
    });
    PopupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(PopupMenu, "ShowInboxPreview1", tr("Show Inbox Preview"),
            [this] { SkinFormMouseUpNotify(QStringLiteral("BUTTON_INBOXPREVIEW"), Qt::NoButton, {}, 0, 0); });
    addItem(PopupMenu, "Checkfornewmail1", tr("Check for new mail"),
            [this] { SkinFormMouseUpNotify(QStringLiteral("BUTTON_CHECK"), Qt::NoButton, {}, 0, 0); });
    addItem(PopupMenu, "Close1", tr("Close Inbox Notifier"),
            [this] { SkinFormMouseUpNotify(QStringLiteral("BUTTON_CLOSE"), Qt::NoButton, {}, 0, 0); });
}

void TNotifierForm::FormCreate() {
    MessageBoxes &boxes = m_services.messageBoxes;
    QPoint place(0, 0);
    QString path;
    // Each value is a step of its own: a damaged place must not cost the user the skin, which
    // the fallback below would then write over.
    for (const char *name : {"Top", "Left"})
        runRegistryStep(boxes, [&] {
            TRegistry reg(m_services.registry);
            reg.OpenKey(storeKeyPath(kNotifierKey), true);
            const QString value = QLatin1String(name);
            if (!reg.ValueExists(value)) return;
            if (value == QLatin1String("Top"))
                place.setY(reg.ReadInteger(value));
            else
                place.setX(reg.ReadInteger(value));
        });
    runRegistryStep(boxes, [&] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kNotifierKey), true);
        if (!reg.ValueExists(kCurrentSkin))
            reg.WriteString(kCurrentSkin,
                            storablePath(defaultSkinFile(m_paths.programDir()), m_paths.programDir()));
        path = resolveStoredPath(reg.ReadString(kCurrentSkin), m_paths.programDir());
    });

    bool loaded = false;
    QString why;
    if (!path.isEmpty()) loaded = SkinForm->LoadSkin(path, &why);
    if (!loaded) {
        // The reason names the file and the value that failed; it may hold what the skin says.
        boxes.show(MessageBoxes::Icon::None, QString::fromLatin1(kApplicationTitle),
                   skinFallbackMessage(skinDisplayText(path, 500), skinDisplayText(why, 1000)));
        loadSkinReporting(defaultSkinFile(m_paths.programDir()));
    }
    // Placed once the skin gave the window its size; a place on a screen that is gone is brought
    // back onto one, or the notifier could never be seen again.
    move(keepOnScreen(QRect(place, size())).topLeft());

    bool visible = true;
    runRegistryStep(boxes, [&] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kSettingsKey), true);
        if (!reg.ValueExists(kShowNotifier)) reg.WriteBool(kShowNotifier, true);
        visible = reg.ReadBool(kShowNotifier);
    });
    setVisible(visible);
    if (visible) SkinForm->Redraw();
}

bool TNotifierForm::loadSkinReporting(const QString &file) {
    QString why;
    if (SkinForm->LoadSkin(file, &why)) return true;
    m_services.messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle), why);
    return false;
}

void TNotifierForm::SkinFormSkinChanged() {
    runRegistryStep(m_services.messageBoxes, [this] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kNotifierKey), true);
        reg.WriteString(kCurrentSkin, storablePath(SkinForm->SkinFile(), m_paths.programDir()));
    });
    // A new skin starts with its own texts; the status it is to show stays.
    if (m_notifierText) SkinForm->SetDisplayText(QStringLiteral("DISPLAY"), *m_notifierText);
    followVolume();
}

// The alert plays at the volume the skin's control "VOLUME" shows; a skin without one plays at full volume.
void TNotifierForm::followVolume() {
    if (!m_commands.setAlertVolume) return;
    double volume = 1.0;
    for (const TrackBarInfoRec &t : SkinForm->engine().model().FTrackBars)
        if (t.ID == QLatin1String("VOLUME")) {
            volume = t.Position / 100.0;
            break;
        }
    m_commands.setAlertVolume(volume);
}

void TNotifierForm::ShowNotifier() {
    show();
    raise();
}

void TNotifierForm::setBusy(bool busy) {
    AccountSetup1->setEnabled(!busy);
    Settings1->setEnabled(!busy);
}

void TNotifierForm::setNotifierText(const QString &text) {
    m_notifierText = text;
    SkinForm->SetDisplayText(QStringLiteral("DISPLAY"), text);
}

void TNotifierForm::SkinFormMouseUpNotify(const QString &id, Qt::MouseButton, SkinShift, int, int) {
    if (id == QLatin1String("BUTTON_NOTIFY")) {
        m_flags.NewMailAcknowledged = true;
        SkinForm->SetButtonState(QStringLiteral("BUTTON_NOTIFY"), false);
    } else if (id == QLatin1String("BUTTON_CLOSE")) {
        runRegistryStep(m_services.messageBoxes, [this] {
            TRegistry reg(m_services.registry);
            reg.OpenKey(storeKeyPath(kSettingsKey), true);
            reg.WriteBool(kShowNotifier, false);
        });
        m_flags.NewMailAcknowledged = true;
        processPendingEvents();
        close();  // hidden, not destroyed
    } else if (id == QLatin1String("BUTTON_INBOXPREVIEW")) {
        if (m_commands.showInboxPreview) m_commands.showInboxPreview();
    } else if (id == QLatin1String("BUTTON_CHECK")) {
        // Not a manual check: new mail it finds raises the alert.
        if (m_commands.checkButtonEnabled && m_commands.checkButtonEnabled() && m_commands.checkForMail)
            m_commands.checkForMail();
    }
}

void TNotifierForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TNotifierForm::FormShow() {
    const QList<QAction *> items = LoadSkin2->actions();
    for (qsizetype i = 2; i < items.size(); ++i) {
        LoadSkin2->removeAction(items[i]);
        delete items[i];
    }
    for (const QString &name : installedSkinNames(skinsFolder(m_paths.programDir()))) {
        QAction *item = LoadSkin2->addAction(menuCaption(name));
        connect(item, &QAction::triggered, this, [this, name] { PresentSkinClick(name); });
    }
    runRegistryStep(m_services.messageBoxes, [this] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kSettingsKey), true);
        reg.WriteBool(kShowNotifier, true);
    });
}

void TNotifierForm::PresentSkinClick(const QString &name) {
    loadSkinReporting(installedSkinFile(m_paths.programDir(), name));
}

void TNotifierForm::LoadSkin1Click() {
    const QString file = m_services.fileDialogs.getOpenFileName(tr("Open"), skinsFolder(m_paths.programDir()),
                                                                tr(kSkinFileFilter));
    if (file.isEmpty()) return;
    // A skin that failed to load hands nothing over: the settings would get the old skin's sound.
    if (!loadSkinReporting(file)) return;
    const QString alarm = skinAlarmFile(SkinForm->SkinFile());
    if (QFileInfo(alarm).isFile() && m_commands.takeSkinSound) m_commands.takeSkinSound(alarm);
}

void TNotifierForm::AlwaysontopClick() {
    // Kept as it always was: the value is stored, and nothing reads it. (The menu has flipped the
    // check mark already.)
    runRegistryStep(m_services.messageBoxes, [this] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kSettingsKey), true);
        reg.WriteBool(QStringLiteral("ShowNotifierAlwaysOnTop"), Alwaysontop->isChecked());
    });
}

void TNotifierForm::Downloadnewskins1Click() { openLink(QUrl(QString::fromLatin1(kMakerSkinsUrl))); }

void TNotifierForm::openLink(const QUrl &url) {
    if (!m_services.urlOpener.open(url))
        m_services.messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle),
                                     tr("Couldn't launch default browser"));
}

void TNotifierForm::TimerTimer() {
    const QDateTime now = m_services.clock.now();
    SkinForm->SetDisplayText(QStringLiteral("TIME"), m_clockFormat.timeText(now.time()));
    SkinForm->SetDisplayText(QStringLiteral("DATE"), m_clockFormat.dateText(now.date()));
}

void TNotifierForm::FormDeactivate() {
    runRegistryStep(m_services.messageBoxes, [this] { writePlace(); });
}

void TNotifierForm::savePlaceAtProgramEnd() noexcept {
    try {
        writePlace();
    } catch (const ERegistryException &) {
        // Nobody is left to tell at program end; the place of the last move is stored already.
    }
}

void TNotifierForm::writePlace() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    TRegistry reg(m_services.registry);
    reg.OpenKey(storeKeyPath(kNotifierKey), true);
    if (windowPlacesAreKnown()) {
        reg.WriteInteger(QStringLiteral("Top"), y());
        reg.WriteInteger(QStringLiteral("Left"), x());
    }
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
}

void TNotifierForm::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
    if (event->type() == QEvent::LocaleChange) m_clockFormat = NotifierClockFormat(QLocale());
}

void TNotifierForm::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
    // The mouse's context menu opens at the right button's release (see the constructor).
    if (event->reason() != QContextMenuEvent::Mouse) PopupMenu->popup(mapToGlobal(QPoint(0, 0)));
}

// Each time the surface paints, the notifier is put on top again, above windows that went on top
// after it. Done once the paint is over, and once for a burst of paints.
bool TNotifierForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == SkinForm && event->type() == QEvent::Paint && !m_raiseQueued) {
        m_raiseQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_raiseQueued = false;
            if (isVisible()) raise();
        });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelnoria
