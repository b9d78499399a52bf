// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace pelnoria {

// The sound player of the new-mail alert: one sound file played once at a time.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Plays the file once, in place of a play that still runs. With notify, OnNotify follows when
    // this play has ended: played to its end, stopped by close() or another play, or, for a file
    // that cannot be played and on a machine without sound, on the event loop's next turn.
    virtual void play(const QString &file, bool notify) = 0;
    // Stops a play that runs. No play is running afterwards.
    virtual void close() = 0;
    virtual bool isPlaying() const = 0;
    // 0 (silent) to 1 (full); kept for the plays that follow.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;

signals:
    // The end of a play that asked for it (MediaPlayerNotify).
    void OnNotify();
};

}  // namespace pelnoria
