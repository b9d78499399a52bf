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

}  // namespace pelnoria
