// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinPicture.h"

#include "platform/RegularFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace pelnoria {

namespace {

QString upperAscii(QStringView text) {
    QString out;
    for (QChar c : text)
        out += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
    return out;
}

// The entry of dir named like name, exactly or else without regard to case; empty when none.
QString entryLike(const QString &dir, const QString &name) {
    if (name == QLatin1String(".")) return name;
    if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return QString();
}

QByteArray readerFormat(const QString &path, QString *reason) {
    if (PictureTypeOf(path) == QLatin1String("GIF")) return "gif";
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib") || suffix == QLatin1String("rle"))
        return "bmp";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe") ||
        suffix == QLatin1String("jfif"))
        return "jpeg";
    if (suffix == QLatin1String("ico") || suffix == QLatin1String("cur")) return "ico";
    // Qt reads PNG itself; asking the plug-ins what else they read costs the start milliseconds.
    if (suffix == QLatin1String("png")) return "png";
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
        *reason = QCoreApplication::translate("SkinPicture",
                                              "it is a metafile, and metafile pictures cannot be shown here");
        return {};
    }
    // The formats are those of the plug-ins found at start; asking again lists them afresh.
    static const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    const QByteArray format = suffix.toLatin1();
    if (!format.isEmpty() && supported.contains(format)) return format;
    *reason = suffix.isEmpty()
                  ? QCoreApplication::translate("SkinPicture",
                                                "its name has no extension that tells its picture type")
                  : QCoreApplication::translate("SkinPicture", "pictures of the type \".%1\" cannot be read")
                        .arg(suffix);
    return {};
}

QString tooLarge(QSize size) {
    return QCoreApplication::translate(
               "SkinPicture",
               "it is %1 × %2 pixels, more than the %3 × %3 pixels or %4 MiB a skin picture may have")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxSkinPictureSide)
        .arg(kMaxSkinPictureBytes / (1024 * 1024));
}

bool withinBounds(QSize size) {
    return size.width() <= kMaxSkinPictureSide && size.height() <= kMaxSkinPictureSide &&
           qint64(size.width()) * size.height() * 4 <= kMaxSkinPictureBytes;
}

}  // namespace

QString PictureTypeOf(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) return QStringLiteral(" ");
    return upperAscii(QStringView(name).mid(dot + 1, 3));
}

bool resolveSkinPicture(const QString &folder, const QString &name, QString *resolved, QString *reason) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.trimmed().isEmpty()) {
        *reason = QCoreApplication::translate("SkinPicture", "the name is empty");
        return false;
    }
    const bool driveLetter = n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter();
    if (n.startsWith(QLatin1Char('/')) || driveLetter || QDir::isAbsolutePath(n)) {
        *reason = QCoreApplication::translate("SkinPicture", "it names a place outside the skin's folder");
        return false;
    }
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QLatin1String(".."))) {
        *reason = QCoreApplication::translate("SkinPicture", "it names a place outside the skin's folder");
        return false;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) {
        *reason = QCoreApplication::translate("SkinPicture", "the skin's folder cannot be found");
        return false;
    }
    QString path = root;
    for (const QString &part : parts) {
        const QString entry = entryLike(path, part);
        if (entry.isEmpty()) {
            *reason = QCoreApplication::translate("SkinPicture", "no such file is in the skin's folder");
            return false;
        }
        path += QLatin1Char('/') + entry;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        *reason = QCoreApplication::translate("SkinPicture", "no such file is in the skin's folder");
        return false;
    }
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!canonical.startsWith(prefix)) {
        *reason =
            QCoreApplication::translate("SkinPicture", "it leads outside the skin's folder through a link");
        return false;
    }
    const QFileInfo info(canonical);
    if (info.isDir()) {
        *reason = QCoreApplication::translate("SkinPicture", "it names a folder, not a picture file");
        return false;
    }
    // Pipes and devices could block or never end when read.
    if (!info.isFile()) {
        *reason = QCoreApplication::translate("SkinPicture", "it is not a plain file");
        return false;
    }
    *resolved = canonical;
    return true;
}

bool LoadPicture(const QString &path, QImage *picture, QString *reason) {
    const QByteArray format = readerFormat(path, reason);
    if (format.isEmpty()) return false;
    RegularFile::Contents file = RegularFile::read(path, kMaxSkinPictureFileBytes);
    if (!file.ok()) {
        *reason = file.failure == RegularFile::Failure::TooLarge
                      ? QCoreApplication::translate(
                            "SkinPicture",
                            "the file has %1 bytes, more than the %2 MiB a skin picture file may have")
                            .arg(file.fileSize > 0 ? file.fileSize : QFileInfo(path).size())
                            .arg(kMaxSkinPictureFileBytes / (1024 * 1024))
                      : file.error;
        return false;
    }
    // Qt then refuses to allocate a decoded picture above this size, also for formats that tell
    // their size only while they are decoded.
    QImageReader::setAllocationLimit(int((kMaxSkinPictureBytes + 1024 * 1024 - 1) / (1024 * 1024)));

    QBuffer bytes(&file.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize announced = reader.size();
    if (announced.isValid() && !withinBounds(announced)) {
        *reason = tooLarge(announced);
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = QCoreApplication::translate("SkinPicture", "it cannot be decoded as a %1 picture (%2)")
                      .arg(QString::fromLatin1(format).toUpper(), reader.errorString());
        return false;
    }
    if (!withinBounds(image.size())) {
        *reason = tooLarge(image.size());
        return false;
    }
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = opaque;
    } else if (image.format() != QImage::Format_RGB32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (image.isNull()) {
        *reason = QCoreApplication::translate("SkinPicture", "there is not enough memory to hold it");
        return false;
    }
    *picture = image;
    return true;
}

}  // namespace pelnoria
