// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinEngine.h"

#include "skins/SkinCopy.h"
#include "skins/SkinGlyphs.h"
#include "skins/SkinLoader.h"
#include "skins/SkinText.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace pelnoria {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780;  // displays' point sizes are meant for 96 dots per inch
constexpr qsizetype kMaxDrawnText = 1000;
constexpr int kMaxFontPixels = 1024;

bool within(qint64 x, qint64 y, qint64 left, qint64 top, qint64 right, qint64 lower) {
    return left <= x && x < right && top <= y && y < lower;
}

QRect clampedRect(qint64 left, qint64 top, qint64 right, qint64 lower) {
    auto c = [](qint64 v) { return int(std::clamp<qint64>(v, -(1 << 30), 1 << 30)); };
    return QRect(QPoint(c(left), c(top)), QPoint(c(right) - 1, c(lower) - 1));
}

}  // namespace

SkinEngine::SkinEngine() = default;

bool SkinEngine::LoadSkin(const QString &fileName, QString *errorText) {
    SkinModel next;
    if (!loadSkinModel(fileName, FKeyColor, FTolerance, m_model, &next, errorText)) return false;
    m_model = std::move(next);
    // The surface is made anew at the mask's size.
    m_surface = QImage(m_model.FMaskBitmap.size(), QImage::Format_RGB32);
    m_surface.fill(Qt::white);
    m_surface.setDotsPerMeterX(kDotsPerMeter96Dpi);
    m_surface.setDotsPerMeterY(kDotsPerMeter96Dpi);
    FActiveTrackBar = -1;
    m_hint.clear();
    m_hintRect = QRect();
    Redraw();
    return true;
}

void SkinEngine::SetButtonState(const QString &id, bool state) {
    const int i = IndexOfHotArea(id);
    if (i < 0) return;
    m_model.FHotAreas[i].Down = state;
    Redraw();
}

bool SkinEngine::GetButtonState(const QString &id) const {
    const int i = IndexOfHotArea(id);
    return i >= 0 && m_model.FHotAreas[i].Down;
}

void SkinEngine::SetDisplayText(const QString &id, const QString &text) {
    bool changed = false;
    for (DisplayInfoRec &d : m_model.FDisplays)
        if (d.ID == id) {
            changed = d.Text != text;
            d.Text = text;
            break;
        }
    // A surface drawn from the elements as they are would come out the same: a clock that sets
    // the same second ten times costs one drawing.
    if (!changed && m_drawnAsModel) return;
    Redraw();
}

int SkinEngine::IndexOfHotArea(const QString &id) const {
    for (int i = 0; i < m_model.FHotAreas.size(); ++i)
        if (m_model.FHotAreas[i].ID == id) return i;
    return -1;
}

QString SkinEngine::HotAreaID(int index) const {
    return index >= 0 && index < m_model.FHotAreas.size() ? m_model.FHotAreas[index].ID : QString();
}

void SkinEngine::copyFrom(const QImage &picture, const HotAreaInfoRec &area) {
    surfaceTouched();
    copySameRect(m_surface, picture, area.X, area.Y, area.Width, area.Height);
}

void SkinEngine::Redraw() {
    if (m_surface.isNull()) return;
    const QImage &up = m_model.FMouseUpBitmap;
    if (up.width() < m_surface.width() || up.height() < m_surface.height()) m_surface.fill(Qt::white);
    copyPixels(m_surface, 0, 0, up, 0, 0, up.width(), up.height());
    for (const HotAreaInfoRec &a : m_model.FHotAreas)
        if ((a.IsSwitch && a.Down) || a.Pressed) copyFrom(m_model.FMouseDownBitmap, a);
    for (int i = 0; i < m_model.FTrackBars.size(); ++i) {
        const TrackBarInfoRec &t = m_model.FTrackBars[i];
        const QImage &thumb = i == FActiveTrackBar ? t.DragBitmap : t.ThumbBitmap;
        const qint64 x = t.Horizontal ? qint64(t.X) + t.Offset : t.X;
        const qint64 y = t.Horizontal ? t.Y : qint64(t.Y) + t.Offset;
        copyPixels(m_surface, x, y, thumb, 0, 0, thumb.width(), thumb.height());
    }
    for (const DisplayInfoRec &d : m_model.FDisplays) {
        if (d.Style == QLatin1String("Number"))
            DrawNumberText(m_surface, m_model.FNumbersBitmap, d.X, d.Y, d.Text);
        else if (d.Style == QLatin1String("Text"))
            DrawGlyphText(m_surface, m_model.FTextBitmap, d.X, d.Y, d.Text);
        else
            drawDisplay(d);
    }
    FRepaintPending = false;
    m_drawnAsModel = true;
    ++m_drawings;
}

