#pragma once

// The feedback effects' timing and paths: how a hit star swells, spins and fades, how many coins
// a money movement flies and where each one is at a moment, and how far the balance counters lag
// behind the coins still in the air.

#include <vector>

#include "host/geometry.h"
#include "model/state.h"

namespace Zorvello::Alley {

inline constexpr int StarPool = 24;
inline constexpr double StarLife = 0.32;
inline constexpr float PlayerStar = 44;
inline constexpr float CatStar = 32;

inline constexpr double CoinFlight = 0.64;
inline constexpr double CoinStagger = 0.065;
inline constexpr double FlightLife = 1.6;
inline constexpr float CoinSide = 26;
inline constexpr int MaxCoins = 9;
// A busy alley earns many times a second: an earning this soon after the last one joins its
// flight, and a flight that starts while this many coins are in the air flies fewer, so the
// counter and the boost chips the coins cross stay readable.
inline constexpr double MergeWindow = 0.3;
inline constexpr int MostAirborne = 12;

// One movement of money shown by coins.
struct Flight {
    double amount = 0;
    double at = 0;  // game time of the movement
    Point origin;   // field units: where earned money comes from, or spent money goes
    bool earn = true;
    bool gem = false;
    int coins = MaxCoins;  // the most coins it may fly
};

struct StarLook {
    bool visible = false;
    float scale = 1;     // of the star's size
    float rotation = 0;  // degrees
    float alpha = 1;
};
// A star struck at `at` with spin `spin`, seen at game time t.
StarLook LookOfStar(double t, double at, float spin, bool reducedMotion);
// Where a star goes over a struck box: 70 % of the way up, `jitter` to the side.
Point StarPoint(const Box& b, float aspect, float jitter);

// One coin for 1, four for 10, seven for 100, nine for 256 and more.
int CoinCount(double amount);
// The coins flight f flies: CoinCount of its amount, up to its own cap.
int CoinCount(const Flight& f);
// Adds a movement of money at game time t: an earning joins the latest flight of its currency
// begun less than MergeWindow ago (before any of its coins has landed, so the counter never
// jumps); any other flight gets what is left of MostAirborne coins in the air, at least one.
void AddFlight(std::vector<Flight>& flights, Flight f, double t);
// The coins of `flights` still to land or leave at game time t.
int Airborne(const std::vector<Flight>& flights, double t);
// How far coin i of a flight is along its path at game time t (drawn while 0 <= d < 1).
double CoinProgress(const Flight& f, int i, double t);
// The centre of coin i of c at progress d, flying from `from` to `to` (canvas units, y down):
// eased, fanned out sideways and arcing upward.
Host::Vec2 CoinCenter(Host::Vec2 from, Host::Vec2 to, int i, int c, double d);
// The balance the counters show: `balance` less the earned coins not yet landed, plus the spent
// coins not yet gone. Never below 0.
double ShownBalance(const std::vector<Flight>& flights, double balance, double t, bool gem);

}  // namespace Zorvello::Alley
