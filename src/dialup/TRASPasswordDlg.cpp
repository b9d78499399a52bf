// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/TRASPasswordDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pelnoria {

namespace {
constexpr int kClientWidth = 234;
constexpr int kClientHeight = 110;
}  // namespace

TRASPasswordDlg::TRASPasswordDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("RASPasswordDlg"));
    setWindowTitle(tr("RAS Dial-up password is missing"));
    setModal(true);

    Label1 = new QLabel(
        tr("Pelnoria could not find the password for this dial-up connection. Please enter it here."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);

    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever the style's own mask character is.
    Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Label1->setBuddy(Password);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Password);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    // The design's client area at least; more where a larger font needs it. Not resizable.
    setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

QString TRASPasswordDlg::text() const { return Password->text(); }

void TRASPasswordDlg::setText(const QString &text) { Password->setText(text); }

void TRASPasswordDlg::ask() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Password->setFocus();
    exec();
}

}  // namespace pelnoria
