// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the pictures a skin names. Skins come from strangers, so a picture name must stay inside
// the skin's folder and a picture must stay within fixed bounds before it is decoded.

#include <QImage>
#include <QString>

namespace pelnoria {

// A notifier is a small window: its pictures are at most a screen's size. Every picture is held
// decoded (and the surface once more), so these bounds keep a skin to some tens of MiB.
inline constexpr int kMaxSkinPictureSide = 4096;
inline constexpr qint64 kMaxSkinPictureBytes = qint64(4096) * 2160 * 4;  // a 4K screen at 32 bits
inline constexpr qint64 kMaxSkinPictureFileBytes = qint64(32) * 1024 * 1024;

// The type a picture is read as: the three characters after the first "." of the file name part,
// ASCII letters upper-cased ("GIF" for "logo.gif.bmp"); a blank when the name has no ".".
QString PictureTypeOf(const QString &path);

// Finds the file a picture name of skin.ini means: the name is relative to the skin's folder
// ("\" counts as a separator, as skins are often written on Windows), and a file whose name differs
// only in case is found too. Fails with a reason when the name is empty, absolute, climbs out with
// "..", leads outside the folder through a link, or names no file. *resolved is the file's canonical
// path, the one to open.
bool resolveSkinPicture(const QString &folder, const QString &name, QString *resolved, QString *reason);

// Decodes a picture into a 32-bit opaque image (transparent parts of a picture become white, the
// colour skins cut out). A name whose type is "GIF" is read as GIF (first frame); any other by its
// extension. Reads only a regular file of at most kMaxSkinPictureFileBytes, and refuses a picture
// wider or higher than kMaxSkinPictureSide or larger than kMaxSkinPictureBytes decoded, and
// metafiles, before decoding. The reason is in plain words.
bool LoadPicture(const QString &path, QImage *picture, QString *reason);

}  // namespace pelnoria
