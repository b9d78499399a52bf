// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtTest>

#include <memory>

namespace pelnoria::test {

// The first difference between two values compared field by field, for helpers that compare a
// whole record. A helper that failed with QCOMPARE inside itself would name its own line, and the
// test would go on after it; instead the helper returns this text and the test compares it with
// an empty one, so the failure names the test's line and ends the test there:
//     QCOMPARE(rowDifferences(got, want), QString());
class Differences {
public:
    template <typename T>
    Differences &compare(const QString &field, const T &got, const T &want) {
        if (m_text.isEmpty() && !(got == want))
            m_text = QStringLiteral("%1: %2, expected %3").arg(field, show(got), show(want));
        return *this;
    }
    // A list is named by its first differing entry.
    template <typename T>
    Differences &compare(const QString &field, const QList<T> &got, const QList<T> &want) {
        if (!m_text.isEmpty() || got == want) return *this;
        for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i) {
            compare(QStringLiteral("%1[%2]").arg(field).arg(i), got.at(i), want.at(i));
            if (!m_text.isEmpty()) return *this;
        }
        m_text = QStringLiteral("%1: %2 entries, expected %3").arg(field).arg(got.size()).arg(want.size());
        return *this;
    }
    bool isEmpty() const { return m_text.isEmpty(); }
    operator QString() const { return m_text; }

private:
    template <typename T>
    static QString show(const T &value) {
        const std::unique_ptr<char[]> text(QTest::toString(value));
        return text ? QString::fromUtf8(text.get()) : QStringLiteral("(another value)");
    }

    QString m_text;
};

}  // namespace pelnoria::test
