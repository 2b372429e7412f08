#pragma once

// The report's progress on the terminal: a bar redrawn in place when standard error is a
// terminal, an occasional plain line when it is a file or a pipe.

#include <chrono>
#include <cstdio>
#include <string>

namespace Zorvello::sim {

class Progress {
public:
    // `out` is usually stderr; `bar` draws the bar, else plain lines are written.
    Progress(std::FILE* out, bool bar, double seconds);

    // A player's run begins at game time `start`.
    void Begin(const std::string& player, double start);
    // Cheap enough to call every few hundred ticks: it redraws only now and then.
    void Update(double time, long long ticks);
    // Ends the player's line with its totals; returns the run's wall time in seconds.
    double End(double time, long long ticks);

private:
    void Draw(double time, long long ticks);
    double Wall() const;

    std::FILE* out_;
    bool bar_;
    double seconds_;
    std::string player_;
    double start_ = 0;
    std::chrono::steady_clock::time_point began_{};
    double drawnAt_ = -1;
    int quarter_ = 0;  // the plain lines come at each quarter of the run
};

}  // namespace Zorvello::sim