void SkinEngine::drawDisplay(const DisplayInfoRec &d) {
    if (d.Text.isEmpty() || d.X >= m_surface.width() || d.Y >= m_surface.height()) return;
    QFont font(d.Font.Name);
    font.setBold(d.Font.Bold);
    font.setItalic(d.Font.Italic);
    // A positive size is in points, a negative one in pixels; 0 is the usual 8 points.
    const qint64 points = d.Font.Size == 0 ? 8 : d.Font.Size;
    const qint64 pixels = points > 0 ? (points * 96 + 36) / 72 : -points;
    font.setPixelSize(int(std::clamp<qint64>(pixels, 1, kMaxFontPixels)));
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(resolveSkinColor(d.Font.Color)));
    // Text drawing leaves the background as it is.
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRectF area(d.X, d.Y, m_surface.width() - qreal(d.X) + kMaxFontPixels,
                      m_surface.height() - qreal(d.Y) + kMaxFontPixels);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     skinDisplayText(d.Text, kMaxDrawnText));
}

bool SkinEngine::MouseDown(Qt::MouseButton button, const SkinShift &shift, int x, int y) {
    surfaceTouched();
    FCurrentID.clear();
    FHotAreaHit = false;
    FDraggingThumb = false;
    FActiveTrackBar = -1;
    if (button == Qt::LeftButton) {
        for (int i = 0; i < m_model.FHotAreas.size(); ++i) {
            if (!m_model.FHotAreas[i].contains(x, y)) continue;
            copyFrom(m_model.FMouseDownBitmap, m_model.FHotAreas[i]);
            FHotAreaHit = true;
            m_model.FHotAreas[i].Pressed = true;
            FCurrentID = m_model.FHotAreas[i].ID;
            if (!m_model.FHotAreas[i].Group.isEmpty()) SelectInGroup(i);
            HotAreaInfoRec &a = m_model.FHotAreas[i];
            if (a.IsSwitch) {
                a.Down = !a.Down;
                copyFrom(a.Down ? m_model.FMouseDownBitmap : m_model.FMouseUpBitmap, a);
            }
            break;
        }
        pressTrackBars(x, y);
        if (!FHotAreaHit && !FDraggingThumb) return true;
    }
    finishMouseDown(button, shift, x, y);
    return false;
}

void SkinEngine::finishMouseDown(Qt::MouseButton button, const SkinShift &shift, int x, int y) {
    if (m_listener) m_listener->mouseDownNotify(FCurrentID, button, shift, x, y);
}

// The first track bar whose thumb or track holds the point takes the press.
bool SkinEngine::pressTrackBars(int x, int y) {
    for (int i = 0; i < m_model.FTrackBars.size(); ++i) {
        TrackBarInfoRec &t = m_model.FTrackBars[i];
        const qint64 travel = t.travel();
        if (travel <= 0) continue;  // a thumb that cannot travel does not follow the mouse
        const qint64 tx = t.X, ty = t.Y, off = t.Offset, tw = t.ThumbWidth, th = t.ThumbHeight,
                     len = t.Length;
        const bool onThumb = t.Horizontal ? within(x, y, tx + off, ty, tx + off + tw, ty + th)
                                          : within(x, y, tx, ty + off, tx + tw, ty + off + th);
        if (onThumb) {
            FCurrentID = t.ID;
            FDraggingThumb = true;
            FActiveTrackBar = i;
            FGrabOffset = t.Horizontal ? x - tx - off : y - ty - off;
            return true;
        }
        const bool onTrack = t.Horizontal ? within(x, y, tx, ty, tx + len, ty + th)
                                          : within(x, y, tx, ty, tx + tw, ty + len - th);
        if (onTrack) {
            FCurrentID = t.ID;
            qint64 offset = (t.Horizontal ? x - tx : y - ty) - (t.Horizontal ? tw : th) / 2;
            offset = std::clamp<qint64>(offset, 0, travel);
            t.Offset = qint32(offset);
            t.Position = quint8(offset * 100 / travel);
            NormalizeTrackBar(t);
            const QString id = t.ID;
            const int position = t.Position;
            if (m_listener) m_listener->trackBarNotify(id, position);
            Redraw();
            return true;
        }
    }
    return false;
}

