// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/RtfReader.h"
#include "help/WizardHost.h"
#include "help/WizardSteps.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace pelnoria {

class MessageBoxes;

// The first-start wizard: nine pages that walk a new user through accounts, dial-up, updates,
// auto-checking, starting at log-in, the mailing list and the tutorial. Made for each opening and
// destroyed after it closes.
class TWizard : public QDialog {
    Q_OBJECT
public:
    // The pages' names, in order; the buttons' logic tests them.
    static const QStringList &pageNames();

    // The wizard with the program description read from descriptionPath. When that file cannot
    // be read, says "Cannot open file <path>" in the standard error box and makes no wizard.
    static std::unique_ptr<TWizard> create(const QString &descriptionPath, MessageBoxes &messageBoxes,
                                           WizardHost host, const QString &subscribeAddress);

    TWizard(const RtfDocument &description, WizardHost host, const QString &subscribeAddress,
            QWidget *parent = nullptr);

    QString currentPageName() const;
    void NextBttnClick();
    void BackBttnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *buildPicturePanel();
    void addIntroductionPages(const RtfDocument &description);
    void addSetupPages(const QString &subscribeAddress);
    void namePages();
    void buildStepButtons();
    void layOut(QFrame *picturePanel, QFrame *line);
    // The notebook holds its largest page: a stack reckons only the page it shows, so at a large
    // font a later page's buttons and texts were squeezed into the first page's size.
    void fitPages();
    QWidget *addPage(const QString &heading);
    QLabel *addText(QWidget *page, const QString &text);
    QPushButton *addButton(QWidget *page, const char *name, const QString &caption,
                           const std::function<void()> &command);
    void showSettingsPageAlone(const char *pageName);
    void showSteps();

    WizardHost m_host;
    WizardSteps m_steps;
    QLabel *StartImg = nullptr;
    QStackedWidget *Notebook = nullptr;
    QTextEdit *WhatIsRE = nullptr;
    QCheckBox *StartWithWindowsChk = nullptr;
    QPushButton *BackBttn = nullptr;
    QPushButton *NextBttn = nullptr;
};

}  // namespace pelnoria
