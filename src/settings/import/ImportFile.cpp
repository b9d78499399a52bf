// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ImportFile.h"

#include "platform/RegularFile.h"
#include "settings/import/ImportEntry.h"

#include <QStringDecoder>

#include <utility>

namespace pelnoria {

namespace {

ImportFileProblems *g_collecting = nullptr;

}  // namespace

ImportFileProblems::ImportFileProblems() : m_outer(std::exchange(g_collecting, this)) {}

ImportFileProblems::~ImportFileProblems() { g_collecting = m_outer; }

void ImportFileProblems::report(const QString &message) {
    if (g_collecting && !g_collecting->m_messages.contains(message)) g_collecting->m_messages.append(message);
}

std::optional<QByteArray> readImportFile(const QString &path) {
    RegularFile::Contents file = RegularFile::read(path, importLimits::kMaxFileBytes);
    if (!file.ok()) {
        // A missing file is only a program that is not installed.
        if (file.failure != RegularFile::Failure::Missing) ImportFileProblems::report(file.error);
        return std::nullopt;
    }
    return std::move(file.bytes);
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
