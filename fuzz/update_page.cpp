// SPDX-License-Identifier: GPL-3.0-or-later
// The update page, as any web server or a man in the middle may send it, and what is taken from
// it: the facts, the release date, the offered version, the download's file name and the read-me.
//
// Checked: no fact is longer than the page; a date that reads is a valid one; the file name is
// one plain name that cannot leave the download folder; the read-me and message box texts carry
// no control or direction character, and a box text keeps its bound.
#include "FuzzSupport.h"
#include "update/PlainFileName.h"
#include "update/ReadMeText.h"
#include "update/UpdatePage.h"
#include "update/VersionCompare.h"

#include <QDate>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

void checkFileName(const QString &url) {
    const QString name = plainFileNameFromUrl(url);
    if (name.isEmpty()) return;
    check(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')), "a file name with a folder",
          name);
    check(!name.startsWith(QLatin1Char('.')), "a hidden or relative file name", name);
    check(name.size() <= 1000, "a file name past its bound", name);
    for (const char32_t c : name.toUcs4()) {
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool direction = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                               (c >= 0x2066 && c <= 0x2069);
        check(!control && !direction, "a control or direction character in a file name", name);
    }
}

// Read-me text keeps its line feeds and tabs; no other control or direction character is left,
// nor a noncharacter (the read-me window's document takes U+FDD0 for a frame mark).
void checkReadMe(const QByteArray &bytes) {
    const QString text = readMeDisplayText(bytes);
    for (const char32_t c : text.toUcs4()) {
        const bool control = (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F);
        const bool direction = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                               (c >= 0x2066 && c <= 0x2069);
        check(!control && !direction && !QChar::isSurrogate(c) && !QChar::isNonCharacter(c),
              "a control character in the read-me", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const QString text = decodeUpdatePage(input);
    const UpdatePageFacts facts = parseUpdatePage(text);
    for (const QString *fact :
         {&facts.ProductName, &facts.ProductVersion, &facts.ProductDateStr, &facts.ProductAuthor,
          &facts.ProductAuthorEMail, &facts.ProductReadMe, &facts.ProductReadMeExt, &facts.DownloadURL,
          &facts.RedirectURL, &facts.RunParams}) {
        check(fact->size() <= text.size(), "a fact longer than the page", *fact);
        checkDisplaySafe(boxText(*fact), 200, "a fact as a message box shows it");
    }
    const QDate date = parseUpdatePageDate(facts.ProductDateStr);
    check(date.isNull() || date.isValid(), "an invalid date taken as read", facts.ProductDateStr);
    (void)parseUpdatePageDate(text.left(64));
    for (TWfiVersionFormat format :
         {TWfiVersionFormat::wfivBuildNumber, TWfiVersionFormat::wfivSimpleString}) {
        const bool newer = isNewerVersion(facts.ProductVersion, QStringLiteral("2000.401"), format);
        if (newer)
            check(!isNewerVersion(QStringLiteral("2000.401"), facts.ProductVersion, format),
                  "two versions each newer than the other", facts.ProductVersion);
    }
    checkFileName(facts.DownloadURL);
    checkFileName(text.left(2000));
    checkReadMe(input);
    return 0;
}
