// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TWizard.h"

#include "help/WizardArtwork.h"
#include "platform/MessageBoxes.h"
#include "platform/WrappedLabels.h"
#include "settings/StorePaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

constexpr int kPageButtonWidth = 273;

// The forward button's caption in the user's language.
QString shownCaption(const QString &caption) {
    if (caption == WizardSteps::kProceedCaption) return TWizard::tr("&Proceed >");
    if (caption == WizardSteps::kCloseCaption) return TWizard::tr("&Close Wizard");
    return caption;
}

}  // namespace

const QStringList &TWizard::pageNames() {
    static const QStringList names = {QStringLiteral("Welcome"),
                                      QStringLiteral("How the program works"),
                                      QStringLiteral("Import POP3 settings"),
                                      QStringLiteral("LAN or Dial-up"),
                                      QStringLiteral("Autoupdate"),
                                      QStringLiteral("AutoChecking"),
                                      QStringLiteral("Start with windows"),
                                      QStringLiteral("Mailing List"),
                                      QStringLiteral("Further information")};
    return names;
}

std::unique_ptr<TWizard> TWizard::create(const QString &descriptionPath, MessageBoxes &messageBoxes,
                                         WizardHost host, const QString &subscribeAddress) {
    const std::optional<RtfDocument> description = readRtfFile(descriptionPath);
    if (!description) {
        messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle),
                          tr("Cannot open file ") + QDir::toNativeSeparators(descriptionPath));
        return nullptr;
    }
    return std::make_unique<TWizard>(*description, std::move(host), subscribeAddress);
}

TWizard::TWizard(const RtfDocument &description, WizardHost host, const QString &subscribeAddress,
                 QWidget *parent)
    // A dialog rather than a tool window: at a first start the wizard is the only window of the
    // program, and a tool window would have no entry in the desktop's task list to find it by.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(std::move(host)),
      m_steps(int(pageNames().size())) {
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("Pelnoria"));

    QFrame *picturePanel = buildPicturePanel();
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->setMinimumSize(313, 225);

    addIntroductionPages(description);
    addSetupPages(subscribeAddress);
    namePages();

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    buildStepButtons();
    layOut(picturePanel, line);
    keepWrappedLabelsWhole(*this);
    showSteps();
    fitPages();
}

QFrame *TWizard::buildPicturePanel() {
    auto *picturePanel = new QFrame(this);
    picturePanel->setObjectName(QStringLiteral("Panel1"));
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel->setLineWidth(2);
    auto *pictureLayout = new QVBoxLayout(picturePanel);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    StartImg = new QLabel(picturePanel);
    StartImg->setObjectName(QStringLiteral("StartImg"));
    StartImg->setFixedSize(kWizardPictureWidth, kWizardPictureHeight);
    StartImg->setPixmap(QPixmap::fromImage(wizardPicture(devicePixelRatioF())));
    pictureLayout->addWidget(StartImg);

    return picturePanel;
}

// The welcome and what the program is good for.
void TWizard::addIntroductionPages(const RtfDocument &description) {
    QWidget *page = addPage(tr("Welcome to\nQuorvane Pelnoria"));
    addText(page, tr("This wizard will help you to find the correct settings for Quorvane Pelnoria "
                     "and will explain you how the program works.\n\nIt is highly recommended that "
                     "you read every step of this wizard and follow the instructions."));

    page = addPage(tr("What can Pelnoria do for me?"));
    WhatIsRE = new QTextEdit(page);
    WhatIsRE->setObjectName(QStringLiteral("WhatIsRE"));
    WhatIsRE->setAccessibleName(tr("What Pelnoria is"));
    WhatIsRE->setReadOnly(true);
    WhatIsRE->setAcceptRichText(false);
    WhatIsRE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WhatIsRE->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fillTextDocument(description, *WhatIsRE->document());
    WhatIsRE->moveCursor(QTextCursor::Start);
    page->layout()->addWidget(WhatIsRE);
}

