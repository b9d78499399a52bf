// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdatePage.h"

#include "platform/CodePage1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace pelnoria {

namespace {

// The text between the quote that follows `at` and the next quote; nullopt without a closing
// quote within `window` characters (window < 0: up to the end of the line).
std::optional<QString> quoted(const QString &line, qsizetype at, qsizetype window) {
    const qsizetype start = at + 1;  // the opening quote (or whatever stands there) is skipped
    if (start > line.size()) return std::nullopt;
    const QStringView rest = window < 0 ? QStringView(line).mid(start) : QStringView(line).mid(start, window);
    const qsizetype end = rest.indexOf(QLatin1Char('"'));
    if (end < 0) return std::nullopt;
    return rest.left(end).toString();
}

QString *factFor(UpdatePageFacts &facts, const QString &name) {
    struct Entry {
        const char *name;
        QString UpdatePageFacts::*field;
    };
    static const Entry kNames[] = {
        {"ProductName", &UpdatePageFacts::ProductName},
        {"ProductVersion", &UpdatePageFacts::ProductVersion},
        {"ProductDateStr", &UpdatePageFacts::ProductDateStr},
        {"ProductAuthor", &UpdatePageFacts::ProductAuthor},
        {"ProductAuthorEMail", &UpdatePageFacts::ProductAuthorEMail},
        {"ProductReadMe", &UpdatePageFacts::ProductReadMe},
        {"ProductReadMeExt", &UpdatePageFacts::ProductReadMeExt},
        {"DownloadURL", &UpdatePageFacts::DownloadURL},
        {"RedirectURL", &UpdatePageFacts::RedirectURL},
        {"RunParams", &UpdatePageFacts::RunParams},
        {"DownloadSize", &UpdatePageFacts::DownloadSize},
    };
    for (const Entry &e : kNames)
        if (name == QLatin1String(e.name)) return &(facts.*e.field);
    return nullptr;
}

}  // namespace

QString decodeUpdatePage(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromCodePage1252(bytes);
}

UpdatePageFacts parseUpdatePage(const QString &text) {
    static const QLatin1String kMeta("META HTTP-EQUIV=");
    static const QLatin1String kContent("CONTENT=");
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    UpdatePageFacts facts;
    const QStringList lines = text.split(kLineBreak);
    for (const QString &line : lines) {
        const qsizetype meta = line.indexOf(kMeta, 0, Qt::CaseInsensitive);
        if (meta < 0) continue;
        const std::optional<QString> name = quoted(line, meta + kMeta.size(), -1);
        if (!name) continue;
        QString *fact = factFor(facts, *name);
        if (!fact) continue;
        const qsizetype content = line.indexOf(kContent, 0, Qt::CaseInsensitive);
        if (content < 0) continue;
        *fact = quoted(line, content + kContent.size(), kUpdatePageValueWindow).value_or(QString());
    }
    return facts;
}

QDate parseUpdatePageDate(const QString &text) {
    static const QLatin1String kMonths("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    const QString head = text.left(3).toUpper();
    if (head.isEmpty()) return {};
    const qsizetype at = QString(kMonths).indexOf(head);
    const int month = at < 0 ? 0 : int(at + 1 + 2) / 3;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0 || text.size() < 4) return {};
    bool dayOk = false, yearOk = false;
    const int day =
        text.mid(std::max<qsizetype>(0, comma - 2), comma < 2 ? comma : 2).trimmed().toInt(&dayOk);
    const int year = text.right(4).toInt(&yearOk);
    if (!dayOk || !yearOk) return {};
    return QDate(year, month, day);  // invalid when the three make no date
}

}  // namespace pelnoria
