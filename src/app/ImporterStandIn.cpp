#include "app/ImporterStandIn.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace pelnoria {

ImporterStandIn::ImporterStandIn(QWidget *parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TImportESettForm"));
    setWindowTitle(QStringLiteral("Email Settings Importer"));
    resize(548, 228);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Email settings in use by other programs:"), this));
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ImportList"));
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace pelnoria
