// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/RefusingTextDocument.h"

#include "platform/DisplayText.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>

namespace pelnoria {

QVariant RefusingTextDocument::loadResource(int, const QUrl &) {
    ++m_refused;
    return QVariant();
}

void neutraliseDocumentText(QTextDocument &document) {
    struct Change {
        int position, length;
        QString text;
        QTextCharFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QString text = fragment.text();
            const QString shown = displayTextBlock(text, text.size() + 1);
            if (shown != text)
                changes.append({fragment.position(), fragment.length(), shown, fragment.charFormat()});
        }
    // From the end, so that the positions of the changes still to come stay right.
    for (auto c = changes.crbegin(); c != changes.crend(); ++c) {
        QTextCursor cursor(&document);
        cursor.setPosition(c->position);
        cursor.setPosition(c->position + c->length, QTextCursor::KeepAnchor);
        cursor.insertText(c->text, c->format);
    }
}

}  // namespace pelnoria
