// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seed corpora of the fuzz targets are written by this project's own code: each target has a
// file in this folder that adds its seeds with PELNORIA_FUZZ_SEEDS, and pelnoria-fuzz-seeds, run
// by the build, writes them into one folder per target.

#include <QByteArray>
#include <QString>

namespace pelnoria::fuzz {

class SeedSink {
public:
    virtual ~SeedSink() = default;
    // One seed file of the target: name is a plain file name.
    virtual void add(const QString &name, const QByteArray &bytes) = 0;
    // The folder of the skins the build draws (tools/skins), for targets that start from them.
    virtual QString shippedSkins() const = 0;
};

using SeedMaker = void (*)(SeedSink &);

struct SeedRegistration {
    SeedRegistration(const char *target, SeedMaker maker);
};

}  // namespace pelnoria::fuzz

// Defines the function that adds the seeds of one target:
//   PELNORIA_FUZZ_SEEDS(pop3_lines) { seeds.add("greeting", "+OK ready\r\n"); }
#define PELNORIA_FUZZ_SEEDS(target)                                                    \
    static void pelnoriaSeeds_##target(::pelnoria::fuzz::SeedSink &seeds);             \
    static const ::pelnoria::fuzz::SeedRegistration pelnoriaSeedRegistration_##target( \
        #target, &pelnoriaSeeds_##target);                                             \
    static void pelnoriaSeeds_##target(::pelnoria::fuzz::SeedSink &seeds)
