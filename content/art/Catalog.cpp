/*
 * Lists the game's pictures as paths, sizes and drawing functions, then renders them on a pool of
 * threads into PNG files, a JSON index and two contact sheets. CatalogAssets only describes; the
 * pictures are drawn when a worker in GenerateAll calls an entry's draw function. Creatures take a
 * second route, with one DrawCreature call per level giving their layers, store pictures and
 * manifest. Workers share an atomic job counter and a mutex, and otherwise fill separate slots of
 * vectors sized beforehand. The contact sheets read those slots, so they wait for the joins and
 * the error check.
 */
#include "content/art/Catalog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "content/art/AppIcon.h"
#include "content/art/Board.h"
#include "content/art/Canvas.h"
#include "content/art/Creatures.h"
#include "content/art/Icons.h"
#include "content/art/Interface.h"
#include "content/art/Items.h"
#include "content/art/Png.h"
#include "content/art/Scenery.h"

namespace bramblewick::art {

namespace {

// Pads to two digits so that file names sort in level order: 7 gives "07" and 12 gives "12". From
// 100 on the number keeps its full length.
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The index and the job split in GenerateAll use w and h without looking at the picture, so they
// must equal the size that draw returns. A slice left out means 0.
void Add(std::vector<Asset>& list, std::string path, int w, int h, std::function<Image()> draw, int slice = 0) {
    list.push_back(Asset{std::move(path), w, h, slice, std::move(draw)});
}

const char* ButtonName(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green: return "green";
        case ButtonColor::Red: return "red";
        case ButtonColor::Grey: return "grey";
        case ButtonColor::Gold: return "gold";
        case ButtonColor::Blue: return "blue";
    }
    return "green";
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // A folder error is dropped here because opening the file then fails as well, and the throw
    // below names the path.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A sheet background: soft parchment checks, so transparent edges stay visible.
void DrawSheetCell(Image& sheet, int x, int y, int cell, bool dark) {
    Canvas c(sheet);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float s = static_cast<float>(cell);
    // The box stops 4 pixels short of the cell on each side, which leaves an 8 pixel gap between
    // neighbours.
    c.Fill(RoundBox({fx + s * 0.5f, fy + s * 0.5f}, {s * 0.5f - 4, s * 0.5f - 4}, 18), dark ? Hex(0xD8E8C4) : Hex(0xE6F0D4));
}

// Lays the creatures out in level order on 60 cells, so CREATURE_LEVELS must not exceed 60 and the
// vector needs a picture for each level. Level 37 lands in column 7 of row 3, at x 1904 and y 816.
Image CreatureSheet(const std::vector<Image>& creatures) {
    constexpr int CELL = 272;
    Image sheet(CELL * 10, CELL * 6);
    sheet.Clear(Hex(0xF6EEDA));
    for (int level = 0; level < CREATURE_LEVELS; ++level) {
        const int x = (level % 10) * CELL;
        const int y = (level / 10) * CELL;
        // Three levels in a row share a shade, then it flips: 0 to 2 are dark, 3 to 5 light.
        DrawSheetCell(sheet, x, y, CELL, (level / 3) % 2 == 0);
        const Image& img = creatures[static_cast<std::size_t>(level)];
        sheet.Draw(img, static_cast<float>(x + (CELL - img.Width()) / 2), static_cast<float>(y + (CELL - img.Height()) / 2));
    }
    return sheet;
}

Image UiSheet(const std::vector<std::pair<const Asset*, Image>>& pictures) {
    constexpr int CELL = 200;
    constexpr int COLUMNS = 14;
    // Rounds up so that a partly filled last row still gets space: 29 pictures give (29 + 13) / 14
    // = 3 rows, while 28 give 2.
    const int rows = (static_cast<int>(pictures.size()) + COLUMNS - 1) / COLUMNS;
    Image sheet(CELL * COLUMNS, CELL * rows);
    sheet.Clear(Hex(0xF6EEDA));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = static_cast<int>(i % COLUMNS) * CELL;
        const int y = static_cast<int>(i / COLUMNS) * CELL;
        // Column plus row gives a checkerboard. The parity of i alone would give stripes, since a
        // row has an even 14 cells.
        DrawSheetCell(sheet, x, y, CELL, ((i % COLUMNS) + (i / COLUMNS)) % 2 == 0);
        const Image& img = pictures[i].second;
        // The longer side is limited to 184 pixels, and the cap at 1 keeps small pictures at their
        // own size. A 512 by 160 bar is drawn 184 by 57.5; a 96 pixel icon stays 96.
        const float fit = std::min(1.0f, static_cast<float>(CELL - 16) / static_cast<float>(std::max(img.Width(), img.Height())));
        const float dw = static_cast<float>(img.Width()) * fit;
        const float dh = static_cast<float>(img.Height()) * fit;
        sheet.Draw(img, static_cast<float>(x) + (static_cast<float>(CELL) - dw) * 0.5f, static_cast<float>(y) + (static_cast<float>(CELL) - dh) * 0.5f, fit);
    }
    return sheet;
}

}  // namespace

