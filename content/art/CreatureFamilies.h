/*
 * Declares the functions that FamilyDrawer keeps in its table, which is why they share one
 * signature. A drawer such as DrawSprout paints the body onto the canvas with the colours and
 * member number from the look, and fills in face with the positions and sizes of the eyes and
 * mouth. It paints cheeks and mouth itself but leaves the eyes out, as they are separate layers.
 */
#pragma once
// One drawing function per creature family.
#include "content/art/CreatureKit.h"

namespace bramblewick::art {

void DrawSprout(Canvas& c, const Look& look, Face& face);
void DrawPuffball(Canvas& c, const Look& look, Face& face);
void DrawBerryBeetle(Canvas& c, const Look& look, Face& face);
void DrawMushroomSprite(Canvas& c, const Look& look, Face& face);
void DrawAcornCritter(Canvas& c, const Look& look, Face& face);
void DrawBrambleMouse(Canvas& c, const Look& look, Face& face);
void DrawHedgehog(Canvas& c, const Look& look, Face& face);
void DrawFrog(Canvas& c, const Look& look, Face& face);
void DrawBunny(Canvas& c, const Look& look, Face& face);
void DrawSnail(Canvas& c, const Look& look, Face& face);
void DrawFoxKit(Canvas& c, const Look& look, Face& face);
void DrawTurtle(Canvas& c, const Look& look, Face& face);
void DrawBearCub(Canvas& c, const Look& look, Face& face);
void DrawFawn(Canvas& c, const Look& look, Face& face);
void DrawBoar(Canvas& c, const Look& look, Face& face);
void DrawRam(Canvas& c, const Look& look, Face& face);
void DrawMossLion(Canvas& c, const Look& look, Face& face);
void DrawStagSpirit(Canvas& c, const Look& look, Face& face);
void DrawDragonWhelp(Canvas& c, const Look& look, Face& face);
void DrawAncientGuardian(Canvas& c, const Look& look, Face& face);

}  // namespace bramblewick::art
