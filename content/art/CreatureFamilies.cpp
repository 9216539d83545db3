/*
 * Maps a family number to its drawing function by position in a table, so reordering entries
 * renumbers families; family must be 0 to 19.
 */
#include "content/art/CreatureFamilies.h"

namespace bramblewick::art {

FamilyDraw FamilyDrawer(int family) {
    static constexpr FamilyDraw DRAWERS[] = {
        DrawSprout, DrawPuffball, DrawBerryBeetle, DrawMushroomSprite, DrawAcornCritter, DrawBrambleMouse, DrawHedgehog,
        DrawFrog, DrawBunny, DrawSnail, DrawFoxKit, DrawTurtle, DrawBearCub, DrawFawn,
        DrawBoar, DrawRam, DrawMossLion, DrawStagSpirit, DrawDragonWhelp, DrawAncientGuardian,
    };
    return DRAWERS[family];
}

}  // namespace bramblewick::art
