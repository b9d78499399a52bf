// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinLoader.h"

#include "platform/IniFile.h"
#include "skins/SkinFields.h"
#include "skins/SkinPicture.h"
#include "skins/SkinText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace pelnoria {

namespace {

const QString kBitmapInfo = QStringLiteral("BITMAPINFO");
const QString kHotAreaInfo = QStringLiteral("HOTAREAINFO");
const QString kDisplayInfo = QStringLiteral("DISPLAYINFO");
const QString kTrackBarInfo = QStringLiteral("TRACKBARINFO");

QString quoted(const QString &value) {
    return QLatin1Char('"') + skinDisplayText(value, 120) + QLatin1Char('"');
}

// A load failure carrying its reason; thrown only inside this file and caught by loadSkinModel.
struct LoadFailure {
    QString reason;
};

// Pictures of one load: a file named twice is decoded once, and the sum of what is decoded stays
// within kMaxSkinPicturesBytes.
class PictureStore {
public:
    PictureStore(QString folder, qint64 maxBytes) : m_folder(std::move(folder)), m_maxBytes(maxBytes) {}

    QImage load(const QString &name, const QString &purpose) {
        // Many entries name the same few pictures; each name is looked for in the folder once
        // (a look costs several system calls, and a listing of the folder when the case differs).
        QString path = m_paths.value(name), why;
        if (path.isEmpty()) {
            if (!resolveSkinPicture(m_folder, name, &path, &why))
                throw LoadFailure{QCoreApplication::translate(
                                      "SkinLoader", "the picture %1 given for %2 cannot be used: %3")
                                      .arg(quoted(name), purpose, why)};
            m_paths.insert(name, path);
        }
        if (const auto it = m_pictures.constFind(path); it != m_pictures.constEnd()) return *it;
        QImage picture;
        if (!LoadPicture(path, &picture, &why))
            throw LoadFailure{
                QCoreApplication::translate("SkinLoader", "the picture %1 given for %2 cannot be read: %3")
                    .arg(quoted(name), purpose, why)};
        m_bytes += picture.sizeInBytes();
        if (m_bytes > m_maxBytes)
            throw LoadFailure{QCoreApplication::translate(
                                  "SkinLoader", "its pictures together need more than %1 MiB of memory")
                                  .arg(m_maxBytes / (1024 * 1024))};
        m_pictures.insert(path, picture);
        return picture;
    }

private:
    QString m_folder;
    QHash<QString, QString> m_paths;  // name as given -> the file it resolved to
    QHash<QString, QImage> m_pictures;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
};

class EntryReader {
public:
    EntryReader(const IniFile &ini, const QString &section, const QString &defaultEntry)
        : m_ini(ini), m_section(section), m_default(defaultEntry) {}

    int count() const {
        const int n = m_ini.readInteger(m_section, QStringLiteral("Count"), 0);
        if (n < 0 || n > kMaxSkinEntries)
            throw LoadFailure{QCoreApplication::translate(
                                  "SkinLoader", "Count in [%1] is %2, but it must lie between 0 and %3")
                                  .arg(m_section)
                                  .arg(n)
                                  .arg(kMaxSkinEntries)};
        return n;
    }

    // Entry number (1-based) split into fields; at least minimum fields or the load fails.
    QStringList fields(int number, int minimum) {
        m_number = number;
        m_entry = m_ini.readString(m_section, QString::number(number), m_default);
        QStringList f = SplitFields(m_entry);
        if (f.size() < minimum)
            throw LoadFailure{
                QCoreApplication::translate("SkinLoader",
                                            "entry %1 of [%2] has %3 fields, but at least %4 are needed: %5")
                    .arg(number)
                    .arg(m_section)
                    .arg(f.size())
                    .arg(minimum)
                    .arg(quoted(m_entry))};
        return f;
    }

    // Field (1-based) of the current entry as a whole number.
    qint32 number(const QStringList &f, int field, const char *name) const {
        const std::optional<qint32> v = parseFieldInteger(f.at(field - 1));
        if (!v)
            throw LoadFailure{QCoreApplication::translate(
                                  "SkinLoader",
                                  "field %1 (%2) of entry %3 of [%4] is %5, which is not a whole number "
                                  "of 32 bits (decimal, or \"$\" and hexadecimal digits, without blanks)")
                                  .arg(field)
                                  .arg(QLatin1String(name))
                                  .arg(m_number)
                                  .arg(m_section, quoted(f.at(field - 1)))};
        return *v;
    }

private:
    const IniFile &m_ini;
    QString m_section, m_default, m_entry;
    int m_number = 0;
};

// A surface picture's name and, for messages, the key it stands for and the key it was written under.
struct PictureName {
    QString value;
    QString key;
    QString writtenAs;  // empty: MaskBitmap's default