// Level 7 with layer "body" gives "Images/Monsters/monster_07_body.png". GenerateAll spells out
// the same stem for the creature manifests in two places, so a new folder or prefix must be
// changed there too.
std::string MonsterPath(int level, const std::string& layer) { return "Images/Monsters/monster_" + TwoDigits(level) + "_" + layer + ".png"; }
std::string StorePath(int level) { return "Images/Gameplay_store/store_" + TwoDigits(level) + ".png"; }
std::string StoreLockedPath(int level) { return "Images/Gameplay_store/store_" + TwoDigits(level) + "_locked.png"; }

// Builds the entries in a fixed order, which the index and the interface contact sheet keep. The
// draw functions run after the loops here have ended, so each captures its loop variable by value;
// a reference would dangle.
std::vector<Asset> CatalogAssets() {
    std::vector<Asset> list;
    // Board elements.
    Add(list, "Images/Gameplay_store/store_egg.png", ITEM_SIZE, ITEM_SIZE, [] { return DrawEgg(0, false); });
    for (int f = 0; f < CREATURE_FAMILIES; ++f) {
        Add(list, "Images/Gameplay/egg_" + TwoDigits(f) + ".png", ITEM_SIZE, ITEM_SIZE, [f] { return DrawEgg(f, false); });
        Add(list, "Images/Gameplay/egg_" + TwoDigits(f) + "_cracked.png", ITEM_SIZE, ITEM_SIZE, [f] { return DrawEgg(f, true); });
    }
    for (int v = 0; v < GIFT_VARIANTS; ++v) {
        const std::string base = "Images/Gameplay/gift_" + std::to_string(v);
        Add(list, base + ".png", ITEM_SIZE, ITEM_SIZE, [v] { return DrawGift(v, GiftPart::Whole); });
        Add(list, base + "_box.png", ITEM_SIZE, ITEM_SIZE, [v] { return DrawGift(v, GiftPart::Box); });
        Add(list, base + "_lid.png", ITEM_SIZE, ITEM_SIZE, [v] { return DrawGift(v, GiftPart::Lid); });
    }
    for (int l = 0; l < BOOSTER_LEVELS; ++l) {
        Add(list, "Images/Gameplay/booster_speed_" + std::to_string(l) + ".png", ITEM_SIZE, ITEM_SIZE, [l] { return DrawBooster(BoosterKind::Speed, l); });
        Add(list, "Images/Gameplay/booster_points_" + std::to_string(l) + ".png", ITEM_SIZE, ITEM_SIZE, [l] { return DrawBooster(BoosterKind::Points, l); });
    }
    Add(list, "Images/Gameplay/spawn_fx.png", ITEM_SIZE, ITEM_SIZE, [] { return DrawSpawnBurst(); });
    Add(list, "Images/Gameplay/sc_star.png", 64, 64, [] { return DrawFlyingStar(64); });
    Add(list, "Images/Gameplay/delete_icon.png", 96, 96, [] { return DrawDeleteBadge(96); });
    for (int v = 0; v < 2; ++v) {
        Add(list, "Images/Gameplay/tile_moss_" + std::to_string(v) + ".png", TILE_SIZE, TILE_SIZE, [v] { return DrawTile(v); });
        Add(list, "Images/Gameplay/tile_locked_" + std::to_string(v) + ".png", TILE_SIZE, TILE_SIZE, [v] { return DrawLockedTile(v); });
    }
    Add(list, "Images/Gameplay/tile_free.png", TILE_SIZE, TILE_SIZE, [] { return DrawTileHighlight(true); });
    Add(list, "Images/Gameplay/tile_occupied.png", TILE_SIZE, TILE_SIZE, [] { return DrawTileHighlight(false); });
    for (int v = 0; v < 3; ++v) {
        Add(list, "Images/Gameplay/cloud_" + std::to_string(v) + ".png", 320, 160, [v] { return DrawCloud(v, 320, 160); });
    }
    Add(list, "Images/Gameplay/capacity_slot_on.png", 48, 48, [] { return DrawCapacitySlot(true, 48); });
    Add(list, "Images/Gameplay/capacity_slot_off.png", 48, 48, [] { return DrawCapacitySlot(false, 48); });
    // Overlays over a producing creature.
    const std::pair<RingPart, const char*> rings[] = {{RingPart::Back, "back"}, {RingPart::Fill, "fill"}, {RingPart::FillRed, "fill_red"},
                                                      {RingPart::Edge, "edge"}, {RingPart::EdgeRed, "edge_red"}};
    for (const auto& [part, name] : rings) {
        // A structured binding cannot be captured by a lambda before C++20, so the part is copied
        // into a plain variable first.
        const RingPart p = part;
        Add(list, std::string("Images/Overlays/progress_ring_") + name + ".png", 96, 96, [p] { return DrawProgressRing(p, 96); });
    }
    // The last argument is the 9-slice border. Two borders must fit into the height: here 2 * 30 =
    // 60 of 64 pixels, which leaves a middle of 4 to stretch.
    Add(list, "Images/Overlays/points_bubble.png", 160, 64, [] { return DrawPointsBubble(false, 160, 64); }, 30);
    Add(list, "Images/Overlays/points_bubble_red.png", 160, 64, [] { return DrawPointsBubble(true, 160, 64); }, 30);
    Add(list, "Images/Overlays/booster_bubble.png", 180, 96, [] { return DrawBoosterBubble(180, 96); });
    Add(list, "Images/Overlays/booster_icon_speed.png", 80, 80, [] { return DrawBooster(BoosterKind::Speed, 2, 80); });
    Add(list, "Images/Overlays/booster_icon_points.png", 80, 80, [] { return DrawBooster(BoosterKind::Points, 2, 80); });
    // HUD.
    Add(list, "Images/HUD/hud_bar.png", 512, 160, [] { return DrawHudBar(512, 160); }, 64);
    Add(list, "Images/HUD/hud_pill.png", 256, 80, [] { return DrawHudPill(256, 80); }, 38);
    Add(list, "Images/HUD/level_badge.png", 128, 128, [] { return DrawLevelBadge(128); });
    Add(list, "Images/HUD/notification.png", 48, 48, [] { return DrawNotificationMark(48); });
    // Buttons, panels and bars.
    for (ButtonColor color : {ButtonColor::Green, ButtonColor::Red, ButtonColor::Grey, ButtonColor::Gold, ButtonColor::Blue}) {
        Add(list, std::string("Images/UI/button_") + ButtonName(color) + ".png", 256, 112, [color] { return DrawButton(color, 256, 112); }, 48);
        Add(list, std::string("Images/UI/button_round_") + ButtonName(color) + ".png", 112, 112, [color] { return DrawRoundButton(color, 112); });
    }
    Add(list, "Images/UI/panel.png", 512, 512, [] { return DrawPanel(512, 512); }, 96);
    Add(list, "Images/UI/ribbon.png", 512, 140, [] { return DrawRibbon(512, 140); }, 70);
    Add(list, "Images/UI/bar_frame.png", 512, 64, [] { return DrawBarFrame(512, 64); }, 32);
    Add(list, "Images/UI/bar_fill.png", 512, 64, [] { return DrawBarFill(512, 64); }, 32);
    Add(list, "Images/UI/store_card.png", 240, 320, [] { return DrawStoreCard(true, 240, 320); });
    Add(list, "Images/UI/store_card_disabled.png", 240, 320, [] { return DrawStoreCard(false, 240, 320); });
    Add(list, "Images/UI/rays.png", 512, 512, [] { return DrawRays(512); });
    Add(list, "Images/UI/star_on.png", 128, 128, [] { return DrawRewardStar(true, 128); });
    Add(list, "Images/UI/star_off.png", 128, 128, [] { return DrawRewardStar(false, 128); });
    Add(list, "Images/UI/speech_bubble.png", 512, 256, [] { return DrawSpeechBubble(512, 256); }, 64);
    Add(list, "Images/UI/speech_tail.png", 96, 96, [] { return DrawSpeechTail(96); });
    Add(list, "Images/UI/hand.png", 160, 160, [] { return DrawPointingHand(160); });
    Add(list, "Images/UI/guide_0.png", 384, 384, [] { return DrawGuide(0, 384); });
    Add(list, "Images/UI/guide_1.png", 384, 384, [] { return DrawGuide(1, 384); });
    // Walks the enum by number, so a new icon placed before COUNT is picked up without a change
    // here, as long as the values run from 0 without gaps.
    for (int i = 0; i < static_cast<int>(Icon::COUNT); ++i) {
        const Icon icon = static_cast<Icon>(i);
        Add(list, std::string("Images/Icons/icon_") + IconName(icon) + ".png", 96, 96, [icon] { return DrawIcon(icon, 96); });
    }
    // The packs are listed by hand, so a new ShopPack value gets no picture until it is added
    // here.
    for (ShopPack pack : {ShopPack::GemsSmall, ShopPack::GemsMedium, ShopPack::GemsLarge, ShopPack::Coins, ShopPack::SkillPoints}) {
        Add(list, std::string("Images/Shop/pack_") + ShopPackName(pack) + ".png", 192, 192, [pack] { return DrawShopPack(pack, 192); });
    }
    // Skill tree.
    Add(list, "Images/SkillTree/node_locked.png", 160, 160, [] { return DrawSkillNode(NodeState::Locked, 160); });
    Add(list, "Images/SkillTree/node_available.png", 160, 160, [] { return DrawSkillNode(NodeState::Available, 160); });
    Add(list, "Images/SkillTree/node_bought.png", 160, 160, [] { return DrawSkillNode(NodeState::Bought, 160); });
    Add(list, "Images/SkillTree/link_locked.png", 128, 32, [] { return DrawSkillLink(NodeState::Locked, 0, 128, 32); }, 16);
    Add(list, "Images/SkillTree/link_available.png", 128, 32, [] { return DrawSkillLink(NodeState::Available, 0, 128, 32); }, 16);
    for (int t = 0; t < PERK_TYPES; ++t) {
        Add(list, "Images/SkillTree/link_bought_" + std::to_string(t) + ".png", 128, 32, [t] { return DrawSkillLink(NodeState::Bought, t, 128, 32); }, 16);
        Add(list, std::string("Images/SkillTree/perk_") + PerkName(t) + ".png", 128, 128, [t] { return DrawPerkIcon(t, 128); });
    }
    // Backdrops and the title's sign.
    Add(list, "Images/Backgrounds/forest_board.png", BACKDROP_WIDTH, BACKDROP_HEIGHT, [] { return DrawBackdrop(Backdrop::Board); });
    Add(list, "Images/Backgrounds/forest_menu.png", BACKDROP_WIDTH, BACKDROP_HEIGHT, [] { return DrawBackdrop(Backdrop::Menu); });
    Add(list, "Images/Backgrounds/title_plaque.png", 900, 360, [] { return DrawTitlePlaque(900, 360); });
    for (Asset& icon : AppIconAssets()) list.push_back(std::move(icon));
    return list;
}

