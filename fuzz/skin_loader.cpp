// SPDX-License-Identifier: GPL-3.0-or-later
// The skin loader and the skin surface, on any skin a stranger may offer: skin.ini and its
// pictures, decoded by Qt's image readers under the loader's own size and allocation limits.
//
// Input: a skin folder packed into one file: skin.ini first, then any number of files, each
// starting with a line "\n@@file NAME\n" (NAME of letters, digits, ".", "_" and "-"). The folder
// is written afresh for each run and loaded as the notifier loads a skin. A skin that loads must
// keep its outline within its mask, and then takes a press, a move and a release on every hot
// area and track bar, display texts and a reload from inside a release notification.
#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "skins/SkinEngine.h"
#include "skins/SkinInfo.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

constexpr int kMaxFiles = 16;
const QByteArray kFileMark = "\n@@file ";

QTemporaryDir *g_folder = nullptr;

bool isPlainName(const QByteArray &name) {
    if (name.isEmpty() || name.size() > 64 || name.startsWith('.')) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return name.compare("skin.ini", Qt::CaseInsensitive) != 0;
}

// The files of one input in the skin folder, removed when the input is done: only this harness
// writes there, so the folder is empty again without being listed, and the input ends holding
// nothing it allocated (libFuzzer runs one that does not a second time, looking for a leak).
class SkinFolder {
public:
    ~SkinFolder() {
        for (const QString &path : std::as_const(m_written)) QFile::remove(path);
    }
    void write(const QString &path, QByteArrayView bytes) {
        m_written.append(path);
        writeFile(path, bytes);
    }

private:
    static void writeFile(const QString &path, QByteArrayView bytes);
    QStringList m_written;
};

void SkinFolder::writeFile(const QString &path, QByteArrayView bytes) {
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes.data(), bytes.size()) == bytes.size(),
          "the skin folder cannot be written", path);
}

// Unpacks the input into the empty skin folder; returns the path of skin.ini.
QString unpack(const QByteArray &input, SkinFolder &written) {
    QDir folder(g_folder->path());
    qsizetype mark = input.indexOf(kFileMark);
    written.write(folder.filePath(QStringLiteral("skin.ini")),
                  QByteArrayView(input).first(mark < 0 ? input.size() : mark));
    for (int files = 0; mark >= 0 && files < kMaxFiles; ++files) {
        const qsizetype nameStart = mark + kFileMark.size();
        const qsizetype nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0) break;
        const qsizetype next = input.indexOf(kFileMark, nameEnd);
        const QByteArray name = input.mid(nameStart, nameEnd - nameStart);
        // A mark that begins at the name line's own line end gives the file the rest of the input.
        const qsizetype end = next <= nameEnd ? input.size() : next;
        const QByteArrayView content = QByteArrayView(input).sliced(nameEnd + 1, end - nameEnd - 1);
        if (isPlainName(name)) written.write(folder.filePath(QString::fromLatin1(name)), content);
        mark = next;
    }
    return folder.filePath(QStringLiteral("skin.ini"));
}

int centre(qint64 start, qint64 extent) {
    return int(std::clamp<qint64>(start + extent / 2, -(1 << 30), 1 << 30));
}

// Records the notifications; the first release loads the skin again from inside the handler.
class Listener final : public SkinListener {
public:
    Listener(SkinEngine &engine, QString file) : m_engine(engine), m_file(std::move(file)) {}
    void mouseDownNotify(const QString &, Qt::MouseButton, const SkinShift &, int, int) override {}
    void mouseUpNotify(const QString &, Qt::MouseButton, const SkinShift &, int, int) override {
        if (m_reloaded) return;
        m_reloaded = true;
        QString why;
        check(m_engine.LoadSkin(m_file, &why), "a skin that loaded once fails to load again", why);
    }
    void mouseMoveNotify(const QString &, const SkinShift &, int, int) override {}
    void trackBarNotify(const QString &, int position) override {
        check(position >= 0 && position <= 255, "a track bar position past a byte");
    }

private:
    SkinEngine &m_engine;
    QString m_file;
    bool m_reloaded = false;
};

void checkLoaded(const SkinEngine &engine) {
    const SkinModel &m = engine.model();
    check(engine.hasSkin(), "a loaded skin has no surface");
    check(engine.surface().size() == m.FMaskBitmap.size(), "the surface is not the mask's size");
    check(QRect(QPoint(0, 0), m.FMaskBitmap.size()).contains(m.FRegion.boundingRect()) || m.FRegion.isEmpty(),
          "the outline reaches past the mask");
    check(m.FGroupNames.size() == m.FGroupSelection.size(), "radio groups and their selections differ");
}

// A press, a move and a release at the point, as the window feeds them.
void click(SkinEngine &engine, int x, int y, int dx, int dy) {
    const SkinShift held{Qt::NoModifier, Qt::LeftButton}, none{Qt::NoModifier, Qt::NoButton};
    if (engine.MouseDown(Qt::LeftButton, held, x, y)) engine.finishMouseDown(Qt::LeftButton, held, x, y);
    engine.MouseMove(held, x + dx, y + dy);
    engine.MouseUp(Qt::LeftButton, none, x + dx, y + dy);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startGuiApplication();
    g_folder = new QTemporaryDir();  // one folder for the whole run, emptied before each input
    check(g_folder->isValid(), "no temporary folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    SkinFolder written;
    const QString file = unpack(inputBytes(data, size), written);

    IniFile ini;
    if (ini.load(file)) {
        (void)readSkinAuthor(ini);
        (void)readSkinSound(ini);
    }

    auto engine = std::make_unique<SkinEngine>();
    Listener listener(*engine, file);
    engine->setListener(&listener);
    QString why;
    if (!engine->LoadSkin(file, &why)) {
        check(!why.isEmpty(), "a skin refused without a reason");
        check(!engine->hasSkin(), "a refused skin left a surface");
        return 0;
    }
    checkLoaded(*engine);

    const SkinShift none{Qt::NoModifier, Qt::NoButton};
    const SkinModel model = engine->model();  // the reload replaces the engine's own
    for (const HotAreaInfoRec &a : model.FHotAreas) {
        const int x = centre(a.X, a.Width), y = centre(a.Y, a.Height);
        engine->MouseMove(none, x, y);
        click(*engine, x, y, 0, 0);
        engine->SetButtonState(a.ID, !engine->GetButtonState(a.ID));
        checkLoaded(*engine);
    }
    for (const TrackBarInfoRec &t : model.FTrackBars) {
        const int x = centre(t.X, t.ThumbWidth), y = centre(t.Y, t.ThumbHeight);
        click(*engine, x, y, t.Horizontal ? 7 : 0, t.Horizontal ? 0 : 7);
        click(*engine, x, y, t.Horizontal ? -(1 << 30) : 0, t.Horizontal ? 0 : (1 << 30));
    }
    for (const DisplayInfoRec &d : model.FDisplays)
        engine->SetDisplayText(d.ID, QStringLiteral("12:34 Ready \u202e\u00e4\U0001F600 0123456789"));
    click(*engine, -5, -5, 3, 3);  // outside every element: a window move
    engine->PointerLeft();
    engine->Redraw();
    checkLoaded(*engine);
    return 0;
}
