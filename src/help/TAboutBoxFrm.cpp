// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TAboutBoxFrm.h"

#include "BuildConfig.h"
#include "platform/Artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace pelnoria {

TAboutBoxFrm::TAboutBoxFrm(Hooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("AboutBoxFrm"));
    setWindowTitle(tr("About Quorvane Pelnoria"));
    setFixedSize(kSplashWidth, kSplashHeight);

    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image->setGeometry(rect());
    showPicture();

    addTexts();
    addButtons();
    // The notice and the version keep left of the buttons, however wide those have grown.
    const int room = qMin(Button1->x(), OKButton->x()) - 8 - NoticeLbl->x();
    NoticeLbl->setGeometry(NoticeLbl->x(), NoticeLbl->y(), room,
                           qMax(NoticeLbl->height(), NoticeLbl->heightForWidth(room)));
    VersionLbl->setGeometry(VersionLbl->x(), qMax(VersionLbl->y(), NoticeLbl->geometry().bottom() + 4), room,
                            VersionLbl->height());
}

// The texts stand over the picture, which shows through them.
void TAboutBoxFrm::addTexts() {
    auto label = [this](const char *name, const QString &text, const QRect &place, bool wrap) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(wrap);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        QFont f = l->font();
        f.setPixelSize(11);
        l->setFont(f);
        QRect r = place;
        r.setHeight(qMax(place.height(), wrap ? l->heightForWidth(place.width()) : l->sizeHint().height()));
        l->setGeometry(r);
        return l;
    };
    VersionLbl = label("VersionLbl", tr("Version ") + QLatin1String(build::kProgramVersion),
                       QRect(11, 256, 255, 0), false);
    // Left of the buttons, whatever the font.
    NoticeLbl = label("NoticeLbl", tr("Made by Quorvane, freeware edition."), QRect(11, 224, 255, 0), true);
    // Below the picture's title, which stands where the first design put this note.
    Comments = label("Comments",
                     tr("Pelnoria is freeware: you may use it and pass it on free of charge. The "
                        "terms are in the licence file that comes with the program."),
                     QRect(16, 88, 248, 26), true);
}

void TAboutBoxFrm::addButtons() {
    Button1 = new QPushButton(tr("&Program description..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setGeometry(304, 224, 113, 25);
    Button1->setEnabled(bool(m_hooks.showDescription));
    connect(Button1, &QPushButton::clicked, this, [this] { m_hooks.showDescription(); });
    OKButton = new QPushButton(tr("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(304, 256, 113, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton *b : {Button1, OKButton}) {
        // A caption wider than the design's buttons in another font grows the button leftwards.
        const int wide = qMax(b->width(), b->sizeHint().width());
        const int high = qMax(b->height(), b->sizeHint().height());
        b->setGeometry(b->geometry().right() + 1 - wide, b->y(), wide, high);
    }
    OKButton->move(OKButton->x(), qMax(OKButton->y(), Button1->geometry().bottom() + 7));
}

void TAboutBoxFrm::showPicture() {
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    Image->setPixmap(QPixmap::fromImage(splashPicture(shownOn ? shownOn->devicePixelRatio() : 1.0)));
}

void TAboutBoxFrm::execModal() {
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    exec();
}

void TAboutBoxFrm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    showPicture();
    if (m_hooks.setAutoCheckTimerEnabled) m_hooks.setAutoCheckTimerEnabled(false);
}

void TAboutBoxFrm::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous() && m_hooks.setAutoCheckTimerEnabled) m_hooks.setAutoCheckTimerEnabled(true);
}

}  // namespace pelnoria
