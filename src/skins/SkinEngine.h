// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin surface without a window: the loaded skin, the picture of the surface as it is drawn,
// the operations the program drives it with, and the mouse behaviour of hot areas, switches, radio
// groups and track bars. The window (TSkinForm) shows the surface and feeds it the mouse.

#include "skins/SkinColor.h"
#include "skins/SkinModel.h"

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QString>

namespace pelnoria {

// The keys and buttons held at a mouse event.
struct SkinShift {
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
};

// Receives the notifications of the surface. A handler may call back into the engine, load another
// skin included.
class SkinListener {
public:
    virtual ~SkinListener() = default;
    virtual void mouseDownNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                                 int y) = 0;
    virtual void mouseUpNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                               int y) = 0;
    virtual void mouseMoveNotify(const QString &id, const SkinShift &shift, int x, int y) = 0;
    virtual void trackBarNotify(const QString &id, int position) = 0;
};

class SkinEngine {
public:
    SkinEngine();

    void setListener(SkinListener *listener) { m_listener = listener; }

    // Colour cut out of the mask and the tolerance above it; both take effect at the next load.
    SkinColorValue KeyColor() const { return FKeyColor; }
    void SetKeyColor(SkinColorValue value) { FKeyColor = value; }
    SkinColorValue Tolerance() const { return FTolerance; }
    void SetTolerance(SkinColorValue value) { FTolerance = value; }

    // Loads a skin.ini into a new skin and, only when that succeeds, shows it in place of the old
    // one (then redraws). On failure the shown skin stays whole and *errorText tells why.
    bool LoadSkin(const QString &fileName, QString *errorText = nullptr);
    bool hasSkin() const { return !m_surface.isNull(); }
    const SkinModel &model() const { return m_model; }
    // The drawn surface, of the mask's size (null before the first load).
    const QImage &surface() const { return m_surface; }

    void SetButtonState(const QString &id, bool state);
    bool GetButtonState(const QString &id) const;
    void SetDisplayText(const QString &id, const QString &text);
    int IndexOfHotArea(const QString &id) const;
    QString HotAreaID(int index) const;
    void Redraw();

    // A press: its handling and its notification. Returns true when the press lands on no hot area and
    // no thumb, so the window is to be moved; the caller then moves it and calls finishMouseDown once
    // the move ended (or at once when the move runs on its own). Otherwise the notification has fired.
    bool MouseDown(Qt::MouseButton button, const SkinShift &shift, int x, int y);
    void finishMouseDown(Qt::MouseButton button, const SkinShift &shift, int x, int y);
    void MouseMove(const SkinShift &shift, int x, int y);
    void MouseUp(Qt::MouseButton button, const SkinShift &shift, int x, int y);
    // The pointer left the surface with no button held: no move will come to remove a highlight,
    // so the surface is redrawn without it now.
    void PointerLeft();
    // Puts a track bar's thumb at a position (0 to 100, then within the bar's own bounds) as a
    // click on its track does, notification and redraw included; keyboards and screen readers
    // move it this way.
    void SetTrackBarPosition(int index, int position);

    // Hint of the element under the pointer at the last move (empty when none) and that element's
    // rectangle on the surface.
    const QString &hintText() const { return m_hint; }
    QRect hintRect() const { return m_hintRect; }
    bool draggingThumb() const { return FDraggingThumb; }
    bool repaintPending() const { return FRepaintPending; }
    // Counts the changes of the surface's pixels (drawings and copies onto it).
    quint64 drawings() const { return m_drawings; }

private:
    void SelectInGroup(int index);
    void NormalizeTrackBar(TrackBarInfoRec &t);
    void copyFrom(const QImage &picture, const HotAreaInfoRec &area);
    // The surface was drawn on, or an element changed, outside Redraw.
    void surfaceTouched() {
        m_drawnAsModel = false;
        ++m_drawings;
    }
    void drawDisplay(const DisplayInfoRec &d);
    bool pressTrackBars(int x, int y);

    SkinListener *m_listener = nullptr;
    SkinModel m_model;
    QImage m_surface;
    SkinColorValue FKeyColor = kSkinWhite;
    SkinColorValue FTolerance = kSkinBlack;
    QString FCurrentID;
    bool FRepaintPending = true;
    bool FWasOverHotArea = false, FOverHotArea = false;
    bool FHotAreaHit = false, FDraggingThumb = false;
    int FActiveTrackBar = 0;
    qint64 FGrabOffset = 0;
    QString m_hint;
    QRect m_hintRect;
    bool m_drawnAsModel = false;  // the surface is what Redraw draws from the elements now
    quint64 m_drawings = 0;
};

}  // namespace pelnoria

Q_DECLARE_METATYPE(pelnoria::SkinShift)
