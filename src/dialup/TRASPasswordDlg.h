// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialup/PasswordPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelnoria {

// "RAS Dial-up password is missing": asks for the password of a dial-up entry that keeps none.
// What was typed stays in the box for later dials.
class TRASPasswordDlg : public QDialog, public PasswordPrompt {
    Q_OBJECT
public:
    explicit TRASPasswordDlg(QWidget *parent = nullptr);

    QString text() const override;
    void setText(const QString &text) override;
    // Shows the dialog modally, centred on the screen.
    void ask() override;

    QLabel *Label1;
    QLineEdit *Password;
    QPushButton *OKBtn;
};

}  // namespace pelnoria
