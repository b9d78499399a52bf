// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin surface as a window part: it fills a borderless form, gives that form the skin's size and
// outline, shows the drawn surface and feeds it the mouse. Everything it draws and decides comes
// from SkinEngine.

#include "skins/SkinEngine.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

namespace pelnoria {

class TSkinForm : public QWidget, private SkinListener {
    Q_OBJECT

public:
    // Created without a parent; SetParent places it on its form.
    TSkinForm();
    ~TSkinForm() override;

    // A window as parent is made borderless and filled by the surface; no parent is accepted too.
    // Any other parent is refused with "Please Drop on a Form" and nothing changes.
    bool SetParent(QWidget *parent, QString *errorText = nullptr);

    SkinColorValue KeyColor() const { return m_engine.KeyColor(); }
    void SetKeyColor(SkinColorValue value) { m_engine.SetKeyColor(value); }
    SkinColorValue Tolerance() const { return m_engine.Tolerance(); }
    void SetTolerance(SkinColorValue value) { m_engine.SetTolerance(value); }
    // Kept for skins' tools that ask for it; it always reads "Run Editor" and takes no value.
    QString SkinEditor() const { return QStringLiteral("Run Editor"); }
    void SetSkinEditor(const QString &) {}
    // The skin.ini of the skin shown. Writing stores a non-empty value without loading it.
    const QString &SkinFile() const { return m_skinFile; }
    void SetSkinFile(const QString &fileName);

    // Loads a skin and shows it; OnSkinChanged follows. A failed load leaves the skin shown before
    // (and SkinFile) as they were; *errorText tells why it failed.
    bool LoadSkin(const QString &fileName, QString *errorText = nullptr);
    void SetButtonState(const QString &id, bool state);
    bool GetButtonState(const QString &id) const { return m_engine.GetButtonState(id); }
    void SetDisplayText(const QString &id, const QString &text);
    int IndexOfHotArea(const QString &id) const { return m_engine.IndexOfHotArea(id); }
    QString HotAreaID(int index) const { return m_engine.HotAreaID(index); }
    void Redraw();

    const SkinEngine &engine() const { return m_engine; }

    // A left click on a hot area, as the mouse gives it at a point where that area is the one hit:
    // the same handling and notifications. Keyboards and screen readers press the skin's buttons
    // this way.
    void PressHotArea(int index);
    void SetTrackBarPosition(int index, int position);
    // Counts the skins loaded, so that what was said about the elements of an older one is known
    // to be out of date.
    quint64 skinLoads() const { return m_skinLoads; }
    // What the owner does with an element, by its ID: the name a screen reader gives a button
    // whose skin has no hint for it, and its description otherwise.
    void setElementNames(QHash<QString, QString> names) { m_elementNames = std::move(names); }
    QString elementName(const QString &id) const { return m_elementNames.value(id); }

signals:
    void OnMouseDownNotify(const QString &id, Qt::MouseButton button, pelnoria::SkinShift shift, int x,
                           int y);
    void OnMouseUpNotify(const QString &id, Qt::MouseButton button, pelnoria::SkinShift shift, int x, int y);
    void OnMouseMoveNotify(const QString &id, pelnoria::SkinShift shift, int x, int y);
    void OnTrackBarNotify(const QString &id, int position);
    void OnSkinChanged(pelnoria::TSkinForm *sender);
    // A move of the window by the mouse has ended (the window system's move: at the first mouse
    // event that reaches the surface after it).
    void windowMoveEnded();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void mouseDownNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                         int y) override;
    void mouseUpNotify(const QString &id, Qt::MouseButton button, const SkinShift &shift, int x,
                       int y) override;
    void mouseMoveNotify(const QString &id, const SkinShift &shift, int x, int y) override;
    void trackBarNotify(const QString &id, int position) override;

    void ApplyMask();
    void updateChanged();
    bool insideOutline(QPoint pos) const;
    void followHint(QPoint globalPos);

    // A window move that the window system could not run itself: the window follows the pointer
    // until the left button is released, then the press is reported.
    struct ManualMove {
        bool active = false;
        QPoint grab;  // pointer position within the window
        Qt::MouseButton button = Qt::NoButton;
        SkinShift shift;
        QPoint at;
    };

    void startWindowMove(QPoint globalPos);
    void endSystemMove();

    SkinEngine m_engine;
    QString m_skinFile;
    Qt::MouseButtons m_pressedHere;  // buttons whose press the surface took
    // A press that moves the window once the pointer moves with the button held. A release with
    // no move between (a quick click) is a press and release like any other, so the window
    // system never starts a move that would wait for a release already gone.
    ManualMove m_pendingMove;
    bool m_systemMove = false;  // the window system runs a move the surface started
    ManualMove m_move;
    QString m_shownHint;
    quint64 m_skinLoads = 0;
    QHash<QString, QString> m_elementNames;
    QImage m_shown;               // the surface as the screen shows it once the pending paints are done
    quint64 m_shownDrawings = 0;  // the engine's drawing count m_shown was taken at
};

}  // namespace pelnoria
