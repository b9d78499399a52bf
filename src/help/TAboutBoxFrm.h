// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace pelnoria {

// "About Quorvane Pelnoria": the splash picture with the version, the maker's notice and the
// licence note, and a button for the program description. Made at start-up, shown modally.
class TAboutBoxFrm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Stops the main form's auto-check timer while the box is open (false) and starts it
        // again after (true; it runs only when auto-checking is on).
        std::function<void(bool)> setAutoCheckTimerEnabled;
        // "&Program description...": the description file, opened by the desktop.
        std::function<void()> showDescription;
    };

    explicit TAboutBoxFrm(Hooks hooks, QWidget *parent = nullptr);

    void execModal();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showPicture();
    void addTexts();
    void addButtons();

    Hooks m_hooks;
    QLabel *Image = nullptr;
    QLabel *VersionLbl = nullptr;
    QLabel *NoticeLbl = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *OKButton = nullptr;
};

}  // namespace pelnoria
