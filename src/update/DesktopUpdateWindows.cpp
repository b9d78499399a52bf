// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DesktopUpdateWindows.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

void centreOnScreen(QWidget &window) {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QLabel *centredLabel(QWidget *parent, const char *name) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::ArrowCursor);
    return label;
}

QHBoxLayout *centred(QWidget *widget) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

}  // namespace

TWebDlProgress::TWebDlProgress(const QFont &font, QWidget *parent) : QDialog(parent, kDialogFlags) {
    setObjectName(QStringLiteral("WebDlProgress"));
    setWindowTitle(tr("Download Progress"));
    setFont(font);
    setCursor(Qt::WaitCursor);
    lblDownloading = centredLabel(this, "lblDownloading");
    pbarProgress = new QProgressBar(this);
    pbarProgress->setObjectName(QStringLiteral("pbarProgress"));
    pbarProgress->setRange(0, 100);
    pbarProgress->setValue(0);
    pbarProgress->setTextVisible(false);
    pbarProgress->setFixedSize(200, 14);
    pbarProgress->setCursor(Qt::WaitCursor);
    lblProgress = centredLabel(this, "lblProgress");
    lblProgress->setMinimumHeight(22);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(68, 22);
    btnCancel->setCursor(Qt::ArrowCursor);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TWebDlProgress::btnCancelClick);
    setTabOrder(pbarProgress, btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 10, 2, 8);
    layout->addWidget(lblDownloading);
    layout->addSpacing(8);
    layout->addLayout(centred(pbarProgress));
    layout->addSpacing(4);
    layout->addWidget(lblProgress);
    layout->addLayout(centred(btnCancel));
    setMinimumSize(272, 123);
    adjustSize();
    centreOnScreen(*this);
}

void TWebDlProgress::btnCancelClick() {
    cancelled = true;
    if (onCancel) onCancel();
}

TWebWaitForm::TWebWaitForm(const QFont &font, QWidget *parent)
    : QDialog(parent, kDialogFlags | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("WebWaitForm"));
    setWindowTitle(tr("Please Wait"));
    setFont(font);
    setCursor(Qt::WaitCursor);
    lblWait = centredLabel(this, "lblWait");
    lblWait->setCursor(Qt::WaitCursor);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(68, 22);
    btnCancel->setCursor(Qt::ArrowCursor);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TWebWaitForm::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblWait);
    layout->addLayout(centred(btnCancel));
    setMinimumSize(240, 100);
    adjustSize();
    centreOnScreen(*this);
}

TWebReadMeForm::TWebReadMeForm(const QFont &font, const QString &text, QWidget *parent)
    : QDialog(parent, kDialogFlags) {
    setObjectName(QStringLiteral("WebReadMeForm"));
    setWindowTitle(tr("Read Me"));
    setFont(font);
    memReadMe = new QPlainTextEdit(this);
    memReadMe->setObjectName(QStringLiteral("memReadMe"));
    memReadMe->setAccessibleName(tr("Read-me text of the update"));
    memReadMe->setReadOnly(true);
    memReadMe->setLineWrapMode(QPlainTextEdit::NoWrap);
    memReadMe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memReadMe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memReadMe->setPlainText(text);
    btnOk = new QPushButton(tr("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setMinimumSize(68, 22);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 15, 10);
    layout->addWidget(memReadMe, 1);
    layout->addSpacing(14);
    layout->addLayout(centred(btnOk));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        resize(size.width() * 4 / 5, size.height() * 4 / 5);
    }
    centreOnScreen(*this);
}

DesktopUpdateWindows::DesktopUpdateWindows() = default;
DesktopUpdateWindows::~DesktopUpdateWindows() = default;

void DesktopUpdateWindows::execWaiting(const QString &text, std::function<void()> onCancel) {
    if (!m_wait) m_wait = std::make_unique<TWebWaitForm>(m_font);
    m_wait->lblWait->setText(text);
    m_wait->onCancel = std::move(onCancel);
    if (std::exchange(m_waitClosedEarly, false)) return;
    m_wait->exec();
}

void DesktopUpdateWindows::closeWaiting() {
    if (m_wait && m_wait->isVisible())
        m_wait->done(QDialog::Accepted);
    else
        m_waitClosedEarly = true;
}

void DesktopUpdateWindows::releaseWaiting() {
    m_wait.reset();
    m_waitClosedEarly = false;
}

bool DesktopUpdateWindows::execProgress(const QString &text, std::function<void()> onCancel) {
    if (std::exchange(m_progressClosedEarly, false)) return !std::exchange(m_progressCancelledEarly, false);
    TWebDlProgress window(m_font);
    window.lblDownloading->setText(text);
    window.onCancel = std::move(onCancel);
    m_progress = &window;
    const int result = window.exec();
    m_progress = nullptr;
    return result == QDialog::Accepted;
}

void DesktopUpdateWindows::setProgress(const QString &label, int percent) {
    if (!m_progress) return;
    m_progress->lblProgress->setText(label);
    m_progress->pbarProgress->setValue(percent);
}

void DesktopUpdateWindows::closeProgress(bool cancelled) {
    if (m_progress && m_progress->isVisible()) {
        m_progress->done(cancelled ? QDialog::Rejected : QDialog::Accepted);
    } else {
        m_progressClosedEarly = true;
        m_progressCancelledEarly = cancelled;
    }
}

void DesktopUpdateWindows::execReadMe(const QString &text) {
    TWebReadMeForm window(m_font, text);
    window.exec();
}

}  // namespace pelnoria
