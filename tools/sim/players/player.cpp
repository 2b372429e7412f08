#include "players/player.h"

#include <algorithm>

#include "autoplay.h"
#include "players/casual.h"
#include "players/idle.h"

namespace Zorvello::sim {

namespace {

// The built-in player, which never leaves the game.
class GreedyPlayer final : public Player {
public:
    double Act(PurroModel& m) override {
        player_.Act(m);
        return 0;
    }

private:
    AutoPlayer player_;
};

// Closer than this to the end counts as there: the catch-up lands within 1e-4 s of its end.
constexpr double Slack = 1e-3;

}  // namespace

std::unique_ptr<Player> MakePlayer(std::string_view name) {
    if (name == "greedy") return std::make_unique<GreedyPlayer>();
    if (name == "casual") return std::make_unique<CasualPlayer>();
    if (name == "idle") return std::make_unique<IdlePlayer>();
    return nullptr;
}

void Play(PurroModel& m, Player* player, double seconds, float dt, Watcher* watcher) {
    const double end = m.S.time + seconds;
    while (end - m.S.time > Slack) {
        double away = player ? player->Act(m) : 0;
        if (watcher) watcher->Acted(m, away);
        away = std::min(away, end - m.S.time);
        // An absence shorter than a tick is no absence: the game stays on screen.
        if (away > static_cast<double>(dt)) {
            m.CatchUp(away);
            if (watcher) watcher->Returned(m, away);
        } else {
            m.Tick(dt);
            if (watcher) watcher->Ticked(m, dt);
        }
    }
}

}  // namespace Zorvello::sim
