// When a pause paints: at most once a frame while pauses come fast, at every
// pause while they come slower than frames, and never so late that the
// screen falls more than about a frame behind.

#include "platform/frame_pacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

struct Rhythm {
    const char* name;
    FramePacer::Clock::duration work;  // from a pause's end to the next pause
    FramePacer::Clock::duration pause; // the pause itself
    int pauses;
    int paintsAtLeast;
    int paintsAtMost;
};

// Pauses of a calculation in a steady rhythm; the times of those that paint.
std::vector<FramePacer::Clock::time_point> Paints(const Rhythm& rhythm) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{1h};
    std::vector<FramePacer::Clock::time_point> paints;
    for (int i = 0; i < rhythm.pauses; ++i) {
        now += rhythm.work;
        if (pacer.PaintDue(now)) {
            paints.push_back(now);
        }
        now += rhythm.pause;
        pacer.PauseEnded(now);
    }
    return paints;
}

TEST(FramePacer, paintsAboutOnceAFrameWhateverTheRhythmOfPauses) {
    const Rhythm rhythms[] = {
        // 400 pauses in 60 ms: a fast calculation of 20000 persons.
        {"fast", 140us, 10us, 400, 3, 5},
        {"a pause every millisecond", 900us, 100us, 1000, 55, 63},
        {"just under a frame", 15ms, 1ms, 50, 50, 50},
        {"slower than frames", 40ms, 1ms, 30, 30, 30},
    };
    for (const Rhythm& rhythm : rhythms) {
        const auto paints = Paints(rhythm);
        EXPECT_GE(static_cast<int>(paints.size()), rhythm.paintsAtLeast) << rhythm.name;
        EXPECT_LE(static_cast<int>(paints.size()), rhythm.paintsAtMost) << rhythm.name;
        ASSERT_FALSE(paints.empty()) << rhythm.name;
        for (std::size_t i = 1; i < paints.size(); ++i) {
            // Never two paints within a frame (less the work before a pause,
            // by which the next pause would come too late), and never a gap
            // of much more than a frame while pauses keep coming.
            EXPECT_GE(paints[i] - paints[i - 1], FramePacer::kFrame - rhythm.work)
                << rhythm.name << " " << i;
            EXPECT_LE(paints[i] - paints[i - 1], FramePacer::kFrame + rhythm.work + rhythm.pause)
                << rhythm.name << " " << i;
        }
    }
}

TEST(FramePacer, theFirstPauseAndOneAfterAQuietSpellPaint) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{1h};
    EXPECT_TRUE(pacer.PaintDue(now));
    pacer.PauseEnded(now + 1ms);
    EXPECT_FALSE(pacer.PaintDue(now + 2ms));
    pacer.PauseEnded(now + 3ms);
    EXPECT_TRUE(pacer.PaintDue(now + 1s));
}

// A pause whose next one is not expected within the frame paints now rather
// than leaving its state unseen until then.
TEST(FramePacer, aPauseAfterLongWorkPaintsEvenWithinAFrame) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{1h};
    ASSERT_TRUE(pacer.PaintDue(now));
    pacer.PauseEnded(now);
    EXPECT_TRUE(pacer.PaintDue(now + 9ms)); // 9 ms of work: the next pause falls after the frame
    pacer.PauseEnded(now + 9ms);
    EXPECT_FALSE(pacer.PaintDue(now + 10ms)); // 1 ms of work: another pause comes within it
}

// Painting slower than a frame (a busy machine, wine) must not make every
// pause paint: between the end of one paint and the next, a frame of work.
TEST(FramePacer, aSlowPaintLeavesAFrameForTheWorkAfterIt) {
    const FramePacer::Clock::duration paints[] = {5ms, 20ms, 40ms};
    for (const auto paintTakes : paints) {
        FramePacer pacer;
        FramePacer::Clock::time_point now{1h};
        FramePacer::Clock::time_point lastPaintEnd{};
        int painted = 0;
        for (int i = 0; i < 400; ++i) {
            now += 140us;
            if (pacer.PaintDue(now)) {
                if (painted > 0) {
                    EXPECT_GE(now - lastPaintEnd, FramePacer::kFrame - 140us)
                        << paintTakes.count() << " " << i;
                }
                ++painted;
                now += paintTakes;
                lastPaintEnd = now;
            } else {
                now += 10us;
            }
            pacer.PauseEnded(now);
        }
        // 400 pauses of 150 us: 60 ms of work, a paint for each frame of it.
        EXPECT_GE(painted, 3) << paintTakes.count();
        EXPECT_LE(painted, 5) << paintTakes.count();
    }
}

TEST(FramePacer, paintingOutsidePausesStartsAFrame) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{1h};
    pacer.Painted(now);
    pacer.PauseEnded(now);
    EXPECT_FALSE(pacer.PaintDue(now + 1ms));
    EXPECT_TRUE(pacer.PaintDue(now + 17ms));
}

// The screen was up to date when the handler started: its pauses count the
// frame from that start, not from the last paint, however long ago that was.
TEST(FramePacer, pausesAfterAnUpToDateStartCountTheFrameFromIt) {
    const struct {
        const char* name;
        FramePacer::Clock::duration work; // before each pause
        FramePacer::Clock::duration firstPaintAfter;
    } cases[] = {
        // A calculation of 20000 persons, about 6 ms, paints in none of them.
        {"fast", 140us, FramePacer::kFrame - 140us},
        {"after long work", 9ms, 9ms},
        {"slower than frames", 20ms, 20ms},
    };
    for (const auto& rhythm : cases) {
        FramePacer pacer;
        const FramePacer::Clock::time_point start{1h};
        pacer.Painted(start - 10s);
        pacer.PauseEnded(start - 10s);
        pacer.UpToDate(start);
        FramePacer::Clock::time_point now = start + rhythm.work;
        while (!pacer.PaintDue(now)) {
            pacer.PauseEnded(now);
            now += rhythm.work;
        }
        EXPECT_GE(now - start, rhythm.firstPaintAfter) << rhythm.name;
        EXPECT_LE(now - start, FramePacer::kFrame + rhythm.work) << rhythm.name;
    }
}

} // namespace
