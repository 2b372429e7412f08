// The decode pool hands each job's surface to whoever takes it, whether a thread has decoded it
// already, has it in hand or has not started it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/decode_pool.h"

namespace Zorvello::Host {
namespace {

SurfacePtr PoolSquare(int side) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
}

TEST(DecodePool, EveryJobIsTakenWithItsOwnSurfaceAndCancelledOnesAreNotDecoded) {
    DecodePool pool(2);
    std::atomic<int> decoded = 0;
    std::vector<std::shared_ptr<DecodePool::Job>> jobs;
    for (int i = 1; i <= 40; ++i) {
        jobs.push_back(pool.Ahead([i, &decoded] {
            ++decoded;
            return PoolSquare(i);
        }));
    }
    // Taken at once, late ones are still queued and decoded by the taker.
    for (int i = 1; i <= 40; ++i) {
        SurfacePtr surface = pool.Take(jobs[static_cast<std::size_t>(i - 1)]);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, i);
    }
    EXPECT_EQ(decoded, 40);

    // A gate holds both threads, so the jobs after them stay queued until cancelled.
    std::atomic<bool> open = false;
    auto hold = [&open] {
        while (!open) std::this_thread::yield();
        return PoolSquare(1);
    };
    auto first = pool.Ahead(hold), second = pool.Ahead(hold);
    auto cancelled = pool.Ahead([&decoded] {
        ++decoded;
        return PoolSquare(2);
    });
    pool.Cancel(cancelled);
    open = true;
    EXPECT_TRUE(pool.Take(first));
    EXPECT_TRUE(pool.Take(second));
    EXPECT_EQ(decoded, 40);
}

TEST(DecodePool, WithoutThreadsNothingIsDecodedAhead) {
    DecodePool pool(0);
    EXPECT_FALSE(pool.Ahead([] { return PoolSquare(1); }));
}

}  // namespace
}  // namespace Zorvello::Host