void SkinEngine::SelectInGroup(int index) {
    const qsizetype k = m_model.FGroupNames.indexOf(m_model.FHotAreas[index].Group);
    if (k < 0) return;
    bool ok = false;
    int previous = m_model.FGroupSelection[k].toInt(&ok);
    if (!ok) previous = -1;
    m_model.FGroupSelection[k] = QString::number(index);
    if (previous == -1) return;
    SetButtonState(HotAreaID(previous), false);
    copyFrom(m_model.FMouseUpBitmap, m_model.FHotAreas[index]);
}

void SkinEngine::SetTrackBarPosition(int index, int position) {
    if (index < 0 || index >= m_model.FTrackBars.size()) return;
    TrackBarInfoRec &t = m_model.FTrackBars[index];
    if (t.travel() <= 0) return;  // as for the mouse: a thumb that cannot travel stays
    t.Position = quint8(std::clamp(position, 0, 100));
    NormalizeTrackBar(t);
    const QString id = t.ID;
    const int reached = t.Position;
    if (m_listener) m_listener->trackBarNotify(id, reached);
    Redraw();
}

void SkinEngine::NormalizeTrackBar(TrackBarInfoRec &t) {
    if (t.Position < t.MinPosition) t.Position = t.MinPosition;
    if (t.Position > t.MaxPosition) t.Position = t.MaxPosition;
    t.Offset =
        qint32(std::clamp<qint64>(qint64(t.Position) * t.travel() / 100, std::numeric_limits<qint32>::min(),
                                  std::numeric_limits<qint32>::max()));
}

void SkinEngine::MouseMove(const SkinShift &shift, int x, int y) {
    if (FRepaintPending) Redraw();
    surfaceTouched();  // a hot area's pressed state may end here without a drawing
    m_hint.clear();
    m_hintRect = QRect();
    FWasOverHotArea = FOverHotArea;
    FCurrentID.clear();
    if (FDraggingThumb) {
        // Indices are checked on every turn: a notification handler may load another skin.
        for (int i = 0; i < m_model.FTrackBars.size(); ++i) {
            TrackBarInfoRec &t = m_model.FTrackBars[i];
            const qint64 travel = t.travel();
            if (i != FActiveTrackBar || travel <= 0) continue;
            const qint64 along = t.Horizontal ? x : y, start = t.Horizontal ? t.X : t.Y;
            if (along < start || along > start + t.Length) continue;
            FCurrentID = t.ID;
            const qint64 offset = std::clamp<qint64>(along - start - FGrabOffset, 0, travel);
            t.Offset = qint32(offset);
            t.Position = quint8(offset * 100 / travel);
            NormalizeTrackBar(t);
            const QString id = t.ID;
            const int position = t.Position;
            if (m_listener) m_listener->trackBarNotify(id, position);
            Redraw();
        }
    } else {
        for (const TrackBarInfoRec &t : m_model.FTrackBars) {
            const qint64 tx = t.X, ty = t.Y;
            const qint64 right = tx + (t.Horizontal ? t.Length : t.ThumbWidth);
            const qint64 lower = ty + (t.Horizontal ? t.ThumbHeight : t.Length);
            if (within(x, y, tx, ty, right, lower)) {
                m_hint = t.Hint;
                m_hintRect = clampedRect(tx, ty, right, lower);
            }
        }
    }
    for (HotAreaInfoRec &a : m_model.FHotAreas) {
        if (!a.contains(x, y)) {
            a.Pressed = false;
            FOverHotArea = false;
            continue;
        }
        FOverHotArea = true;
        FCurrentID = a.ID;
        if (m_model.FHoverEnabled) copyFrom(m_model.FMouseOnBitmap, a);
        m_hint = a.Hint;
        m_hintRect = clampedRect(a.X, a.Y, qint64(a.X) + a.Width, qint64(a.Y) + a.Height);
        break;
    }
    if (FWasOverHotArea != FOverHotArea) FRepaintPending = true;
    if (m_listener) m_listener->mouseMoveNotify(FCurrentID, shift, x, y);
}

void SkinEngine::PointerLeft() {
    m_hint.clear();
    m_hintRect = QRect();
    FCurrentID.clear();
    FWasOverHotArea = FOverHotArea = false;
    Redraw();
}

void SkinEngine::MouseUp(Qt::MouseButton button, const SkinShift &shift, int x, int y) {
    FCurrentID.clear();
    FHotAreaHit = false;
    FDraggingThumb = false;
    FActiveTrackBar = -1;
    for (HotAreaInfoRec &a : m_model.FHotAreas)
        if (a.contains(x, y)) {
            FCurrentID = a.ID;
            a.Pressed = false;
            break;
        }
    Redraw();
    if (m_listener) m_listener->mouseUpNotify(FCurrentID, button, shift, x, y);
}

}  // namespace pelnoria
