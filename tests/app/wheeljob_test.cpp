// The work of 組合せ保証 off the window's thread: the carried set comes proven, a stopped search
// ends and keeps only a proven set, and work the window lets go is dropped, not waited for.

#include "app/wheeljob.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace sorabako;

namespace {

// Waits for a job's threads to end; a job that never ends fails the test rather than hang it.
bool endsSoon(const WheelJob& job) {
    for (int i = 0; i < 6000 && !job.finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return job.finished();
}

} // namespace

TEST(WheelJobTest, TheCarriedSetComesProven) {
    const WheelCase wheel{test::numbersFromTo(1, 9), 3, 4};
    WheelJob job(WheelJobStart{wheel, true, 10, {}, 1, 0});
    ASSERT_TRUE(endsSoon(job));
    const WheelJob::Snapshot done = job.snapshot();
    ASSERT_TRUE(done.best);
    EXPECT_TRUE(done.best->carried);
    EXPECT_TRUE(done.best->verdict.holds);
    EXPECT_TRUE(verifyWheel(wheel, done.best->lines).holds);
}

TEST(WheelJobTest, AStoppedSearchEndsAndKeepsOnlyAProvenSet) {
    // No time limit and no target: only stop() ends it.
    const WheelCase wheel{test::numbersFromTo(1, 31), 3, 5};
    WheelJob job(WheelJobStart{wheel, false, 0, {}, 1, 0});
    job.stop();
    ASSERT_TRUE(endsSoon(job));
    const WheelJob::Snapshot done = job.snapshot();
    EXPECT_TRUE(done.stopped);
    if (done.best) {
        EXPECT_TRUE(verifyWheel(wheel, done.best->lines).holds);
    }
}

TEST(WheelJobTest, WorkLetGoBeforeItEndsIsDropped) {
    const auto release = std::make_shared<std::atomic<bool>>(false);
    {
        Background<int> work([release] {
            while (!*release)
                std::this_thread::yield();
            return 1;
        });
        EXPECT_FALSE(work.finished());
        EXPECT_FALSE(work.take());
    } // let go while at work: the window does not wait
    *release = true;

    Background<int> done([] { return 7; });
    for (int i = 0; i < 6000 && !done.finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(done.take(), 7);
}
