// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/TSkinForm.h"

#include "skins/SkinRegion.h"
#include "skins/SkinSurfaceAccessible.h"
#include "skins/SkinText.h"
#include "skins/SurfaceChange.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWindow>

#include <utility>

namespace pelnoria {

namespace {

SkinShift shiftOf(const QMouseEvent *event) { return SkinShift{event->modifiers(), event->buttons()}; }

}  // namespace

TSkinForm::TSkinForm() {
    setObjectName(QStringLiteral("SkinForm"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A surface floats above other windows without being the active one; its hints still show
    // (Qt asks the window for this).
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_engine.setListener(this);
    installSkinSurfaceAccessibility();
}

TSkinForm::~TSkinForm() { m_engine.setListener(nullptr); }

bool TSkinForm::SetParent(QWidget *parent, QString *errorText) {
    if (parent && !parent->isWindow()) {
        if (errorText) *errorText = tr("Please Drop on a Form");
        return false;
    }
    if (QWidget *old = parentWidget()) old->removeEventFilter(this);
    setParent(parent);
    if (!parent) return true;
    const bool wasVisible = parent->isVisible();
    parent->setWindowFlags(parent->windowFlags() | Qt::FramelessWindowHint);
    parent->setAttribute(Qt::WA_AlwaysShowToolTips);
    if (wasVisible) parent->show();
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    show();
    return true;
}

void TSkinForm::SetSkinFile(const QString &fileName) {
    if (!fileName.isEmpty()) m_skinFile = fileName;
}

bool TSkinForm::LoadSkin(const QString &fileName, QString *errorText) {
    if (!m_engine.LoadSkin(fileName, errorText)) return false;
    SetSkinFile(QFileInfo(fileName).absoluteFilePath());
    // A button held across the load still gets its release, which ends a drag of the old skin.
    m_move = ManualMove{};
    m_pendingMove = ManualMove{};
    ApplyMask();
    ++m_skinLoads;
    skinElementsChanged(this);
    emit OnSkinChanged(this);
    return true;
}

void TSkinForm::PressHotArea(int index) {
    const QList<HotAreaInfoRec> &areas = m_engine.model().FHotAreas;
    if (index < 0 || index >= areas.size()) return;
    // An area's part on the surface, formed in 64 bits: a skin's numbers may be anything.
    const QSize surface = m_engine.surface().size();
    const auto onSurface = [surface](const HotAreaInfoRec &a) {
        const qint64 left = qMax<qint64>(a.X, 0), top = qMax<qint64>(a.Y, 0);
        const qint64 right = qMin<qint64>(qint64(a.X) + a.Width, surface.width());
        const qint64 lower = qMin<qint64>(qint64(a.Y) + a.Height, surface.height());
        if (right <= left || lower <= top) return QRegion();
        return QRegion(int(left), int(top), int(right - left), int(lower - top));
    };
    // The mouse reaches an area only where no area before it lies: its centre when it can, else
    // the middle of the first part left.
    QRegion reached = onSurface(areas[index]);
    for (int i = 0; i < index && !reached.isEmpty(); ++i) reached -= onSurface(areas[i]);
    if (reached.isEmpty()) return;  // covered wholly by the areas before it: no click reaches it either
    const QPoint centre = reached.boundingRect().center();
    const QPoint at = reached.contains(centre) ? centre : reached.begin()->center();
    m_engine.MouseDown(Qt::LeftButton, SkinShift{Qt::NoModifier, Qt::LeftButton}, at.x(), at.y());
    updateChanged();
    m_engine.MouseUp(Qt::LeftButton, SkinShift{Qt::NoModifier, Qt::NoButton}, at.x(), at.y());
    updateChanged();
}

void TSkinForm::SetTrackBarPosition(int index, int position) {
    m_engine.SetTrackBarPosition(index, position);
    updateChanged();
}

void TSkinForm::ApplyMask() {
    const QSize size = m_engine.surface().size();
    QWidget *form = window();
    if (form != this) form->resize(size);
    setGeometry(0, 0, size.width(), size.height());
    // An empty region would mean "no mask" to Qt and show the whole rectangle; a mask that is all key
    // colour must show nothing, so it becomes a region of one pixel outside the window.
    const QRegion &outline = m_engine.model().FRegion;
    form->setMask(outline.isEmpty() ? QRegion(-1, -1, 1, 1) : outline);
    Redraw();
}

void TSkinForm::SetButtonState(const QString &id, bool state) {
    m_engine.SetButtonState(id, state);
    updateChanged();
}

void TSkinForm::SetDisplayText(const QString &id, const QString &text) {
    m_engine.SetDisplayText(id, text);
    updateChanged();
}

void TSkinForm::Redraw() {
    m_engine.Redraw();
    updateChanged();
}

// The engine redraws the whole surface for every change; only the pixels that came out different
// are painted again, so a clock that changes one digit repaints that digit.
void TSkinForm::updateChanged() {
    const QImage &surface = m_engine.surface();
    if (!isVisible()) return;  // showing paints the whole surface, and takes a new snapshot then
    if (m_engine.drawings() == m_shownDrawings) return;
    m_shownDrawings = m_engine.drawings();
    const QRect area = changedArea(m_shown, surface);
    if (area.isEmpty()) return;
    copyArea(m_shown, surface, area);
    update(area);
}

void TSkinForm::showEvent(QShowEvent *event) {
    m_shown = m_engine.surface().copy();
    m_shownDrawings = m_engine.drawings();
    update();
    QWidget::showEvent(event);
}

bool TSkinForm::eventFilter(QObject *watched, QEvent *event) {
    // The surface fills its form's client area whatever size the form gets.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TSkinForm::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const QImage &surface = m_engine.surface();
    if (surface.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    if (window()->testAttribute(Qt::WA_TranslucentBackground) && m_engine.hasSkin()) {
        // Per-pixel alpha: what lies outside the outline is see-through in the picture itself.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(event->rect().topLeft(),
                          OutlinedPicture(surface, m_engine.model().FRegion, event->rect()));
        return;
    }
    painter.drawImage(event->rect().topLeft(), surface, event->rect());
}

bool TSkinForm::insideOutline(QPoint pos) const {
    return !m_engine.hasSkin() || m_engine.model().FRegion.contains(pos);
}

// Qt delivers the second press of a double click as a press and then once more as a double click;
// the press has done all there is to do.
void TSkinForm::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void TSkinForm::mousePressEvent(QMouseEvent *event) {
    endSystemMove();
    const QPoint pos = event->position().toPoint();
    // Outside the outline the window is not there, whatever the window system delivers.
    if (!insideOutline(pos) || m_move.active || m_pendingMove.active) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressedHere |= event->button();
    const SkinShift shift = shiftOf(event);
    const bool moveWindow = m_engine.MouseDown(event->button(), shift, pos.x(), pos.y());
    updateChanged();
    if (!moveWindow) return;
    m_pendingMove =
        ManualMove{true, event->globalPosition().toPoint() - window()->pos(), event->button(), shift, pos};
}

void TSkinForm::startWindowMove(QPoint globalPos) {
    const ManualMove press = std::exchange(m_pendingMove, ManualMove{});
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove()) {
        // The window system moves the window on its own from here and takes the release.
        m_pressedHere &= ~press.button;
        m_systemMove = true;
        m_engine.finishMouseDown(press.button, press.shift, press.at.x(), press.at.y());
        return;
    }
    m_move = press;
    window()->move(globalPos - m_move.grab);
}

void TSkinForm::endSystemMove() {
    if (!std::exchange(m_systemMove, false)) return;
    emit windowMoveEnded();
}

void TSkinForm::mouseMoveEvent(QMouseEvent *event) {
    if (m_pendingMove.active) {
        if (event->buttons() & m_pendingMove.button) {
            startWindowMove(event->globalPosition().toPoint());
            event->accept();
            return;
        }
        m_pendingMove = ManualMove{};  // its release went elsewhere
    }
    endSystemMove();
    if (m_move.active) {
        window()->move(event->globalPosition().toPoint() - m_move.grab);
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Outside the outline moves count only while a press on the surface holds the pointer.
    if (m_pressedHere == Qt::NoButton && !insideOutline(pos)) {
        event->ignore();
        return;
    }
    m_engine.MouseMove(shiftOf(event), pos.x(), pos.y());
    updateChanged();
    followHint(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TSkinForm::mouseReleaseEvent(QMouseEvent *event) {
    if (m_move.active && event->button() == m_move.button) {
        // The move swallows its release, as the move loop of the window system would.
        const ManualMove move = m_move;
        m_move = ManualMove{};
        m_pressedHere &= ~event->button();
        event->accept();
        m_engine.finishMouseDown(move.button, move.shift, move.at.x(), move.at.y());
        emit windowMoveEnded();
        return;
    }
    if (m_pendingMove.active && event->button() == m_pendingMove.button) {
        // Released where it was pressed: the move is over before it began, and the press is
        // reported before its release.
        const ManualMove press = std::exchange(m_pendingMove, ManualMove{});
        m_engine.finishMouseDown(press.button, press.shift, press.at.x(), press.at.y());
    }
    if (!(m_pressedHere & event->button())) {
        event->ignore();
        return;
    }
    m_pressedHere &= ~event->button();
    event->accept();
    const QPoint pos = event->position().toPoint();
    m_engine.MouseUp(event->button(), shiftOf(event), pos.x(), pos.y());
    updateChanged();
}

// A hint on show follows the element under the pointer: it changes or goes as soon as the pointer
// reaches another element.
void TSkinForm::followHint(QPoint globalPos) {
    const QString &hint = m_engine.hintText();
    if (hint == m_shownHint || !QToolTip::isVisible()) return;
    m_shownHint = hint;
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, skinHintToolTip(hint), this, m_engine.hintRect());
}

bool TSkinForm::event(QEvent *event) {
    if (event->type() == QEvent::Enter) endSystemMove();
    if (event->type() == QEvent::Leave && m_pressedHere == Qt::NoButton && !m_move.active) {
        m_engine.PointerLeft();
        updateChanged();
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        m_shownHint = m_engine.hintText();
        if (m_shownHint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), skinHintToolTip(m_shownHint), this, m_engine.hintRect());
        return true;
    }
    return QWidget::event(event);
}

void TSkinForm::mouseDownNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                                int y) {
    updateChanged();
    emit OnMouseDownNotify(id, button, shift, x, y);
}

void TSkinForm::mouseUpNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                              int y) {
    updateChanged();
    emit OnMouseUpNotify(id, button, shift, x, y);
}

void TSkinForm::mouseMoveNotify(const QString &id, const SkinShift &shift, int x, int y) {
    updateChanged();
    emit OnMouseMoveNotify(id, shift, x, y);
}

void TSkinForm::trackBarNotify(const QString &id, int position) {
    updateChanged();
    emit OnTrackBarNotify(id, position);
}

}  // namespace pelnoria
