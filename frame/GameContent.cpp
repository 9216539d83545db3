/*
 * Fills an engine's template registry by passing it in turn to one registration function per
 * content area, from the frame and the shared UI to the tutorial. The registry belongs to the
 * engine and is only borrowed here.
 */
#include "frame/GameContent.h"

#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/creatures/CreatureTemplates.h"
#include "frame/FrameTemplates.h"
#include "content/templates/screens/SkillTreeTemplates.h"
#include "content/templates/screens/StoreTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#include "content/templates/screens/RewardTemplates.h"
#include "content/templates/screens/TutorialTemplates.h"
#include "content/templates/online/SignInTemplates.h"
#include "content/templates/online/IapTemplates.h"
#include "platform/engine/Engine.h"

namespace bramblewick {

void RegisterGameContent(Engine& engine) {
    TemplateRegistry& templates = engine.GetTemplates();
    // The frame registration is the only one that also receives the engine's scene manager; the
    // others add to the template registry alone.
    RegisterFrameTemplates(templates, engine.GetScenes());
    RegisterUiTemplates(templates);
    RegisterIapTemplates(templates);
    RegisterSignInTemplates(templates);
    RegisterCreatureTemplates(templates);
    RegisterBoardTemplates(templates);
    RegisterHudTemplates(templates);
    RegisterStoreTemplates(templates);
    RegisterSkillTreeTemplates(templates);
    RegisterRewardTemplates(templates);
    RegisterTutorialTemplates(templates);
}

}  // namespace bramblewick
