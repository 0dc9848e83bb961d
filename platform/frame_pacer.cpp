#include "platform/frame_pacer.h"

namespace platform {

bool FramePacer::PaintDue(Clock::time_point now) {
    // The work since the last pause predicts when the next pause comes.
    const Clock::duration work = m_painted ? now - m_lastPauseEnd : Clock::duration::zero();
    if (m_painted && now - m_lastPaint + work < kFrame) {
        return false;
    }
    m_painted = true;
    m_pausePainted = true;
    m_lastPaint = now;
    return true;
}

} // namespace platform