// Queues a job per asset and per creature level, lets the workers drain the queue, then writes the
// index and sheets on the calling thread. One failed job does not stop the others, but the first
// error is thrown after the joins; files written by then stay on disk, without an index.
GenerationReport GenerateAll(const std::filesystem::path& outDir, unsigned threads) {
    const std::vector<Asset> assets = CatalogAssets();
    // Sized before the threads start and not resized after, so each job can store into its own
    // slot without a lock.
    std::vector<Image> pictures(assets.size());
    std::vector<Image> creatures(CREATURE_LEVELS);
    std::vector<std::string> manifests(CREATURE_LEVELS);
    std::mutex filesLock;
    std::vector<std::string> files;
    std::string failure;

    // Encoding and disk work happen outside the lock, so threads wait for each other only to add a
    // name. The name is added after WritePng returns, so a picture whose write threw is not
    // reported.
    const auto write = [&](const std::string& relative, const Image& image) {
        WritePng(outDir / relative, image);
        std::lock_guard<std::mutex> guard(filesLock);
        files.push_back(relative);
    };
    // The slow pictures (backdrops, grand creatures) go first so the threads finish together.
    std::vector<int> jobs;
    // Goes backwards because the backdrops stand near the end of the list. The limit is inclusive:
    // the 512 by 512 panel counts as large, a 384 by 384 guide does not.
    for (int i = static_cast<int>(assets.size()) - 1; i >= 0; --i) {
        if (assets[static_cast<std::size_t>(i)].width * assets[static_cast<std::size_t>(i)].height >= 512 * 512) jobs.push_back(i);
    }
    // Creature levels share the queue with asset indices as negative numbers: level 0 is -1, level
    // 5 is -6. The extra 1 keeps level 0 apart from asset 0.
    for (int level = CREATURE_LEVELS - 1; level >= 0; --level) jobs.push_back(-1 - level);
    for (int i = 0; i < static_cast<int>(assets.size()); ++i) {
        if (assets[static_cast<std::size_t>(i)].width * assets[static_cast<std::size_t>(i)].height < 512 * 512) jobs.push_back(i);
    }

    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (;;) {
            // Each call hands out a different index. The counter runs past the end once for each
            // thread, and that is what makes the thread return.
            const std::size_t j = next.fetch_add(1);
            if (j >= jobs.size()) return;
            // Caught per job: an exception that left the thread function would end the process,
            // and this way the worker moves on to the next job.
            try {
                const int job = jobs[j];
                if (job >= 0) {
                    const Asset& asset = assets[static_cast<std::size_t>(job)];
                    Image image = asset.draw();
                    write(asset.path, image);
                    pictures[static_cast<std::size_t>(job)] = std::move(image);
                    continue;
                }
                const int level = -1 - job;
                const CreatureArt art = DrawCreature(level);
                write(MonsterPath(level, "body"), art.body);
                write(MonsterPath(level, "eyes_open"), art.eyes[0]);
                write(MonsterPath(level, "eyes_closed"), art.eyes[1]);
                write(MonsterPath(level, "eyes_happy"), art.eyes[2]);
                const Image store = ComposeCreature(art, EyeState::Open);
                write(StorePath(level), store);
                write(StoreLockedPath(level), store.Silhouette(Hex(0x4A3A5A, 0.92f)));
                const std::string manifest = "Images/Monsters/monster_" + TwoDigits(level) + ".json";
                WriteText(outDir / manifest, CreatureManifest(art));
                {
                    std::lock_guard<std::mutex> guard(filesLock);
                    files.push_back(manifest);
                }
                manifests[static_cast<std::size_t>(level)] = CreatureManifest(art);
                creatures[static_cast<std::size_t>(level)] = store;
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(filesLock);
                // Later errors are dropped. filesLock guards this string as well as the list.
                if (failure.empty()) failure = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the core count is unknown, so at least one worker is
    // started.
    const unsigned count = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < count; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);

    // The index of everything, so templates can look up sizes and stretch borders.
    std::string index = "{\n  \"images\": [\n";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        char line[512];
        // Paths go into the JSON unescaped and the line holds 511 characters, so they must be
        // short and free of quotes and backslashes. The last entry gets no comma, which JSON
        // forbids there.
        std::snprintf(line, sizeof line, "    {\"path\": \"%s\", \"width\": %d, \"height\": %d, \"slice\": %d}%s\n", assets[i].path.c_str(),
                      assets[i].width, assets[i].height, assets[i].slice, i + 1 < assets.size() ? "," : "");
        index += line;
    }
    index += "  ],\n  \"creatures\": [\n";
    for (int level = 0; level < CREATURE_LEVELS; ++level) {
        index += "    \"Images/Monsters/monster_" + TwoDigits(level) + ".json\"" + (level + 1 < CREATURE_LEVELS ? ",\n" : "\n");
    }
    index += "  ]\n}\n";
    WriteText(outDir / "manifest.json", index);
    files.push_back("manifest.json");

    std::vector<std::pair<const Asset*, Image>> ui;
    for (std::size_t i = 0; i < assets.size(); ++i) ui.emplace_back(&assets[i], pictures[i]);
    WritePng(outDir / "contact_creatures.png", CreatureSheet(creatures));
    WritePng(outDir / "contact_ui.png", UiSheet(ui));
    files.push_back("contact_creatures.png");
    files.push_back("contact_ui.png");

    // Names arrive in the order the threads finish, so sorting makes the report the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return GenerationReport{files};
}

}  // namespace bramblewick::art
