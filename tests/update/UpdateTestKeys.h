// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria::test {

// The test key pair of tests/update/keys (made by tools/update-keys/make-test-keys): signs what a
// test serves, the way the maker signs a release.
class UpdateTestKeys {
public:
    static bool ready();  // the key files were read
    static QString publicKeyHex();
    static QByteArray sign(const QByteArray &data);  // the 64 raw signature bytes
    // Signed by a key the program does not know.
    static QByteArray signWithOtherKey(const QByteArray &data);
};

}  // namespace pelnoria::test
