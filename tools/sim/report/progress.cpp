/*
 * Reports how far a player's run has come, either as a bar redrawn in place or as plain lines.
 * Begin resets the clock and the drawing state, so it must come before Update and End for each
 * player; one object can then serve several runs of the same length in turn.
 */
#include "report/progress.h"

#include <algorithm>
#include <string>

namespace Zorvello::sim {

namespace {
constexpr double RedrawEvery = 0.1;  // seconds of real time
constexpr int BarWidth = 30;
}  // namespace

Progress::Progress(std::FILE* out, bool bar, double seconds)
    : out_(out), bar_(bar), seconds_(seconds) {}

void Progress::Begin(const std::string& player, double start) {
    player_ = player;
    start_ = start;
    began_ = std::chrono::steady_clock::now();
    drawnAt_ = -1;
    quarter_ = 0;
    if (bar_) Draw(start, 0);
}

double Progress::Wall() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

void Progress::Update(double time, long long ticks) {
    if (bar_) {
        if (Wall() - drawnAt_ >= RedrawEvery) Draw(time, ticks);
        return;
    }
    double done = seconds_ > 0 ? (time - start_) / seconds_ : 1;
    // One late call can pass several quarters: at 0.6 done with quarter_ 0, a single line is
    // printed and quarter_ becomes 2, so the next comes at 0.75. The cap at 3 leaves the finish to
    // End.
    if (quarter_ < 3 && done >= 0.25 * (quarter_ + 1)) {
        quarter_ = std::min(3, static_cast<int>(done * 4));
        double wall = Wall();
        std::fprintf(out_, "purro-sim: %s %.1f of %.1f h, %.0f ticks/s\n", player_.c_str(),
                     (time - start_) / 3600, seconds_ / 3600, wall > 0 ? ticks / wall : 0.0);
        std::fflush(out_);
    }
}

void Progress::Draw(double time, long long ticks) {
    double wall = Wall();
    drawnAt_ = wall;
    // The clamp keeps filled between 0 and BarWidth; a run past its end would otherwise make the
    // count of dots negative, which turns huge as a size_t.
    double done = seconds_ > 0 ? std::clamp((time - start_) / seconds_, 0.0, 1.0) : 1;
    int filled = static_cast<int>(done * BarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(BarWidth - filled), '.');
    std::fprintf(out_, "\r%-7s [%s] %6.1f/%.1f h %9.0f ticks/s", player_.c_str(), bar.c_str(),
                 (time - start_) / 3600, seconds_ / 3600, wall > 0 ? ticks / wall : 0.0);
    std::fflush(out_);
}

double Progress::End(double time, long long ticks) {
    double wall = Wall();
    if (bar_) std::fputs("\r\033[K", out_);  // the bar's line, cleared
    std::fprintf(out_, "purro-sim: %s played %.1f h in %.1f s (%lld ticks on screen, %.0f/s)\n",
                 player_.c_str(), (time - start_) / 3600, wall, ticks,
                 wall > 0 ? ticks / wall : 0.0);
    std::fflush(out_);
    return wall;
}

}  // namespace Zorvello::sim