    QString purpose() const {
        if (writtenAs == key) return key;
        return QCoreApplication::translate("SkinLoader", "%1 (given by %2)")
            .arg(key,
                 writtenAs.isEmpty() ? QCoreApplication::translate("SkinLoader", "its default") : writtenAs);
    }
};
struct SurfaceNames {
    PictureName mask, up, down, on;
};

// MaskBitmap (default "ERROR"), then MouseUpBitmap, MouseDownBitmap and MouseOnBitmap, each taking
// the value of the one before it when it is missing.
SurfaceNames surfaceNames(const IniFile &ini) {
    auto read = [&](const char *key, const PictureName *before) {
        const QString k = QLatin1String(key);
        if (const std::optional<QString> v = ini.value(kBitmapInfo, k)) return PictureName{*v, k, k};
        if (!before) return PictureName{QStringLiteral("ERROR"), k, QString()};
        return PictureName{before->value, k, before->writtenAs};
    };
    SurfaceNames n;
    n.mask = read("MaskBitmap", nullptr);
    n.up = read("MouseUpBitmap", &n.mask);
    n.down = read("MouseDownBitmap", &n.up);
    n.on = read("MouseOnBitmap", &n.down);
    return n;
}

qint32 saturate32(qint64 v) {
    return qint32(
        std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

void readHotAreas(EntryReader &entries, int n, SkinModel *m) {
    if (n > 0 && m->FVersion != 140 && m->FVersion != 150)
        throw LoadFailure{
            QCoreApplication::translate(
                "SkinLoader", "Ver in [Version] is %1, but a skin with hot areas must have Ver 140 or 150")
                .arg(m->FVersion)};
    const bool v150 = m->FVersion == 150;
    const int p = v150 ? 7 : 6;  // position of the State field
    m->FHotAreas.resize(n);
    for (int i = 0; i < n; ++i) {
        const QStringList f = entries.fields(i + 1, v150 ? 6 : 5);
        HotAreaInfoRec &a = m->FHotAreas[i];
        a.ID = f.at(0);
        a.X = entries.number(f, 2, "X");
        a.Y = entries.number(f, 3, "Y");
        a.Width = entries.number(f, 4, "Width");
        a.Height = entries.number(f, 5, "Height");
        a.IsSwitch = false;
        a.Down = false;
        a.Group.clear();
        a.Hint = v150 ? f.at(5) : QString();
        a.Pressed = false;
        if (f.size() >= p) {
            a.IsSwitch = true;
            a.Down = f.at(p - 1) != QLatin1String("FALSE");
        }
        if (f.size() == p + 1) {
            const QString &g = f.at(p);
            qsizetype k = m->FGroupNames.indexOf(g);
            if (k < 0) {
                m->FGroupNames.append(g);
                m->FGroupSelection.append(QStringLiteral("-1"));
                k = m->FGroupNames.size() - 1;
            }
            a.Group = g;
            if (a.Down) m->FGroupSelection[k] = QString::number(i);
        }
    }
}

void readDisplays(const IniFile &ini, SkinModel *m) {
    m->FCharset = ini.readInteger(kDisplayInfo, QStringLiteral("Charset"), 1);
    EntryReader entries(ini, kDisplayInfo,
                        QStringLiteral("NOT_DEFINED, Arial, FALSE, FALSE, 0, $000000, 0, 0"));
    const int n = entries.count();
    m->FDisplays.resize(n);
    for (int i = 0; i < n; ++i) {
        const QStringList f = entries.fields(i + 1, 8);
        DisplayInfoRec &d = m->FDisplays[i];
        d.ID = f.at(0);
        d.Font = DisplayFont{};
        d.Font.Charset = m->FCharset;
        d.Font.Name = f.at(1);
        d.Font.Bold = f.at(2) == QLatin1String("TRUE");
        d.Font.Italic = f.at(3) == QLatin1String("TRUE");
        d.Font.Size = entries.number(f, 5, "Size");
        d.Font.Color = SkinColorValue(entries.number(f, 6, "Color"));
        d.X = entries.number(f, 7, "X");
        d.Y = entries.number(f, 8, "Y");
        d.Style = f.size() >= 9 ? f.at(8) : QString();
        d.Text = f.size() == 10 ? f.at(9) : QString();
    }
}

void readTrackBars(const IniFile &ini, PictureStore &pictures, SkinModel *m) {
    EntryReader entries(ini, kTrackBarInfo,
                        QStringLiteral("NOT_DEFINED, NOT_DEFINED, NOT_DEFINED, 0, 0, 0, H"));
    const int n = entries.count();
    m->FTrackBars.resize(n);
    for (int i = 0; i < n; ++i) {
        const QStringList f = entries.fields(i + 1, 7);
        TrackBarInfoRec &t = m->FTrackBars[i];
        t.ID = f.at(0);
        t.ThumbBitmap = pictures.load(
            f.at(1), QCoreApplication::translate("SkinLoader", "the thumb of track bar %1").arg(i + 1));
        t.DragBitmap = pictures.load(
            f.at(2),
            QCoreApplication::translate("SkinLoader", "the dragged thumb of track bar %1").arg(i + 1));
        t.ThumbWidth = t.DragBitmap.width();
        t.ThumbHeight = t.DragBitmap.height();
        t.X = entries.number(f, 4, "X");
        t.Y = entries.number(f, 5, "Y");
        t.Length = entries.number(f, 6, "Length");
        t.MinPosition = 0;
        t.MaxPosition = 100;
        t.Horizontal = f.at(6) != QLatin1String("V");
        t.Position =
            f.size() >= 8 ? quint8(quint32(entries.number(f, 8, "Position"))) : 0;  // kept in one byte
        t.Hint = f.size() >= 9 ? f.at(8) : QString();
        t.Offset = saturate32(t.travel() * t.Position / 100);
    }
}

void load(const QString &fileName, SkinColorValue keyColor, SkinColorValue tolerance,
          const SkinModel &previous, const SkinLoadLimits &limits, SkinModel *m) {
    // 1. The file and its folder.
    m->SkinFile = fileName;
    m->FHoverEnabled = true;
    const QFileInfo file(fileName);
    if (!file.exists())
        throw LoadFailure{QCoreApplication::translate("SkinLoader", "the file does not exist")};
    if (!file.isFile())
        throw LoadFailure{QCoreApplication::translate("SkinLoader", "it is not a plain file")};
    const QString folder = file.absolutePath();

    // 2. The INI file and the layout version.
    IniFile ini;
    QString why;
    if (!ini.load(fileName, &why)) throw LoadFailure{why};
    m->FVersion = ini.readInteger(QStringLiteral("Version"), QStringLiteral("Ver"), 140);

    // 3. The picture names, each defaulting to the one before it.
    const SurfaceNames names = surfaceNames(ini);
    const QString numbersName = ini.readString(kBitmapInfo, QStringLiteral("NumbersBitmap"), QString());
    const QString textName = ini.readString(kBitmapInfo, QStringLiteral("TextBitmap"), QString());
    if (names.on.value == names.down.value) m->FHoverEnabled = false;

    // 4. The number of hot areas; groups start empty.
    EntryReader hotAreas(ini, kHotAreaInfo, QStringLiteral("NOT_DEFINED, 0, 0, 0, 0"));
    const int hotAreaCount = hotAreas.count();
    m->FGroupNames.clear();
    m->FGroupSelection.clear();

    // 5. The surface pictures and the outline.
    PictureStore pictures(folder, limits.picturesBytes);
    m->FMaskBitmap = pictures.load(names.mask.value, names.mask.purpose());
    m->FMouseUpBitmap = pictures.load(names.up.value, names.up.purpose());
    m->FMouseOnBitmap = pictures.load(names.on.value, names.on.purpose());
    m->FMouseDownBitmap = pictures.load(names.down.value, names.down.purpose());
    if (!RegionFromMask(m->FMaskBitmap, keyColor, tolerance, &m->FRegion, &why, limits.outlineRectangles))
        throw LoadFailure{QCoreApplication::translate(
                              "SkinLoader", "the mask picture %1 cannot be made into a window outline: %2")
                              .arg(quoted(names.mask.value), why)};

    // 6. The glyph pictures; one that is not named keeps what it held.
    m->FNumbersBitmap = numbersName.isEmpty() ? previous.FNumbersBitmap
                                              : pictures.load(numbersName, QStringLiteral("NumbersBitmap"));
    m->FTextBitmap =
        textName.isEmpty() ? previous.FTextBitmap : pictures.load(textName, QStringLiteral("TextBitmap"));

    // 7.-9. The elements.
    readHotAreas(hotAreas, hotAreaCount, m);
    readDisplays(ini, m);
    readTrackBars(ini, pictures, m);
}

}  // namespace

bool loadSkinModel(const QString &fileName, SkinColorValue keyColor, SkinColorValue tolerance,
                   const SkinModel &previous, SkinModel *model, QString *errorText,
                   const SkinLoadLimits &limits) {
    try {
        load(fileName, keyColor, tolerance, previous, limits, model);
        return true;
    } catch (const LoadFailure &failure) {
        if (errorText)
            *errorText = QCoreApplication::translate("SkinLoader", "The skin \"%1\" cannot be loaded: %2.")
                             .arg(fileName, failure.reason);
        return false;
    } catch (const std::bad_alloc &) {
        if (errorText)
            *errorText = QCoreApplication::translate(
                             "SkinLoader", "The skin \"%1\" cannot be loaded: there is not enough memory.")
                             .arg(fileName);
        return false;
    }
}

}  // namespace pelnoria
