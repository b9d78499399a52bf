// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace pelnoria {

// A document that never loads a resource of any kind (image, style sheet, or anything else a
// text may name): every request is counted and refused.
class RefusingTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;
    int refusedRequests() const { return m_refused; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    int m_refused = 0;
};

// Runs every text fragment of document through displayTextBlock, keeping its format: HTML may
// spell control and direction characters as entities ("&#x202E;"), which only the parsed
// document holds as characters.
void neutraliseDocumentText(QTextDocument &document);

}  // namespace pelnoria
