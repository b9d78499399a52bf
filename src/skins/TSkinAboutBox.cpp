// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/TSkinAboutBox.h"

#include "platform/Artwork.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "skins/SkinAboutTexts.h"
#include "skins/SkinPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace pelnoria {

namespace {

const QString kPlaceKey = QStringLiteral("SkinAboutBox");

QLabel *plainLabel(QWidget *parent, const char *name, const QString &text = QString()) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);  // a skin's texts show as the characters they are
    return l;
}

// A label that reads as a link and acts on a click.
class LinkLabel final : public QObject {
public:
    LinkLabel(QLabel *label, std::function<void()> onClick) : QObject(label), m_onClick(std::move(onClick)) {
        QFont f = label->font();
        f.setBold(true);
        f.setUnderline(true);
        label->setFont(f);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));  // navy
        label->setPalette(p);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// The skin's picture at the box's size, or nothing when it cannot be read.
QPixmap skinPicture(const QString &file, qreal dpr) {
    RegularFile::Contents bytes = RegularFile::read(file, kMaxSkinPictureFileBytes);
    if (!bytes.ok()) return QPixmap();
    QBuffer buffer(&bytes.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(file).suffix().toLatin1());
    const int side = int(TSkinAboutBox::kPictureSize * dpr);
    // Decoded at the size it is shown at, so a huge picture costs no more than a small one.
    reader.setScaledSize(QSize(side, side));
    QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    QPixmap pixmap =
        QPixmap::fromImage(image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

}  // namespace

TSkinAboutBox::TSkinAboutBox(Services &services, const ProgramSettings &settings, Hooks hooks,
                             QWidget *parent)
    : QDialog(parent), m_services(services), m_settings(settings), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("SkinAboutBox"));
    setWindowTitle(tr("About the current skin"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Pic = new QLabel(this);
    Pic->setObjectName(QStringLiteral("Pic"));
    Pic->setFixedSize(kPictureSize, kPictureSize);
    Pic->setScaledContents(true);
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(programIcon().pixmap(32, 32));
    ProgramIcon->hide();

    ProductName = plainLabel(this, "ProductName");
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Label1 = plainLabel(this, "Label1", tr("This Pelnoria skin was made by"));
    AuthorLbl = plainLabel(this, "AuthorLbl");
    AuthorLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = plainLabel(this, "Label2", tr("Homepage of the author:"));
    web = plainLabel(this, "web");
    new LinkLabel(web, [this] { webClick(); });
    Label3 = plainLabel(this, "Label3", tr("Email address of the author:"));
    emaillbl = plainLabel(this, "emaillbl");
    new LinkLabel(emaillbl, [this] { emaillblClick(); });
    Comments = plainLabel(this, "Comments");
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setMinimumSize(265, 105);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setMinimumSize(75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);  // Esc closes the dialog as well

    auto *head = new QHBoxLayout;
    head->addWidget(Pic, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->addWidget(ProductName);
    names->addWidget(Label1);
    names->addWidget(AuthorLbl);
    names->addStretch();
    head->addLayout(names, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(head);
    page->addSpacing(8);
    for (QLabel *w : {Label2, web, Label3, emaillbl}) page->addWidget(w);
    page->addSpacing(8);
    page->addWidget(Comments, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    page->addLayout(buttons);
    // Long texts widen the box up to kMaxWidth; the labels may then be cut, and their tips show them whole.
    for (QLabel *l : {ProductName, AuthorLbl, web, emaillbl}) l->setMinimumWidth(1);
    resize(kDesignSize);
}

void TSkinAboutBox::showModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TSkinAboutBox::showEvent(QShowEvent *event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TSkinAboutBox::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) FormClose();
}

void TSkinAboutBox::FormShow() {
    if (m_hooks.setAutoCheckTimerEnabled) m_hooks.setAutoCheckTimerEnabled(false);
    std::optional<int> top, left;
    runRegistryStep(m_services.messageBoxes, [&] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kPlaceKey), true);
        if (reg.ValueExists(QStringLiteral("Top"))) top = reg.ReadInteger(QStringLiteral("Top"));
        if (reg.ValueExists(QStringLiteral("Left"))) left = reg.ReadInteger(QStringLiteral("Left"));
    });

    const SkinAboutTexts t = readSkinAboutTexts(m_hooks.skinFile ? m_hooks.skinFile() : QString());
    const QPixmap picture = skinPicture(t.pictureFile, devicePixelRatioF());
    Pic->setPixmap(picture.isNull() ? ProgramIcon->pixmap() : picture);
    ProductName->setText(t.productName);
    AuthorLbl->setText(t.author);
    web->setText(t.web);
    emaillbl->setText(t.email);
    Comments->setText(t.comments);
    for (QLabel *l : {web, emaillbl}) l->setToolTip(l->text().toHtmlEscaped());
    layout()->activate();
    const int width = qBound(kDesignSize.width(), sizeHint().width(), kMaxWidth);
    resize(width, std::max(kDesignSize.height(), layout()->totalHeightForWidth(width)));

    // Centred on the screen unless a place was stored.
    QPoint place;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        place = screen->availableGeometry().center() - rect().center();
    if (top) place.setY(*top);
    if (left) place.setX(*left);
    move(keepOnScreen(QRect(place, size())).topLeft());
}

void TSkinAboutBox::FormClose() {
    if (m_settings.AutoCheck && m_hooks.setAutoCheckTimerEnabled) m_hooks.setAutoCheckTimerEnabled(true);
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (!windowPlacesAreKnown()) return;
    runRegistryStep(m_services.messageBoxes, [this] {
        TRegistry reg(m_services.registry);
        reg.OpenKey(storeKeyPath(kPlaceKey), true);
        reg.WriteInteger(QStringLiteral("Top"), y());
        reg.WriteInteger(QStringLiteral("Left"), x());
    });
}

void TSkinAboutBox::webClick() { openLink(skinWebUrl(web->text())); }

void TSkinAboutBox::emaillblClick() { openLink(skinMailUrl(emaillbl->text())); }

void TSkinAboutBox::openLink(const QUrl &url) {
    if (!url.isValid() || !m_services.urlOpener.open(url))
        m_services.messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle),
                                     tr("Couldn't launch default browser"));
}

}  // namespace pelnoria
