// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ImportFile.h"

#include "settings/import/ImportEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pelnoria {

std::optional<QByteArray> readImportFile(const QString &path) {
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    // isFile() follows links and is false for folders, pipes, sockets and devices.
    if (!info.isFile() || info.size() > importLimits::kMaxFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read one byte past the bound: a file that grew since it was measured is not read either.
    QByteArray bytes = file.read(importLimits::kMaxFileBytes + 1);
    if (bytes.size() > importLimits::kMaxFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString decodeImportText(const QByteArray &bytes) {
    // Line by line, so that a stretch of garbage or one line in another encoding leaves the
    // other lines as they are.
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line(bytes.constData() + start, end - start);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        text += utf8.hasError() ? QString::fromLatin1(line) : decoded;
        start = end;
    }
    if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
    return text;
}

std::optional<QString> readImportText(const QString &path) {
    const std::optional<QByteArray> bytes = readImportFile(path);
    if (!bytes) return std::nullopt;
    return decodeImportText(*bytes);
}

}  // namespace pelnoria
