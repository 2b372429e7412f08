// Decodes packaged images on background threads, so that a start can go on building its screens
// while the textures its first frame shows are read.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/resources.h"

namespace Zorvello::Host {

class DecodePool {
public:
    // A decoding asked for: its surface once done (null when it failed).
    struct Job {
        std::function<SurfacePtr()> decode;
        SurfacePtr surface;
        bool done = false;
    };
    // The cores this process may run on: those its affinity allows (a phone's busy core, or a
    // process pinned to one), not all the machine has.
    static unsigned UsableCores();
    // With `threads` 0, nothing is decoded ahead (Ahead returns null).
    explicit DecodePool(unsigned threads);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    std::shared_ptr<Job> Ahead(std::function<SurfacePtr()> decode);
    // The job's surface, waiting for it when a thread has it in hand; a job still queued is
    // taken out of the queue and decoded here.
    SurfacePtr Take(const std::shared_ptr<Job>& job);
    // Leaves a job no longer wanted undone if no thread has started it.
    void Cancel(const std::shared_ptr<Job>& job);

private:
    void Work();
    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace Zorvello::Host
