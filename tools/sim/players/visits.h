#pragma once

namespace Zorvello::sim {

// The timetable of a player who opens the game for `look` seconds every `every` seconds,
// beginning at its first turn.
class Visits {
public:
    constexpr Visits(double every, double look) : every_(every), look_(look) {}

    // The seconds to stay away from `now` on, or 0 while the game is open; `arrived` tells
    // whether this turn is a visit's first.
    double Away(double now, bool& arrived) {
        arrived = false;
        if (!started_) {
            started_ = true;
            visit_ = now;
        }
        // A return from the catch-up lands up to 1e-4 s short of the time asked for.
        if (now + 1e-3 < visit_) return visit_ - now;
        if (now >= visit_ + look_) {
            open_ = false;
            visit_ += every_;
            return visit_ - now;
        }
        arrived = !open_;
        open_ = true;
        return 0;
    }

private:
    double every_, look_;
    bool started_ = false;
    bool open_ = false;
    double visit_ = 0;  // when the current or next visit begins
};

}  // namespace Zorvello::sim
