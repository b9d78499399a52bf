// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaveFile.h"

#include "platform/RegularFile.h"

#include <QtEndian>

namespace pelnoria {

namespace {

quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

constexpr quint16 kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WaveInfo> parseWaveHeader(const QByteArray &head, qint64 fileSize) {
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return std::nullopt;
    WaveInfo info;
    bool haveFormat = false;
    quint32 byteRate = 0;
    qsizetype at = 12;
    // Chunks follow one another, each padded to an even length; the data chunk ends the search.
    while (at + 8 <= head.size()) {
        const QByteArray id = head.mid(at, 4);
        const quint32 size = le32(head, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            quint16 format = le16(head, body);
            if (format == kFormatExtensible && size >= 40 && body + 26 <= head.size())
                format = le16(head, body + 24);  // the sub-format's first two bytes
            if (format != kFormatPcm && format != kFormatFloat) return std::nullopt;
            info.channels = le16(head, body + 2);
            info.sampleRate = int(le32(head, body + 4));
            byteRate = le32(head, body + 8);
            info.bitsPerSample = le16(head, body + 14);
            haveFormat = info.channels > 0 && info.sampleRate > 0 && byteRate > 0 && info.bitsPerSample > 0;
            if (!haveFormat) return std::nullopt;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // A data size beyond the file's end (streams written without a final size) counts up
            // to the end of the file.
            info.dataBytes = qMin<qint64>(size, fileSize - body);
            if (info.dataBytes <= 0) return std::nullopt;
            info.durationMs = info.dataBytes * 1000 / byteRate;
            return info;
        }
        at = body + qsizetype(size) + (size & 1);
        if (at < body) return std::nullopt;  // a size that wraps around
    }
    return std::nullopt;
}

std::optional<WaveInfo> readWaveInfo(const QString &file) {
    const RegularFile::Contents head = RegularFile::readStart(file, kMaxWaveHeaderBytes);
    if (!head.ok()) return std::nullopt;
    return parseWaveHeader(head.bytes, head.fileSize);
}

}  // namespace pelnoria
