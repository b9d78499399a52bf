#include "platform/SoundPlayer.h"

#include <QTimer>

namespace pelnoria {

void SilentSoundPlayer::play() {
    const int generation = m_generation;
    QTimer::singleShot(0, &m_context, [this, generation] {
        if (generation == m_generation) ended();
    });
}

}  // namespace pelnoria
