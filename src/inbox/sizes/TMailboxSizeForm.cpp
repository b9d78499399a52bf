// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/sizes/TMailboxSizeForm.h"

#include "inbox/ListedMessages.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/RuleReport.h"
#include "inbox/sizes/MailboxSizes.h"
#include "platform/DisplayText.h"
#include "platform/EscapeCloses.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

constexpr int kGroupRole = Qt::UserRole + 1;  // the group's rows, as a list of ints

QTreeWidget *groupTree(QWidget *parent, const char *name, const QString &what) {
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels({what, TMailboxSizeForm::tr("Messages"), TMailboxSizeForm::tr("Size")});
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return tree;
}

void fill(QTreeWidget *tree, const QList<SizeGroup> &groups) {
    tree->clear();
    for (const SizeGroup &g : groups) {
        auto *item =
            new QTreeWidgetItem(tree, {displayText(g.key.isEmpty() ? TMailboxSizeForm::tr("(none)") : g.key),
                                       QString::number(g.count), byteSizeText(g.bytes)});
        item->setToolTip(0, displayToolTip(g.key));
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
        QVariantList rows;
        for (int r : g.rows) rows << r;
        item->setData(0, kGroupRole, rows);
    }
}

}  // namespace

TMailboxSizeForm::TMailboxSizeForm(ListedMessages &inbox, QAction *showItem, QWidget *parent)
    : QWidget(parent, Qt::Window), m_inbox(inbox) {
    setObjectName(QStringLiteral("TMailboxSizeForm"));
    setWindowTitle(tr("Mailbox size"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(tr("Per account:"), this));
    m_accounts = groupTree(this, "AccountSizes", tr("Account"));
    top->addWidget(m_accounts, 1);
    top->addWidget(new QLabel(tr("Per sender:"), this));
    m_senders = groupTree(this, "SenderSizes", tr("Sender"));
    top->addWidget(m_senders, 2);
    // A list takes no name from the label above it; it is given the same.
    m_accounts->setAccessibleName(tr("Per account"));
    m_senders->setAccessibleName(tr("Per sender"));

    auto *commands = new QHBoxLayout;
    top->addLayout(commands);
    auto *fromSender = new QPushButton(tr("Select all from this &sender"), this);
    fromSender->setObjectName(QStringLiteral("SelectFromSender"));
    commands->addWidget(fromSender);
    commands->addStretch(1);
    m_overKb = new QSpinBox(this);
    m_overKb->setObjectName(QStringLiteral("OverKb"));
    m_overKb->setRange(0, 4 * 1024 * 1024);
    m_overKb->setValue(200);
    m_overKb->setSuffix(tr(" KB"));
    commands->addWidget(m_overKb);
    m_overKb->setAccessibleName(tr("Size limit"));
    m_overKb->setAccessibleDescription(tr("\"Select all over\" selects the messages larger than this"));
    m_selectOver = new QPushButton(this);
    m_selectOver->setObjectName(QStringLiteral("SelectOver"));
    commands->addWidget(m_selectOver);
    auto caption = [this] { m_selectOver->setText(tr("Select all &over %1 KB").arg(m_overKb->value())); };
    caption();
    connect(m_overKb, &QSpinBox::valueChanged, this, caption);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBttn"));
    commands->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(*this);
    connect(fromSender, &QPushButton::clicked, this, &TMailboxSizeForm::selectFromSender);
    connect(m_selectOver, &QPushButton::clicked, this, &TMailboxSizeForm::selectOver);
    connect(m_senders, &QTreeWidget::itemDoubleClicked, this, &TMailboxSizeForm::selectFromSender);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("SizeStatusBar"));
    m_status->setSizeGripEnabled(false);
    m_summary = new QLabel(m_status);
    m_summary->setObjectName(QStringLiteral("SizeSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_status->addWidget(m_summary, 1);
    top->addWidget(m_status);

    if (showItem) connect(showItem, &QAction::triggered, this, &TMailboxSizeForm::showWindow);
    connect(&inbox, &ListedMessages::checkFinished, this, [this] {
        if (isVisible()) refresh();
    });
    resize(560, 520);
}

TMailboxSizeForm::~TMailboxSizeForm() = default;

void TMailboxSizeForm::showWindow() {
    refresh();
    show();
    raise();
    activateWindow();
}

void TMailboxSizeForm::refresh() {
    m_rows.clear();
    for (int i = 0; i < m_inbox.rowCount(); ++i)
        if (const std::optional<InboxRow> row = m_inbox.rowAt(i)) m_rows << *row;
    const MailboxSizes sizes = mailboxSizes(m_rows);
    fill(m_accounts, sizes.accounts);
    fill(m_senders, sizes.senders);
    m_summary->setText(mailboxSizeSummary(m_rows));
}

void TMailboxSizeForm::selectInList(const QList<int> &rows) {
    m_inbox.clearSelection();
    // A row is selected only while the list still shows the message the view counted there.
    for (int r : rows)
        if (r < m_rows.size()) m_inbox.selectRowShowing(r, m_rows[r]);
}

void TMailboxSizeForm::selectFromSender() {
    QTreeWidgetItem *item = m_senders->currentItem();
    if (!item) return;
    QList<int> rows;
    for (const QVariant &v : item->data(0, kGroupRole).toList()) rows << v.toInt();
    selectInList(rows);
}

void TMailboxSizeForm::selectOver() { selectInList(rowsOver(m_rows, m_overKb->value())); }

}  // namespace pelnoria
