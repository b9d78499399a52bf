// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ImportESettForm.h"

#include "platform/DisplayText.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "settings/dialogs/StayAbove.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelnoria {

namespace {

QString nothingFoundText() {
    return TImportESettForm::tr(
        "No other mail program on this computer has a POP3 or IMAP account that could be imported "
        "(looked for in Thunderbird, Evolution, Claws Mail, KMail, fetchmail and mpop).");
}

}  // namespace

TImportESettForm::TImportESettForm(Services &services, AccountTable &accounts, ProgramFlags &flags,
                                   const Environment &environment, std::function<void(int)> connectStep,
                                   QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FServices(services),
      FAccounts(accounts),
      FFlags(flags),
      FConnectStep(std::move(connectStep)),
      FEnvironment(environment) {
    setObjectName(QStringLiteral("ImportESettForm"));
    setWindowTitle(tr("Email Settings Importer"));
    setModal(true);

    auto *label = new QLabel(tr("Email settings in use by other programs:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    ImportList = new QListWidget(this);
    ImportList->setObjectName(QStringLiteral("ImportList"));
    ImportList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    label->setBuddy(ImportList);
    // A list takes no name from its buddy: it is given the label's.
    ImportList->setAccessibleName(tr("Email settings in use by other programs"));
    ImportProblems = new QLabel(this);
    ImportProblems->setObjectName(QStringLiteral("ImportProblems"));
    ImportProblems->setTextFormat(Qt::PlainText);
    ImportProblems->setWordWrap(true);
    ImportProblems->hide();
    NothingFound = new QLabel(nothingFoundText(), this);
    NothingFound->setObjectName(QStringLiteral("NothingFoundLbl"));
    NothingFound->setTextFormat(Qt::PlainText);
    NothingFound->setWordWrap(true);
    NothingFound->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NothingFound->hide();

    ImportBttn = new QPushButton(tr("&Import"), this);
    ImportBttn->setObjectName(QStringLiteral("ImportBttn"));
    ImportBttn->setDefault(true);
    CancelBttn = new QPushButton(tr("&Cancel"), this);
    CancelBttn->setObjectName(QStringLiteral("CancelBttn"));
    connect(ImportBttn, &QPushButton::clicked, this, &TImportESettForm::ImportBttnClick);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);  // Esc presses it too

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ImportBttn);
    buttons->addWidget(CancelBttn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ImportList, 1);
    layout->addWidget(NothingFound, 1);  // in the list's place when there is nothing to list
    layout->addWidget(ImportProblems);
    layout->addLayout(buttons);
    resize(548, 228);
}

void TImportESettForm::showEvent(QShowEvent *event) {
    gather();
    QDialog::showEvent(event);
}

void TImportESettForm::gather() {
    if (FGathered) return;
    FGathered = true;
    QStringList problems;
    FImportTable = ImportTable(gatherImportEntries(FServices.registry, FEnvironment, &problems));
    // The names come from other programs' files: shown as plain, neutralised one-line texts.
    // The entry line itself, with its two tabs, stays with the item.
    for (int i = 0; i < FImportTable.count(); ++i) {
        const ImportEntry &entry = FImportTable.entry(i);
        auto *item = new QListWidgetItem(displayText(entry.name) + QStringLiteral("\t\t(") +
                                         displayText(entry.source()) + QLatin1Char(')'));
        item->setData(Qt::UserRole, entry.line());
        ImportList->addItem(item);
    }
    NothingFound->setVisible(FImportTable.count() == 0);
    ImportList->setVisible(FImportTable.count() != 0);
    ImportProblems->setText(displayTextBlock(problems.join(QLatin1Char('\n')), 2000));
    ImportProblems->setVisible(!problems.isEmpty());
}

void TImportESettForm::execModal() {
    stayAboveActiveWindow(*this);
    exec();
}

void TImportESettForm::ImportBttnClick() {
    // The connect steps may wait for a running check; a second press meanwhile is not another
    // import.
    if (FImporting) return;
    QList<int> selected;
    for (const QListWidgetItem *item : ImportList->selectedItems()) selected.append(ImportList->row(item));
    if (FImportTable.count() == 0) {
        // An empty list is no missed selection: say why there is nothing to choose.
        FServices.messageBoxes.show(MessageBoxes::Icon::Information, tr("Nothing to import"),
                                    nothingFoundText() + tr("\rSet up your accounts with \"New "
                                                            "Account\" in the account window."),
                                    MessageBoxes::Buttons::Ok);
        return;
    }
    if (selected.isEmpty()) {
        FServices.messageBoxes.show(MessageBoxes::Icon::None, tr("Nothing selected"), tr("Nothing selected"),
                                    MessageBoxes::Buttons::Ok);
        return;
    }
    FImporting = true;
    FImportTable.importSelected(selected, FAccounts, FFlags, FConnectStep);
    FImporting = false;
    accept();
}

}  // namespace pelnoria
