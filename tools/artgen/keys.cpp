/*
 * Builds the table of sprite keys once and answers lookups in it. AddUi and AddWorld push entries
 * through one Builder in no particular order, BuildKeys sorts them by key, and TextureKeys keeps
 * the result for the life of the program. FindTextureKey searches by halving, so it depends on
 * that sort. BorderOf completes the picture for pills, whose entries carry no border of their own.
 */
#include "keys.h"

#include <algorithm>

#include "model/tables.h"

namespace Zorvello {

// Each id becomes the last part of a cats/ and a thumbs/ key, and DressOutfit compares against the
// same spelling. The size is part of the type, so a new id also needs the count changed here and
// in the header.
const std::array<std::string_view, 20> OutfitIds{
    "red_bandana",     "tuna_hat",        "boot_hat",     "cap_crown",   "work_helmet",
    "royal_crown",     "neon_antenna",    "punk_glasses", "monocle",     "teal_bow",
    "cardboard_wings", "tuna_backpack",   "scrap_pirate", "box_wizard",  "orbital_diver",
    "noodle_fighter",  "alley_vigilante", "banana_meme",  "bigote_hero", "golden_toupee",
};

const std::array<std::string_view, 100> JunkIds{
    "tuna_can",          "old_boot",         "torn_sock",       "plastic_tokens",
    "flashlight",        "chicken_wings",    "cardboard_horns", "tv_antenna",
    "radioactive_fish",  "bottlecap_crown",  "golden_lighter",  "bent_spoon",
    "fish_bones",        "pizza_crust",      "rusty_screw",     "paper_cup",
    "bottle_cap",        "shoelace",         "broken_comb",     "tea_bag",
    "egg_carton",        "crumpled_receipt", "pencil_stub",     "empty_matchbox",
    "jar_lid",           "rubber_band",      "soggy_leaf",      "banana_peel",
    "chewed_straw",      "cardboard_tube",   "cracked_tile",    "old_toothbrush",
    "laundry_peg",       "wine_cork",        "tin_tab",         "frayed_rope",
    "sardine_label",     "orange_rind",      "paper_boat",      "bent_nail",
    "chewed_eraser",     "holey_glove",      "bus_ticket",      "soap_sliver",
    "broken_mug",        "dead_battery",     "flattened_can",   "leaky_sauce",
    "lost_key",          "toy_mouse",        "spring_coil",     "cassette_tape",
    "cracked_goggles",   "rubber_duck",      "mismatched_dice", "broken_headphones",
    "tiny_alarm",        "bent_fork",        "patch_badge",     "broken_remote",
    "spare_wheel",       "garden_trowel",    "tangled_wire",    "roller_wheel",
    "snow_globe",        "door_knob",        "cracked_mirror",  "beaded_bracelet",
    "bike_bell",         "toy_robot",        "measuring_tape",  "mini_umbrella",
    "ceramic_frog",      "clown_nose",       "paint_tube",      "bent_trumpet",
    "disco_shard",       "space_spork",      "fake_tooth",      "neon_fishbone",
    "haunted_teapot",    "clockwork_tail",   "crystal_button",  "rubber_chicken",
    "magnetic_whiskers", "tiny_satellite",   "wizard_receipt",  "lava_lamp",
    "fortune_cookie",    "electronic_mouse", "mini_trophy",     "glowing_mushroom",
    "cursed_bell",       "diamond_fish",     "royal_sardine",   "cosmic_toaster",
    "presidential_wig",  "hero_moustache",   "golden_plunger",  "time_capsule",
};

const std::array<std::string_view, 7> BoxKindNames{"closed", "loaded", "empty", "hit0",
                                                   "hit1",   "hit2",   "hit3"};
// The position is the mood number, so the order must hold. With four frames each, the three moods
// give 12 event keys, from events/shop-bored-0 to events/shop-angry-3.
const std::array<std::string_view, 3> ShopMoodNames{"bored", "happy", "angry"};

namespace {

// Collects entries in call order. The helpers tie a folder or a shape to its rule; none of them
// checks for a key that was already added.
struct Builder {
    std::vector<TextureKey> keys;

