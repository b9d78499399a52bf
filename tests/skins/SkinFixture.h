// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A skin folder made by a test: pictures of plain colours or drawn cell by cell, and a skin.ini
// written from the test's text.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace pelnoria::test {

class SkinFolder {
public:
    SkinFolder() { QVERIFY(m_dir.isValid()); }

    QString path(const QString &name = QString()) const {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    QString iniPath() const { return path(QStringLiteral("skin.ini")); }

    void write(const QString &name, const QByteArray &data) const {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size(),
                 qPrintable("the skin file was not written: " + file));
    }
    void ini(const QByteArray &text) const { write(QStringLiteral("skin.ini"), text); }

    void picture(const QString &name, const QImage &image, const char *format = "PNG") const {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY2(image.save(file, format), qPrintable("the skin picture was not written: " + file));
    }
    void plain(const QString &name, QSize size, QColor color, const char *format = "PNG") const {
        picture(name, filled(size, color), format);
    }

    static QImage filled(QSize size, QColor color) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

private:
    QTemporaryDir m_dir;
};

// Distinct colours for the looks, so a test can tell which picture a surface pixel came from.
inline const QColor kUpColor(0x20, 0x40, 0x60), kDownColor(0xd0, 0x30, 0x30), kOnColor(0x30, 0xb0, 0x40),
    kMaskColor(0, 0, 0);

}  // namespace pelnoria::test
