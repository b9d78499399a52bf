// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <functional>

namespace pelnoria {

// The update component's own windows: the waiting window while a page is read, the progress
// window of a download and the read-me window. Each exec… call shows its window modally and
// returns when it is closed; a close that comes before the window was shown makes the next exec…
// return at once.
class UpdateWindows {
public:
    virtual ~UpdateWindows() = default;

    virtual void setFont(const QFont &font) = 0;

    // "Please Wait" with text; closed by closeWaiting(). onCancel runs when the user presses
    // Cancel or closes the window; the request's end then closes it. The window lives until
    // releaseWaiting(), so one read with its redirects keeps one window.
    virtual void execWaiting(const QString &text, std::function<void()> onCancel) = 0;
    virtual void closeWaiting() = 0;
    virtual void releaseWaiting() = 0;

    // "Download Progress" with text above the bar; onCancel runs when the user presses Cancel.
    // Returns false when the window was closed as cancelled.
    virtual bool execProgress(const QString &text, std::function<void()> onCancel) = 0;
    virtual void setProgress(const QString &label, int percent) = 0;
    virtual void closeProgress(bool cancelled) = 0;

    // "Read Me" showing text (plain text) until the user closes it.
    virtual void execReadMe(const QString &text) = 0;
};

}  // namespace pelnoria
