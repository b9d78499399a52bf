#include "preview/RefusingTextDocument.h"

namespace pelnoria {

QVariant RefusingTextDocument::loadResource(int, const QUrl &) {
    ++m_refused;
    return QVariant();
}

}  // namespace pelnoria
