#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

// The main form's sound player: one file at a time, played once, its end reported.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    virtual void setFileName(const QString &file) = 0;
    virtual QString fileName() const = 0;
    // Opens the file set; false when it cannot be played, which callers treat as a play that ended.
    virtual bool open() = 0;
    // Plays the open file once. The end handler runs when the play ends, from the event loop.
    virtual void play() = 0;
    // Stops a sound being played and closes the file; the end handler does not run for it.
    virtual void close() = 0;

    void setEndHandler(std::function<void()> handler) { m_onEnd = std::move(handler); }

protected:
    void ended() {
        if (m_onEnd) m_onEnd();
    }

private:
    std::function<void()> m_onEnd;
};

// Plays nothing: every play ends on the next turn of the event loop, as on a machine without
// an audio device.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void setFileName(const QString &file) override { m_file = file; }
    QString fileName() const override { return m_file; }
    bool open() override { return true; }
    void play() override;
    void close() override { ++m_generation; }

private:
    QString m_file;
    QObject m_context;     // ends no play after the player is gone
    int m_generation = 0;  // a close() cancels the end of the play before it
};

}  // namespace pelnoria
