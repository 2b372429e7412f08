/*
 * Workers run queued decodings while the caller goes on and later collects each surface with Take
 * or gives it up with Cancel. Whoever removes a job from the queue, under the mutex, is the one to
 * decode it. The decoding itself runs unlocked, so others can queue or take jobs meanwhile.
 */
#include "host/decode_pool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace Zorvello::Host {

unsigned DecodePool::UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // The count may be 0 when unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

DecodePool::DecodePool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Queued jobs are dropped undecoded, but join still waits for a decoding under way.
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<DecodePool::Job> DecodePool::Ahead(std::function<SurfacePtr()> decode) {
    if (threads_.empty()) return nullptr;
    auto job = std::make_shared<Job>();
    job->decode = std::move(decode);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

SurfacePtr DecodePool::Take(const std::shared_ptr<Job>& job) {
    std::unique_lock lock(mutex_);
    if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
        queue_.erase(it);
        lock.unlock();
        return job->decode();
    }
    // Not queued means a worker has started it; a cancelled job would never become done.
    finished_.wait(lock, [&] { return job->done; });
    return std::move(job->surface);
}

void DecodePool::Cancel(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(mutex_);
    std::erase(queue_, job);
}

void DecodePool::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        SurfacePtr surface = job->decode();
        {
            std::lock_guard lock(mutex_);
            job->surface = std::move(surface);
            job->done = true;
        }
        // Takers of different jobs share this condition, so waking one could miss the right one.
        finished_.notify_all();
    }
}

}  // namespace Zorvello::Host
