// SPDX-License-Identifier: GPL-3.0-or-later
// Hives as the settings code writes them (through the tree and the text writer), and files as a
// hand might edit them: a BOM, CR LF ends, comments, escapes, empty keys.
#include "Seeds.h"
#include "platform/RegText.h"
#include "platform/RegistryTree.h"

using namespace pelnoria;

namespace {

RegValue text(const char *name, const QString &value) {
    RegValue v;
    v.name = QLatin1String(name);
    v.text = value;
    return v;
}
RegValue dword(const char *name, quint32 value) {
    RegValue v;
    v.name = QLatin1String(name);
    v.type = RegValueType::DWord;
    v.dword = value;
    return v;
}
RegValue binary(const char *name, const QByteArray &bytes) {
    RegValue v;
    v.name = QLatin1String(name);
    v.type = RegValueType::Binary;
    v.bytes = bytes;
    return v;
}

}  // namespace

PELNORIA_FUZZ_SEEDS(reg_text) {
    RegistryHiveData root;
    RegistryHiveData &program = root.addChild(QStringLiteral("Software"))
                                    .addChild(QStringLiteral("Quorvane"))
                                    .addChild(QStringLiteral("Pelnoria"));
    RegistryHiveData &settings = program.addChild(QStringLiteral("Settings"));
    settings.setValue(text("DefaultExtension", QStringLiteral("eml")));
    settings.setValue(dword("DownloadLimit", 25));
    settings.setValue(dword("AutoCheck", 1));
    settings.setValue(binary("AutoUpdateDays", QByteArray::fromHex("0000000000002c40")));
    settings.setValue(binary("LastUpdateCheck", QByteArray::fromHex("9a9999999941e240")));
    settings.setValue(text("SoundFile", QStringLiteral("C:\\Sounds\\\"new\" mail.wav")));
    RegistryHiveData &accounts = program.addChild(QStringLiteral("PopAccounts"));
    RegistryHiveData &first = accounts.addChild(QStringLiteral("1"));
    first.setValue(text("Description", QStringLiteral("Work \u00e4\u00f6\u00fc \u20ac \U0001F600")));
    first.setValue(text("pwd128", QStringLiteral("\x01\x1f\x7f line\nbreak\r\ttab")));
    first.setValue(dword("Port", 995));
    accounts.addChild(QStringLiteral("2"));  // an empty key
    program.addChild(QStringLiteral("InboxPreviewWindow"))
        .setValue(text("", QStringLiteral("default value")));
    seeds.add(QStringLiteral("written"), writeRegText(root));

    seeds.add(
        QStringLiteral("hand-edited"),
        "\xEF\xBB\xBFREGEDIT4\r\n\r\n; settings\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria]\r\n"
        "@=\"x\"\r\n\"A\"=\"\\x41\\u00e4\\n\\t\"\r\n\"b\"=DWORD:FFFFFFFF\r\n\"c\"=HEX:\r\n"
        "[hkey_current_user\\software\\quorvane\\pelnoria\\Settings]\r\n\"a\"=\"again\"\r\n");
    seeds.add(QStringLiteral("empty"), "REGEDIT4\n");
    seeds.add(QStringLiteral("root-values"), "REGEDIT4\n\n[HKEY_CURRENT_USER]\n\"x\"=hex:ff,00\n");
    seeds.add(QStringLiteral("damaged"), "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"no end\n");
}
