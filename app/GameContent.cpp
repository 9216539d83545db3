/*
 * Fills the engine's template registry by calling each content area's registration function in
 * turn. The frame templates also receive the scene list, so main.cpp runs this before it loads the
 * loader scene.
 */
#include "app/GameContent.h"

#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/creatures/CreatureTemplates.h"
#include "content/templates/frame/FrameTemplates.h"
#include "content/templates/screens/SkillTreeTemplates.h"
#include "content/templates/screens/StoreTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#include "content/templates/screens/RewardTemplates.h"
#include "content/templates/screens/TutorialTemplates.h"
#if BW_HAVE_SIGNIN
#include "online/signin/SignInTemplates.h"
#endif
#include "online/iap/IapTemplates.h"
#include "platform/engine/Engine.h"

namespace bramblewick {

void RegisterGameContent(Engine& engine) {
    TemplateRegistry& templates = engine.GetTemplates();
    RegisterFrameTemplates(templates, engine.GetScenes());
    RegisterUiTemplates(templates);
    RegisterIapTemplates(templates);
#if BW_HAVE_SIGNIN
    // Compiled under the same condition as the include above. An undefined BW_HAVE_SIGNIN counts
    // as 0, so such a build neither includes nor calls the sign-in registration.
    RegisterSignInTemplates(templates);
#endif
    RegisterCreatureTemplates(templates);
    RegisterBoardTemplates(templates);
    RegisterHudTemplates(templates);
    RegisterStoreTemplates(templates);
    RegisterSkillTreeTemplates(templates);
    RegisterRewardTemplates(templates);
    RegisterTutorialTemplates(templates);
}

}  // namespace bramblewick