// A page for each settings window that follows the wizard, and the way on from there.
void TWizard::addSetupPages(const QString &subscribeAddress) {
    QWidget *page = addPage(tr("Importing the settings for the email accounts"));
    addText(page, tr("Pelnoria needs to know the settings to get to your POP3 or IMAP email server. In the "
                     "following window you can set up your email accounts and give that "
                     "information.I recommend to use the button \"Import\" to get these settings."));

    page = addPage(tr("LAN or Dial-up?"));
    addText(page, tr("In the following window you can tell Pelnoria if it shall attempt to dial a "
                     "modem/ISDN card when it needs a connection. If your computer is constantly "
                     "connected to the internet over a network card you should select the LAN "
                     "option."));

    page = addPage(tr("Autoupdate"));
    addText(page, tr("This program can check automatically if there's a newer version of itself "
                     "available. It will connect to the internet and compare the version numbers. "
                     "It is recommended that you check for a new version now."));
    addButton(page, "Button1", tr("&Click here to check for newer version"), m_host.runUpdateCommand);
    addText(page, tr("The program will remind you in regular intervals to check for updates while "
                     "using the software. You will also have the option to force a check."));

    page = addPage(tr("Autochecking"));
    addText(page, tr("In the following window you can tell Pelnoria to check for new mail on its own. "
                     "If you choose this option the program will tell you as soon as new mail "
                     "arrives. "));

    page = addPage(tr("Start when I log in"));
    addText(page, tr("Pelnoria has a feature to place itself in the start-up group. This enables the "
                     "program to start automatically every time you start up your computer."));
    StartWithWindowsChk = new QCheckBox(tr("Start Pelnoria when I log in"), page);
    StartWithWindowsChk->setObjectName(QStringLiteral("StartWithWindowsChk"));
    StartWithWindowsChk->setChecked(true);
    page->layout()->addWidget(StartWithWindowsChk);

    page = addPage(tr("Mailing List"));
    addText(page, tr("If you want to stay informed of new features and bug fixes of Quorvane Pelnoria "
                     "then sign up for the free Pelnoria email mailing list. On this list we also "
                     "want to give you valuable tips and tricks on how to use the software as well "
                     "as answering the most asked questions."));
    addButton(page, "Button2", tr("&Yes, sign me up!"), m_host.subscribe);
    addText(page, tr("You can also sign up by sending a blank email to %1.").arg(subscribeAddress))
        ->setObjectName(QStringLiteral("SubscribeNoteLbl"));

    page = addPage(tr("Finished"));
    addText(page, tr("The most necessary settings are now set up and Pelnoria is ready to use.If you "
                     "want to read short tutorial on how to use Pelnoria the click the button "
                     "below."));
    addButton(page, "Button3", tr("&I want to read the tutorial \"How to use Pelnoria\""),
              m_host.openTutorial);
}

void TWizard::namePages() {
    for (int i = 0; i < Notebook->count(); ++i) {
        // Each page's content stands at its top; the description box takes the room it has.
        if (i != 1) static_cast<QVBoxLayout *>(Notebook->widget(i)->layout())->addStretch(1);
        Notebook->widget(i)->setObjectName(QStringLiteral("Page%1").arg(i));
        Notebook->widget(i)->setProperty("pageName", pageNames().at(i));
    }
}

void TWizard::buildStepButtons() {
    BackBttn = new QPushButton(tr("< &Back to last step"), this);
    BackBttn->setObjectName(QStringLiteral("BackBttn"));
    BackBttn->setAutoDefault(false);
    BackBttn->setMinimumWidth(105);
    NextBttn = new QPushButton(shownCaption(WizardSteps::kProceedCaption), this);
    NextBttn->setObjectName(QStringLiteral("NextBttn"));
    NextBttn->setDefault(true);
    NextBttn->setMinimumWidth(75);
    connect(BackBttn, &QPushButton::clicked, this, &TWizard::BackBttnClick);
    connect(NextBttn, &QPushButton::clicked, this, &TWizard::NextBttnClick);
}

