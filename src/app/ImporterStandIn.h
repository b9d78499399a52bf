#pragma once

#include <QDialog>

namespace pelnoria {

// The importer window while it cannot yet read other mail programs' settings: its caption, its
// label and an empty list, so the account window's "&Import" leads somewhere honest.
class ImporterStandIn : public QDialog {
    Q_OBJECT
public:
    explicit ImporterStandIn(QWidget *parent = nullptr);
};

}  // namespace pelnoria
