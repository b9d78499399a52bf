// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/RefusingTextDocument.h"
#include "preview/SafeMessage.h"

#include <QDialog>

class QTextEdit;
class QTreeWidget;

namespace pelnoria {

// The "View" window of the Email Preview window: the downloaded message shown inside the
// program. Texts go in as plain text or as cleaned HTML into a document that loads nothing; the
// attachments are listed by name, type and size and never opened. Links do nothing.
class TSafeMessageView : public QDialog {
    Q_OBJECT
public:
    TSafeMessageView(const QByteArray &raw, bool partial, QWidget *parent = nullptr);
    ~TSafeMessageView() override;

    const SafeMessage &message() const { return m_message; }
    const RefusingTextDocument &document() const { return *m_document; }

private:
    SafeMessage m_message;
    RefusingTextDocument *m_document = nullptr;
    QTextEdit *m_text = nullptr;
    QTreeWidget *m_attachments = nullptr;
};

}  // namespace pelnoria