// The picture beside the pages, the line and the step buttons below them.
void TWizard::layOut(QFrame *picturePanel, QFrame *line) {
    auto *content = new QHBoxLayout;
    content->addWidget(picturePanel, 0, Qt::AlignTop);
    content->addSpacing(18);
    content->addWidget(Notebook, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BackBttn);
    buttons->addWidget(NextBttn);
    buttons->addSpacing(78);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(content, 1);
    outer->addWidget(line);
    outer->addLayout(buttons);
    // At least the design's size, more when a page's texts need it at a large font.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
}

QWidget *TWizard::addPage(const QString &heading) {
    auto *page = new QWidget(Notebook);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(heading, page);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(19);
    title->setFont(bold);
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("Heading"));
    layout->addWidget(title);
    Notebook->addWidget(page);
    return page;
}

QLabel *TWizard::addText(QWidget *page, const QString &text) {
    auto *label = new QLabel(text, page);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(label);
    return label;
}

QPushButton *TWizard::addButton(QWidget *page, const char *name, const QString &caption,
                                const std::function<void()> &command) {
    auto *button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // The design's width, or the caption's where a large font needs more.
    button->setMinimumWidth(std::max(kPageButtonWidth, button->minimumSizeHint().width()));
    button->setEnabled(bool(command));
    if (command) connect(button, &QPushButton::clicked, this, [command] { command(); });
    static_cast<QVBoxLayout *>(page->layout())->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

void TWizard::showEvent(QShowEvent *event) {
    // Each showing starts on the first page, centred on the screen; a window restored from its
    // minimised state stays where it was.
    if (!event->spontaneous()) {
        m_steps.showFirst();
        showSteps();
        fitPages();
        // As small as its largest page allows: measuring the pages may have grown it on the way.
        layout()->activate();
        resize(minimumSize());
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TWizard::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    fitPages();  // the pages' wrapped texts have just been measured at the new width
}

void TWizard::fitPages() {
    QSize least(313, 225);  // the design's page size
    for (int i = 0; i < Notebook->count(); ++i)
        least = least.expandedTo(Notebook->widget(i)->minimumSizeHint());
    if (Notebook->minimumSize() != least) Notebook->setMinimumSize(least);
}

QString TWizard::currentPageName() const { return pageNames().value(m_steps.current()); }

void TWizard::showSettingsPageAlone(const char *pageName) {
    if (m_host.showSettingsPageAlone) m_host.showSettingsPageAlone(QLatin1String(pageName));
    if (m_host.restoreSettingsPages) m_host.restoreSettingsPages();
}

void TWizard::NextBttnClick() {
    // The page being left may ask for its window first; the wizard moves on once it is closed.
    const QString leaving = currentPageName();
    if (leaving == QLatin1String("Start with windows")) {
        if (m_host.setStartWithWindows) m_host.setStartWithWindows(StartWithWindowsChk->isChecked());
    } else if (leaving == QLatin1String("Import POP3 settings")) {
        if (m_host.showAccountWindow) m_host.showAccountWindow();
    } else if (leaving == QLatin1String("LAN or Dial-up")) {
        showSettingsPageAlone(kAutodialSheet);
    } else if (leaving == QLatin1String("AutoChecking")) {
        showSettingsPageAlone(kAutoCheckSheet);
    }
    const bool closes = m_steps.proceed();
    showSteps();
    if (closes) accept();
}

void TWizard::BackBttnClick() {
    m_steps.back();
    showSteps();
}

void TWizard::showSteps() {
    Notebook->setCurrentIndex(m_steps.current());
    BackBttn->setEnabled(m_steps.backEnabled());
    NextBttn->setEnabled(m_steps.nextEnabled());
    NextBttn->setText(shownCaption(m_steps.nextCaption()));
}

}  // namespace pelnoria
