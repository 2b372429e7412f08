#pragma once

// The questions the screens ask of the model, each rule written once (queries.cpp); the operations
// that buy and unlock ask the same. Free functions over the model's public face rather than
// members, so that a new question rebuilds the sources that ask it and not every one that
// includes model.h.

#include "model/model.h"

namespace Zorvello {

// Why something cannot be unlocked now, its price aside.
enum class Unlock { Owned, Ready, NeedsEarlier, NeedsStrength };
// Class 0 is always open; class n once a cat of class n - 1 has been had.
bool ClassOpen(const PurroModel& m, int type);
// Materials open in order: the one before must be owned. Cardboard is never bought.
Unlock MaterialUnlock(const PurroModel& m, int type);
// A size opens while some cat (hidden or not) is strong enough to break it.
Unlock SizeUnlock(const PurroModel& m, int index);
bool StrongEnough(const PurroModel& m, int sizeValue);
// The weakest class whose strength breaks a box of this size; class 0 when none does.
int WeakestBreaker(int sizeValue);
// The goal is met and no wheel prize waits to be claimed.
bool CanChangeMarket(const PurroModel& m);
// What upgrade `track` does at `level`, in the unit its card shows: the speed factor, the extra
// junk value in percent, the bag's units, the supply's interval in seconds, the birth chance in
// percent, the extra claw power in percent, the twin box chance in percent, the longer boosts in
// percent and the critical hit chance in percent.
double UpgradeEffect(int track, int level);
// How long prize `prize` of the wheel lasts if granted now, in seconds: the boosts and the sweep
// grow with the longer boosts, the truce and the guard do not; 0 for the outfit.
double WheelPrizeLength(const PurroModel& m, int prize);
// The sale multiplier after the next change of market.
double NextMarketMultiplier(const PurroModel& m);
// What a unit of an item is worth in material `type` against the same item in cardboard, its
// value upgrades included.
double MaterialWorth(const PurroModel& m, int type);
// The album has a place for every item of the catalog.
int AlbumSize(const PurroModel& m);
// The class whose house stands nearest x (the houses stand at PurroModel::Home); a point halfway
// between two goes to the even one.
int HouseNearest(float x);

}  // namespace Zorvello
