// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a loaded skin consists of: its pictures, its elements and its window outline.

#include "skins/SkinColor.h"

#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>
#include <QStringList>

namespace pelnoria {

// A named rectangle that acts as a button, a switch or a member of a radio group.
struct HotAreaInfoRec {
    QString ID;
    qint32 X = 0, Y = 0, Width = 0, Height = 0;
    bool IsSwitch = false;
    bool Down = false;  // a switch's state: true shows the pressed look
    QString Group;
    QString Hint;
    bool Pressed = false;  // the left button went down on it and was not released over it

    // Left <= x < left + width and top <= y < top + height, formed in 64 bits.
    bool contains(qint64 x, qint64 y) const {
        return x >= X && x < qint64(X) + Width && y >= Y && y < qint64(Y) + Height;
    }
};

struct DisplayFont {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    qint32 Size = 0;  // points
    SkinColorValue Color = kSkinBlack;
    int Charset = 1;
};

// A place where a text is drawn, with a font or with glyphs.
struct DisplayInfoRec {
    QString ID;
    qint32 X = 0, Y = 0;
    DisplayFont Font;
    QString Style;  // "Number", "Text" or anything else (the font)
    QString Text;
};

// A slider with a thumb picture.
struct TrackBarInfoRec {
    QString ID;
    QImage ThumbBitmap;
    QImage DragBitmap;
    qint32 X = 0, Y = 0;
    qint32 Length = 0;
    bool Horizontal = true;
    quint8 Position = 0;  // 0 to 100
    qint32 Offset = 0;    // from the track's start to the thumb's leading edge
    qint32 ThumbWidth = 0, ThumbHeight = 0;
    QString Hint;
    quint8 MinPosition = 0, MaxPosition = 100;

    // Length minus the thumb's extent along the track; the mouse moves the thumb only when it is > 0.
    qint64 travel() const { return qint64(Length) - (Horizontal ? ThumbWidth : ThumbHeight); }
};

struct SkinModel {
    QString SkinFile;  // the skin.ini it came from
    qint32 FVersion = 150;
    QImage FMaskBitmap, FMouseUpBitmap, FMouseOnBitmap, FMouseDownBitmap, FNumbersBitmap, FTextBitmap;
    QRegion FRegion;  // the window outline built from the mask
    bool FHoverEnabled = true;
    int FCharset = 1;
    QList<HotAreaInfoRec> FHotAreas;
    QList<DisplayInfoRec> FDisplays;
    QList<TrackBarInfoRec> FTrackBars;
    QStringList FGroupNames;      // radio groups in order of first mention
    QStringList FGroupSelection;  // per group: index of its selected hot area as text, or "-1"
};

}  // namespace pelnoria