    void Add(std::string key, int w, int h, KeyRule rule, SliceBorder border = {}) {
        keys.push_back({std::move(key), w, h, rule, border});
    }
    // Passes no border, because BorderOf works a pill's caps out from its height.
    void Pill(std::string_view name, int w, int h) {
        Add("ui16/" + std::string(name), w, h, KeyRule::Pill);
    }
    void Sliced(std::string_view name, int w, int h, SliceBorder b) {
        Add("ui16/" + std::string(name), w, h, KeyRule::Sliced, b);
    }
    // Takes the full key, folder included, while Ui16 puts ui16/ in front of the name.
    void Icon(std::string key, int w, int h) { Add(std::move(key), w, h, KeyRule::Icon); }
    void Ui16(std::string_view name, int w, int h) { Icon("ui16/" + std::string(name), w, h); }
    void Stand(std::string key, int side) { Add(std::move(key), side, side, KeyRule::Standing); }
};

void AddUi(Builder& b) {
    for (auto name : {"fish", "gem", "broom", "neon", "sound_on", "vibration", "motion"})
        b.Icon("ui/" + std::string(name), 160, 160);
    b.Icon("ui/impact", 256, 256);
    // The plain button kit's default style; its border is fixed by the sprite cache.
    for (auto state : {"normal", "pressed"})
        b.Add(std::string("ui/primary-") + state, 96, 88, KeyRule::Sliced, {24, 22, 24, 22});

    // Borders run left, bottom, right, top. Here 60 on each side of 256 leaves 136 pixels to
    // stretch, and the zeros mean no fixed strip above or below.
    for (auto name : {"btn-teal", "btn-terracotta", "btn-grey", "btn-gem"})
        b.Sliced(name, 256, 128, {60, 0, 60, 0});
    // 300 - 2 * 110 leaves a middle of 80 pixels.
    for (auto name : {"tab", "tab-active"}) b.Sliced(name, 300, 228, {110, 0, 110, 0});
    for (auto name : {"card", "card-active", "card-locked", "keep-panel", "reset-panel", "tile"})
        b.Sliced(name, 160, 160, {48, 48, 48, 48});
    for (auto name : {"seg", "seg-on", "seg-locked"}) b.Sliced(name, 150, 150, {45, 45, 45, 45});
    // The one uneven border: 40 at the bottom against 120 at the top, which leaves a middle of 80
    // by 160.
    b.Sliced("sheet", 320, 320, {120, 40, 120, 120});

    // A pill must be wider than its height minus two, or its caps leave no middle. The tightest
    // here is badge-mult: caps of 47 take 94 of its 132 pixels.
    b.Pill("pill", 300, 132);
    b.Pill("bar-track", 420, 104);
    b.Pill("bar-fill", 200, 54);
    b.Pill("chip", 292, 128);
    b.Pill("badge-mult", 132, 96);
    b.Pill("corner-plate", 180, 64);
    b.Pill("badge-gratis", 160, 46);
    b.Pill("timer-pill", 196, 66);
    b.Pill("price-chip", 198, 70);
    b.Pill("counter-pill", 272, 96);
    b.Pill("effect-chip", 300, 90);
    b.Pill("stat-chip", 180, 76);
    b.Pill("badge", 304, 114);
    b.Pill("shop-plate", 360, 84);
    b.Pill("progress-track", 420, 146);
    b.Pill("progress-fill", 300, 104);
    b.Pill("legend-chip", 420, 98);

    // Icons, at about twice the layout units they are shown at, in the aspect they are shown in.
    b.Ui16("plus", 96, 96);
    b.Ui16("settings", 160, 160);
    b.Ui16("bar-shop", 168, 140);
    b.Ui16("corner-frame", 200, 200);
    b.Ui16("rival-face", 188, 168);
    b.Ui16("dot-red", 64, 64);
    b.Ui16("wheel-icon", 200, 200);
    b.Ui16("stopwatch", 60, 64);
    b.Ui16("lock-chip", 112, 104);
    for (auto name : {"nav-paw", "nav-box", "nav-tools", "nav-shop"}) b.Ui16(name, 152, 128);
    b.Ui16("sheet-handle", 170, 36);
    b.Ui16("close", 128, 128);
    b.Ui16("portrait-frame", 256, 256);
    b.Ui16("fist", 72, 72);
    b.Ui16("paw-on", 80, 72);
    b.Ui16("paw-off", 80, 72);
    b.Ui16("recruit", 120, 104);
    b.Ui16("house", 112, 96);
    b.Ui16("lock", 132, 160);
    b.Ui16("bag", 212, 212);
    b.Ui16("album", 240, 204);
    b.Ui16("hammer", 88, 88);
    // One icon per entry of Sizes, with the number itself in the key, so a new size adds its key
    // without a change here.
    for (int s : Sizes) b.Ui16("size-" + std::to_string(s), 190, 116);
    for (auto name : {"up-speed", "up-value", "up-bag", "up-supply", "up-repro", "up-claws",
                      "up-twin", "up-long", "up-crit"})
        b.Ui16(name, 256, 256);
    b.Ui16("pip-on", 56, 64);
    b.Ui16("pip-off", 56, 64);
    b.Ui16("finger", 124, 132);
    b.Ui16("big-arrow", 164, 116);
    b.Ui16("hanger", 220, 200);
    b.Ui16("reset-badge", 108, 108);
    b.Ui16("box-icon", 204, 192);
    b.Ui16("cat-face", 204, 192);
    b.Ui16("shield-big", 256, 256);
    b.Ui16("rival-portrait", 256, 256);
    b.Ui16("pip-hit", 72, 72);
    b.Ui16("pip-empty", 72, 72);
    b.Ui16("scared-cat", 480, 272);
    b.Ui16("wheel-big", 400, 320);
    b.Ui16("pancha-portrait", 400, 358);
    b.Ui16("play", 92, 108);
    b.Ui16("wheel", 720, 720);
    b.Ui16("pointer", 164, 164);
    b.Ui16("hub", 256, 256);
    b.Ui16("arrow", 104, 80);
}

// Each class gets 43 keys: an atlas and a thumbnail for the base and for each of the 20 outfits,
// plus one house.
void AddWorld(Builder& b) {
    for (auto cls : Cats) {
        std::string c(cls);
        b.Add("cats/" + c + "/base", AtlasSize, AtlasSize, KeyRule::Atlas);
        b.Icon("thumbs/" + c + "/base", 256, 256);
        for (auto outfit : OutfitIds) {
            b.Add("cats/" + c + "/" + std::string(outfit), AtlasSize, AtlasSize, KeyRule::Atlas);
            b.Icon("thumbs/" + c + "/" + std::string(outfit), 256, 256);
        }
        b.Stand("houses/" + c, 256);
    }
    for (auto id : JunkIds) b.Stand("junk/" + std::string(id), 256);
    // Seven keys per material, such as the one ending in /hit0, each a square of 256.
    for (auto m : Materials)
        for (auto kind : BoxKindNames)
            b.Stand("boxes/" + std::string(m) + "/" + std::string(kind), 256);
    for (int i = 0; i < 5; ++i) {
        b.Stand("shops/market-" + std::to_string(i), 512);
        b.Stand("shops/front-" + std::to_string(i), 512);
    }
    b.Stand("shops/led", 512);
    for (auto z : Zones) b.Add("terrains/" + std::string(z), 720, 1558, KeyRule::Backdrop);
    // Six keys per frame, 24 in all: three shopkeeper moods, two rival moves and the sweep.
    for (int f = 0; f < 4; ++f) {
        for (auto mood : ShopMoodNames)
            b.Stand("events/shop-" + std::string(mood) + "-" + std::to_string(f), 256);
        b.Stand("events/rival-walk-" + std::to_string(f), 256);
        b.Stand("events/rival-retreat-" + std::to_string(f), 256);
        // No dash before the frame number, unlike the keys above. Lookups compare the whole
        // string, so the spelling has to stay as it is.
        b.Stand("events/pancha_sweep" + std::to_string(f), 256);
    }
    b.Stand("events/rival_gang2", 256);
    b.Stand("events/rival_gang3", 256);
    for (int f = 0; f < 6; ++f) b.Stand("can/" + std::to_string(f), 256);
    b.Icon("intro/binwhisk-logo", 960, 640);
}

std::vector<TextureKey> BuildKeys() {
    Builder b;
    AddUi(b);
    AddWorld(b);
    // The same byte order as the comparison in FindTextureKey; if the two differed, the search
    // there would miss keys that exist.
    std::sort(b.keys.begin(), b.keys.end(),
              [](const TextureKey& x, const TextureKey& y) { return x.key < y.key; });
    // A member of a local is not moved on return by itself, so without the move the whole vector
    // would be copied.
    return std::move(b.keys);
}

}  // namespace

// The first call builds the list, and the language makes that safe when several threads arrive
// together. The vector is never changed afterwards, so pointers to its entries stay valid, which
// callers that keep them rely on.
const std::vector<TextureKey>& TextureKeys() {
    static const std::vector<TextureKey> keys = BuildKeys();
    return keys;
}

const TextureKey* FindTextureKey(std::string_view key) {
    const auto& keys = TextureKeys();
    // Gives the first entry not less than the key, which need not be a match: "ui/" lands on
    // "ui/broom". Hence the equality test below, made only after the check for the end.
    auto it = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const TextureKey& k, std::string_view v) { return k.key < v; });
    return it != keys.end() && it->key == key ? &*it : nullptr;
}

SliceBorder BorderOf(const TextureKey& k) {
    if (k.rule == KeyRule::Pill) {
        // A pill 132 high gets caps of 65, and two of them span the height less two pixels.
        // Dividing by 2.0f keeps the half for an odd height.
        float t = k.height / 2.0f - 1;
        return {t, 0, t, 0};
    }
    // Stays all zero for entries added without a border, such as icons and atlases.
    return k.border;
}

}  // namespace Zorvello
