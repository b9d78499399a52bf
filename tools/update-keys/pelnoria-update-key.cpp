// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the Ed25519 key pair that update downloads are signed with, and signs files with it.
//
//   pelnoria-update-key generate PUBLIC_KEY_FILE SECRET_KEY_FILE
//   pelnoria-update-key sign SECRET_KEY_FILE FILE [SIGNATURE_FILE]
//
// Keys are stored as hex text: the public key's 64 digits are what the build setting
// PELNORIA_UPDATE_PUBLIC_KEY takes. A signature is written as Base64 text to FILE.sig unless
// another name is given; it is published beside the file at the file's address plus ".sig".

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sodium.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: pelnoria-update-key generate PUBLIC_KEY_FILE SECRET_KEY_FILE\n"
                 "       pelnoria-update-key sign SECRET_KEY_FILE FILE [SIGNATURE_FILE]\n";
    return 2;
}

std::string toHex(const unsigned char *data, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

bool writeText(const std::string &path, const std::string &text, bool secret) {
    if (secret) {
        // Readable by its owner alone from the moment it exists.
        const mode_t old = umask(077);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        umask(old);
        out << text << '\n';
        return bool(out.flush());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    return bool(out.flush());
}

bool readFile(const std::string &path, std::vector<unsigned char> &data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int generate(const std::string &publicPath, const std::string &secretPath) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const bool ok = writeText(secretPath, toHex(sk, sizeof sk), true) &&
                    writeText(publicPath, toHex(pk, sizeof pk), false);
    sodium_memzero(sk, sizeof sk);
    if (!ok) {
        std::cerr << "pelnoria-update-key: the key files could not be written\n";
        return 1;
    }
    return 0;
}

int sign(const std::string &secretPath, const std::string &filePath, const std::string &signaturePath) {
    std::vector<unsigned char> hex, file;
    if (!readFile(secretPath, hex)) {
        std::cerr << "pelnoria-update-key: cannot read " << secretPath << '\n';
        return 1;
    }
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    size_t length = 0;
    if (sodium_hex2bin(sk, sizeof sk, reinterpret_cast<const char *>(hex.data()), hex.size(), " \r\n",
                       &length, nullptr) != 0 ||
        length != sizeof sk) {
        std::cerr << "pelnoria-update-key: " << secretPath << " holds no secret key\n";
        return 1;
    }
    sodium_memzero(hex.data(), hex.size());
    if (!readFile(filePath, file)) {
        std::cerr << "pelnoria-update-key: cannot read " << filePath << '\n';
        sodium_memzero(sk, sizeof sk);
        return 1;
    }
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, file.data(), file.size(), sk);
    sodium_memzero(sk, sizeof sk);
    std::string base64(sodium_base64_ENCODED_LEN(sizeof signature, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(base64.data(), base64.size(), signature, sizeof signature,
                      sodium_base64_VARIANT_ORIGINAL);
    base64.pop_back();
    if (!writeText(signaturePath, base64, false)) {
        std::cerr << "pelnoria-update-key: cannot write " << signaturePath << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (sodium_init() < 0) {
        std::cerr << "pelnoria-update-key: libsodium could not start\n";
        return 1;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "generate") return generate(args[1], args[2]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == "sign")
        return sign(args[1], args[2], args.size() == 4 ? args[3] : args[2] + ".sig");
    return usage();
}
