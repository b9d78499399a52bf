// SPDX-License-Identifier: GPL-3.0-or-later
// The .reg text form of the settings hive, on any user.reg a disk or a hand may leave.
//
// A file that reads must come back the same when written and read again: the same keys and
// values in the same order, and the same text from the second write. Every value is then read
// through TRegistry with each typed read, as the settings code does, and what reads as a number,
// a float or a date is written back and must read back equal.
#include "FuzzSupport.h"
#include "platform/RegText.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <QDateTime>

#include <cstring>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

bool sameValue(const RegValue &a, const RegValue &b) {
    if (a.name != b.name || a.type != b.type) return false;
    switch (a.type) {
        case RegValueType::String:
            return a.text == b.text;
        case RegValueType::DWord:
            return a.dword == b.dword;
        case RegValueType::Binary:
            return a.bytes == b.bytes;
    }
    return false;
}

void checkSameTree(const RegistryHiveData &a, const RegistryHiveData &b, const QString &path) {
    check(a.name() == b.name(), "a key's name changed in the round trip", path);
    check(a.values().size() == b.values().size(), "values lost or added in the round trip", path);
    for (size_t i = 0; i < a.values().size(); ++i)
        check(sameValue(a.values()[i], b.values()[i]), "a value changed in the round trip",
              path + QLatin1String(" : ") + a.values()[i].name);
    check(a.children().size() == b.children().size(), "keys lost or added in the round trip", path);
    for (size_t i = 0; i < a.children().size(); ++i)
        checkSameTree(*a.children()[i], *b.children()[i], path + QLatin1Char('\\') + a.children()[i]->name());
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads every value of the key at path through the accessor, and writes back what it read.
void readThroughAccessor(RegistryHive &hive, const RegistryHiveData &key, const QString &path, int &budget) {
    if (--budget < 0) return;
    TRegistry reg(hive);
    check(reg.OpenKey(path.isEmpty() ? QStringLiteral("\\") : path, false), "a parsed key does not open",
          path);
    const QStringList names = reg.GetValueNames();
    check(size_t(names.size()) == key.values().size(), "the accessor lists other values", path);
    const QString copy = QStringLiteral("pelnoria-fuzz-copy");
    const bool writeBack = !reg.ValueExists(copy);  // the file may hold that name itself
    for (const QString &name : names) {
        check(reg.ValueExists(name), "a listed value does not exist", name);
        try {
            (void)reg.ReadString(name);
        } catch (const ERegistryException &) {  // a number or binary data
        }
        if (!writeBack) continue;
        try {
            const int n = reg.ReadInteger(name);
            (void)reg.ReadBool(name);
            reg.WriteInteger(copy, n);
            check(reg.ReadInteger(copy) == n, "a number did not read back");
        } catch (const ERegistryException &) {
        }
        try {
            const double d = reg.ReadFloat(name);
            reg.WriteFloat(copy, d);
            check(sameBits(reg.ReadFloat(copy), d), "a float did not read back");
            const QDateTime when = reg.ReadDateTime(name);
            reg.WriteDateTime(copy, when);
            check(reg.ReadDateTime(copy) == when, "a date did not read back",
                  when.toString(Qt::ISODateWithMs));
        } catch (const ERegistryException &) {
        }
        reg.DeleteValue(copy);
    }
    check(size_t(reg.GetKeyNames().size()) == key.children().size(), "the accessor lists other keys", path);
    for (const auto &child : key.children())
        readThroughAccessor(hive, *child, path + QLatin1Char('\\') + child->name(), budget);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    qputenv("TZ", "UTC");  // dates read back in the zone they were written in
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    RegistryHive hive;
    RegistryHiveData &root = hive.root(RootKey::CurrentUser);
    QString why;
    if (!parseRegText(input, root, &why)) {
        check(!why.isEmpty(), "a file refused without a reason");
        check(root.isEmpty(), "a refused file left keys behind");
        return 0;
    }

    const QByteArray once = writeRegText(root);
    RegistryHiveData again;
    check(parseRegText(once, again, &why), "the written text does not read back", why);
    checkSameTree(root, again, QString());
    check(writeRegText(again) == once, "the second write differs from the first");
    check(hive.toRegText() == once, "the hive writes another text than its tree");

    int budget = 32;  // keys read through the accessor, each opened from the root
    readThroughAccessor(hive, root, QString(), budget);
    check(hive.toRegText() == once, "reading and writing back changed the hive");
    return 0;
}
