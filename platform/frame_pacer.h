#pragma once
// When a pause of a calculation paints. A screen shows at most one frame
// every 16 ms, while a calculation may pause far more often: a pause paints
// when a frame has passed since the last paint, or when the next pause is
// not expected before that frame is over. Otherwise its painting is held
// back for a later pause, so what is on screen is never more than about a
// frame behind. Both backends follow this rule; the clock is the caller's.

#include <chrono>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFrame = std::chrono::microseconds(16667);

    // Called at the start of a pause: whether it paints. A pause that paints
    // is the new start of a frame.
    bool PaintDue(Clock::time_point now);
    // Called at the end of a pause: the work up to the next pause starts here.
    // A frame is counted from the end of a paint: painting that takes longer
    // than a frame (a busy machine, a slow window system) would otherwise
    // make every pause paint, and the calculation wait for the screen.
    void PauseEnded(Clock::time_point now) {
        m_lastPauseEnd = now;
        if (m_pausePainted) {
            m_pausePainted = false;
            m_lastPaint = now;
        }
    }
    // Painting happened outside a pause (the loop, a timer): a new frame.
    void Painted(Clock::time_point now) {
        m_painted = true;
        m_lastPaint = now;
    }
    // The screen showed everything when a handler started (the loop had
    // painted what was marked): its first pause counts the frame from here,
    // so a calculation shorter than a frame paints once, at its end.
    void UpToDate(Clock::time_point now) {
        Painted(now);
        m_lastPauseEnd = now;
    }

private:
    Clock::time_point m_lastPaint{};
    Clock::time_point m_lastPauseEnd{};
    bool m_painted = false;
    bool m_pausePainted = false;
};

} // namespace platform
