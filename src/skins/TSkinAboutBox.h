// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

#include <functional>

class QLabel;
class QPushButton;

namespace pelnoria {

struct ProgramSettings;
struct Services;

// "About the current skin": the author's information from the current skin's skin.ini, with links
// to the author's web page and mail address. Created once; shown modally without blocking its
// caller. The automatic check pauses while it is open.
class TSkinAboutBox final : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> skinFile;                   // the notifier's SkinFile
        std::function<void(bool)> setAutoCheckTimerEnabled;  // the main form's auto-check timer
    };
    TSkinAboutBox(Services &services, const ProgramSettings &settings, Hooks hooks,
                  QWidget *parent = nullptr);

    // Shows the box for the skin loaded now.
    void showModal();

    static constexpr int kPictureSize = 60;
    static constexpr QSize kDesignSize{299, 295};
    static constexpr int kMaxWidth = 600;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void webClick();
    void emaillblClick();
    void openLink(const QUrl &url);

    Services &m_services;
    const ProgramSettings &m_settings;
    Hooks m_hooks;

    QLabel *Pic = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *AuthorLbl = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *web = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *emaillbl = nullptr;
    QLabel *Comments = nullptr;
    QLabel *ProgramIcon = nullptr;
    QPushButton *OKButton = nullptr;
};

}  // namespace pelnoria
