// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace pelnoria {

// Long texts as the inbox list keeps them, the header texts above all: UTF-8, compressed with
// zstd's fastest regular level and a dictionary of what mail headers are made of, so that a
// header keeps in a fraction of the two bytes a character of its QString. A text that would not come out
// smaller stays plain UTF-8.
//
// unpackText(packText(t)) == t for every text without unpaired surrogates (which UTF-8 cannot
// carry; they come back as U+FFFD).
QByteArray packText(QStringView text);
QString unpackText(QByteArrayView packed);

// The same for bytes: appends their packed form to `out`, compressed or, with `compressing` false,
// as they are (a later appendPacked of unpackBytes' result compresses them); unpackBytes gives them back.
void appendPacked(QByteArray &out, QByteArrayView bytes, bool compressing = true);
QByteArray unpackBytes(QByteArrayView packed);

}  // namespace pelnoria
