// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "update/UpdateWindows.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pelnoria {

// The download's progress window, built in code: the text above the bar, the bar, the counts and
// Cancel. It closes only when its download is done.
class TWebDlProgress : public QDialog {
    Q_OBJECT
public:
    explicit TWebDlProgress(const QFont &font, QWidget *parent = nullptr);

    QProgressBar *pbarProgress;
    QLabel *lblDownloading;
    QLabel *lblProgress;
    QPushButton *btnCancel;
    bool cancelled = false;

    std::function<void()> onCancel;
    void btnCancelClick();

public slots:
    void reject() override {}  // no Escape, no close box: the download's end closes it
};

// "Please Wait" while a page is read. Cancel, Escape and the close box all ask for the read to
// stop; its end closes the window.
class TWebWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TWebWaitForm(const QFont &font, QWidget *parent = nullptr);
    QLabel *lblWait;
    QPushButton *btnCancel;
    std::function<void()> onCancel;

public slots:
    void reject() override {
        if (onCancel) onCancel();
    }
};

// "Read Me": the plain-text read-me.
class TWebReadMeForm : public QDialog {
    Q_OBJECT
public:
    TWebReadMeForm(const QFont &font, const QString &text, QWidget *parent = nullptr);
    QPlainTextEdit *memReadMe;
    QPushButton *btnOk;
};

// The update component's windows on the desktop.
class DesktopUpdateWindows final : public UpdateWindows {
public:
    DesktopUpdateWindows();
    ~DesktopUpdateWindows() override;

    void setFont(const QFont &font) override { m_font = font; }
    void execWaiting(const QString &text, std::function<void()> onCancel) override;
    void closeWaiting() override;
    void releaseWaiting() override;
    bool execProgress(const QString &text, std::function<void()> onCancel) override;
    void setProgress(const QString &label, int percent) override;
    void closeProgress(bool cancelled) override;
    void execReadMe(const QString &text) override;

private:
    QFont m_font;
    std::unique_ptr<TWebWaitForm> m_wait;
    bool m_waitClosedEarly = false;
    QPointer<TWebDlProgress> m_progress;
    bool m_progressClosedEarly = false;
    bool m_progressCancelledEarly = false;
};

}  // namespace pelnoria
