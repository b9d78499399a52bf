// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TSafeMessageView.h"

#include "inbox/rules/RuleReport.h"
#include "platform/DisplayText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

QLabel *field(QWidget *parent, const char *name, const QString &text) {
    auto *label = new QLabel(oneDisplayLine(text, 300), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setToolTip(displayToolTip(text, 2000));
    return label;
}

}  // namespace

TSafeMessageView::TSafeMessageView(const QByteArray &raw, bool partial, QWidget *parent)
    : QDialog(parent), m_message(readSafeMessage(raw, partial)) {
    setObjectName(QStringLiteral("TSafeMessageView"));
    setWindowTitle(QStringLiteral("View Email"));
    auto *top = new QVBoxLayout(this);
    auto *headers = new QFormLayout;
    top->addLayout(headers);
    headers->addRow(QStringLiteral("From:"), field(this, "ViewFrom", m_message.from));
    headers->addRow(QStringLiteral("To:"), field(this, "ViewTo", m_message.to));
    headers->addRow(QStringLiteral("Subject:"), field(this, "ViewSubject", m_message.subject));
    headers->addRow(QStringLiteral("Date:"), field(this, "ViewDate", m_message.date));

    auto *notes = new QLabel(displayTextBlock(m_message.notes.join(u'\n'), 4000), this);
    notes->setObjectName(QStringLiteral("ViewNotes"));
    notes->setTextFormat(Qt::PlainText);
    notes->setWordWrap(true);
    notes->setVisible(!m_message.notes.isEmpty());
    top->addWidget(notes);

    m_document = new RefusingTextDocument(this);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("ViewText"));
    m_text->setAccessibleName(tr("Message text"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setDocument(m_document);
    QTextCursor cursor(m_document);
    for (int i = 0; i < m_message.texts.size(); ++i) {
        const SafeMessage::TextPart &part = m_message.texts[i];
        if (i > 0) cursor.insertHtml(QStringLiteral("<hr>"));
        if (part.html)
            cursor.insertHtml(part.text);
        else
            cursor.insertText(displayTextBlock(part.text, SafeMessage::kMaxTextChars));
        cursor.insertBlock();
    }
    neutraliseDocumentText(*m_document);
    top->addWidget(m_text, 1);

    m_attachments = new QTreeWidget(this);
    m_attachments->setObjectName(QStringLiteral("ViewAttachments"));
    m_attachments->setAccessibleName(tr("Attachments"));
    m_attachments->setRootIsDecorated(false);
    m_attachments->setHeaderLabels(
        {QStringLiteral("Attachment"), QStringLiteral("Type"), QStringLiteral("Size")});
    for (const SafeMessage::Attachment &a : m_message.attachments)
        new QTreeWidgetItem(m_attachments,
                            {oneDisplayLine(a.name.isEmpty() ? QStringLiteral("(no name)") : a.name, 200),
                             oneDisplayLine(a.type, 100), byteSizeText(a.bytes)});
    m_attachments->setVisible(!m_message.attachments.isEmpty());
    m_attachments->setMaximumHeight(140);
    top->addWidget(m_attachments);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ViewClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
    resize(640, 560);
}

TSafeMessageView::~TSafeMessageView() = default;

}  // namespace pelnoria
