/*
 * Turns the ids of junk items and outfits into Spanish display names, with the catalog's name as
 * the fallback. Each table is a local static filled from a literal list; its constructor keeps the
 * list and adds a hash index over it. A name request takes the matching table, looks the id up in
 * the index and falls back only when the key is absent. Tables and results hold views, not copies
 * of the characters, so the text behind them must outlive their use.
 */
#include "model/names.h"

#include <utility>

namespace Zorvello {

// The list is taken by value and moved into the member, which leaves the parameter unusable; the
// body therefore reads `entries_`.
NameTable::NameTable(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // Room for every entry up front means the index does not rehash while it fills.
    index_.reserve(entries_.size());
    // emplace leaves an existing key alone, so of two entries with the same key Find returns the
    // first one's name, while Entries and Size still include both.
    for (const Entry& e : entries_) index_.emplace(e.key, e.name);
}

// Keys match byte for byte, so case counts: "tuna_can" is found and "Tuna_can" is not. The result
// is a copy of the stored view and stays valid as long as the characters do.
std::optional<std::string_view> NameTable::Find(std::string_view key) const {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

// The language runs this initialization once, even when several threads make the first call
// together; later calls just return the same table.
const NameTable& PurroNames::Junk() {
    // Each row is key first, then name. Both are string views, so a swapped pair still compiles
    // and the id is then simply not found. In UTF-8 an accented letter takes two bytes, so "Lata
    // de atún" has 12 characters but a view size of 13.
    static const NameTable table({
        {"tuna_can", "Lata de atún"},
        {"old_boot", "Bota apestosa"},
        {"torn_sock", "Calcetín huérfano"},
        {"plastic_tokens", "Fichas pegajosas"},
        {"flashlight", "Linterna parpadeante"},
        {"chicken_wings", "Alitas olvidadas"},
        {"cardboard_horns", "Cuernos de cartón"},
        {"tv_antenna", "Antena de tele torcida"},
        {"radioactive_fish", "Pez radiactivo"},
        {"bottlecap_crown", "Corona de chapas"},
        {"golden_lighter", "Mechero de oro macizo"},
        {"bent_spoon", "Cuchara doblada"},
        {"fish_bones", "Raspa de pescado"},
        {"pizza_crust", "Borde de pizza fosilizado"},
        {"rusty_screw", "Tornillo oxidado"},
        {"paper_cup", "Vaso de papel arrugado"},
        {"bottle_cap", "Chapa abollada"},
        {"shoelace", "Cordón sin zapato"},
        {"broken_comb", "Peine desdentado"},
        {"tea_bag", "Bolsita de té antigua"},
        {"egg_carton", "Huevera vacía"},
        {"crumpled_receipt", "Tique arrugado"},
        {"pencil_stub", "Lápiz mordisqueado"},
        {"empty_matchbox", "Caja de cerillas vacía"},
        {"jar_lid", "Tapa de tarro rebelde"},
        {"rubber_band", "Goma elástica estirada"},
        {"soggy_leaf", "Hoja empapada"},
        {"banana_peel", "Cáscara traicionera"},
        {"chewed_straw", "Pajita masticada"},
        {"cardboard_tube", "Tubo de cartón telescópico"},
        {"cracked_tile", "Azulejo rajado"},
        {"old_toothbrush", "Cepillo de dientes veterano"},
        {"laundry_peg", "Pinza fugitiva"},
        {"wine_cork", "Corcho aventurero"},
        {"tin_tab", "Anilla solitaria"},
        {"frayed_rope", "Cuerda deshilachada"},
        {"sardine_label", "Etiqueta de sardinas sonriente"},
        {"orange_rind", "Piel de naranja reseca"},
        {"paper_boat", "Barquito de papel"},
        {"bent_nail", "Clavo torcido"},
        {"chewed_eraser", "Goma de borrar mordida"},
        {"holey_glove", "Guante agujereado"},
        {"bus_ticket", "Billete de autobús caducado"},
        {"soap_sliver", "Jabón diminuto"},
        {"broken_mug", "Taza sin asa"},
        {"dead_battery", "Pila agotada"},
        {"flattened_can", "Lata aplastadísima"},
        {"leaky_sauce", "Bote de salsa goteante"},
        {"lost_key", "Llave de ninguna parte"},
        {"toy_mouse", "Ratón de juguete"},
        {"spring_coil", "Muelle saltarín"},
        {"cassette_tape", "Casete enredado"},
        {"cracked_goggles", "Gafas de buceo rajadas"},
        {"rubber_duck", "Patito furioso"},
        {"mismatched_dice", "Dados tramposos"},
        {"broken_headphones", "Auriculares de un lado"},
        {"tiny_alarm", "Despertador gruñón"},
        {"bent_fork", "Tenedor rebelde"},
        {"patch_badge", "Parche de explorador"},
        {"broken_remote", "Mando a distancia mudo"},
        {"spare_wheel", "Rueda de juguete"},
        {"garden_trowel", "Paleta de jardín cansada"},
        {"tangled_wire", "Cable enmarañado"},
        {"roller_wheel", "Rueda de patín loca"},
        {"snow_globe", "Bola de nieve nostálgica"},
        {"door_knob", "Pomo sin puerta"},
        {"cracked_mirror", "Espejo gafe"},
        {"beaded_bracelet", "Pulsera de cuentas pendientes"},
        {"bike_bell", "Timbre de bici afónico"},
        {"toy_robot", "Robot de juguete cojo"},
        {"measuring_tape", "Cinta métrica exagerada"},
        {"mini_umbrella", "Paraguas enano"},
        {"ceramic_frog", "Rana de cerámica pensativa"},
        {"clown_nose", "Nariz de payaso triste"},
        {"paint_tube", "Tubo de pintura reseco"},
        {"bent_trumpet", "Trompeta abollada"},
        {"disco_shard", "Esquirla de discoteca"},
        {"space_spork", "Cuchador espacial"},
        {"fake_tooth", "Diente de mentira"},
        {"neon_fishbone", "Raspa de neón"},
        {"haunted_teapot", "Tetera embrujada"},
        {"clockwork_tail", "Cola a cuerda"},
        {"crystal_button", "Botón de cristal fino"},
        {"rubber_chicken", "Pollo de goma chillón"},
        {"magnetic_whiskers", "Bigotes magnéticos"},
        {"tiny_satellite", "Satélite de bolsillo"},
        {"wizard_receipt", "Recibo de hechicero"},
        {"lava_lamp", "Lámpara de lava hipnótica"},
        {"fortune_cookie", "Galleta de la mala suerte"},
        {"electronic_mouse", "Ratón electrónico"},
        {"mini_trophy", "Trofeo de participación"},
        {"glowing_mushroom", "Seta fosforito"},
        {"cursed_bell", "Campana maldita"},
        {"diamond_fish", "Pez de diamante"},
        {"royal_sardine", "Sardina de la realeza"},
        {"cosmic_toaster", "Tostadora cósmica"},
        {"presidential_wig", "Peluca presidencial"},
        {"hero_moustache", "Bigote heroico"},
        {"golden_plunger", "Desatascador dorado"},
        {"time_capsule", "Cápsula del tiempo"},
    });
    return table;
}

// Outfits have their own table, so an outfit id can equal a junk id without a clash. Rows hold two
// entries each and the order runs left to right, then down: tuna_hat is entry 1 and boot_hat entry
// 2.
const NameTable& PurroNames::Outfits() {
    static const NameTable table({
        {"red_bandana", "Bandido chatarrero"},   {"tuna_hat", "Marinero sardina"},
        {"boot_hat", "Barón de la bota"},        {"cap_crown", "Rey de las chapas"},
        {"work_helmet", "Capataz del patio"},    {"royal_crown", "Monarca de terciopelo"},
        {"neon_antenna", "Invasor de neón"},     {"punk_glasses", "Punk disco"},
        {"monocle", "Magnate elegante"},         {"teal_bow", "Mayordomo pez"},
        {"cardboard_wings", "Ángel de cartón"},  {"tuna_backpack", "Mensajero de latas"},
        {"scrap_pirate", "Capitán de hojalata"}, {"box_wizard", "Mago de cartón"},
        {"orbital_diver", "Astronauta burbuja"}, {"noodle_fighter", "Fideo turbo"},
        {"alley_vigilante", "Capucha nocturna"}, {"banana_meme", "Bandido plátano"},
        {"bigote_hero", "Capitán Bigotes"},      {"golden_toupee", "Ejecutivo dorado"},
    });
    return table;
}

// The id "tuna_can" gives "Lata de atún" whatever the catalog calls the item. When the fallback
// applies, the view may point into `item` itself, so don't keep it longer than the item.
std::string_view PurroNames::ItemName(const JunkDef& item) {
    // Only a missing key brings in the catalog's name; an entry with an empty name would count as
    // found and show as blank.
    return Junk().Find(item.id).value_or(item.name);
}

// Works as ItemName does, with the same limit on how long the result may be kept: "monocle" gives
// "Magnate elegante", and an outfit without an entry here keeps its catalog name.
std::string_view PurroNames::OutfitName(const OutfitDef& outfit) {
    return Outfits().Find(outfit.id).value_or(outfit.name);
}

}  // namespace Zorvello
