#pragma once
// Icons: currencies, buttons, perks and shop packs.
#include "content/art/Image.h"

namespace bramblewick::art {

enum class Icon {
    Coin,        // points (soft currency)
    Gem,         // hard currency
    SkillPoint,  // a leaf with a star
    Plus,
    Minus,
    Close,
    Check,
    ArrowLeft,
    ArrowRight,
    Gear,
    Music,
    Sound,
    SoundOff,
    User,
    Mail,
    Exit,
    Play,
    Home,
    Store,
    SkillTree,
    Shop,
    Lock,
    Playlist,
    COUNT
};

const char* IconName(Icon icon);
Image DrawIcon(Icon icon, int size);

constexpr int PERK_TYPES = 7;
// Perk types in the order of the skill tree's types.
const char* PerkName(int type);
Color PerkColor(int type);
Image DrawPerkIcon(int type, int size);

enum class ShopPack { GemsSmall, GemsMedium, GemsLarge, Coins, SkillPoints };
const char* ShopPackName(ShopPack pack);
Image DrawShopPack(ShopPack pack, int size);

}  // namespace bramblewick::art
