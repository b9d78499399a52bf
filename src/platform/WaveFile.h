// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelnoria {

// What the header of a RIFF/WAVE file says about its sound. Only PCM and IEEE float samples are
// playable; anything else (a compressed format, a file that is no WAVE at all, a header whose
// sizes do not add up) is not.
struct WaveInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;
    qint64 durationMs = 0;
};

// Reads at most the first kMaxWaveHeaderBytes of the file, and only of a regular file.
inline constexpr qint64 kMaxWaveHeaderBytes = 64 * 1024;
std::optional<WaveInfo> readWaveInfo(const QString &file);
std::optional<WaveInfo> parseWaveHeader(const QByteArray &head, qint64 fileSize);

}  // namespace pelnoria
