#include "app/GameContent.h"

#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/creatures/CreatureTemplates.h"
#include "content/templates/frame/FrameTemplates.h"
#include "content/templates/screens/SkillTreeTemplates.h"
#include "content/templates/screens/StoreTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#if __has_include("content/templates/screens/RewardTemplates.h")
#include "content/templates/screens/RewardTemplates.h"
#define BW_HAVE_REWARD_SCREENS 1
#endif
#if __has_include("content/templates/screens/TutorialTemplates.h")
#include "content/templates/screens/TutorialTemplates.h"
#define BW_HAVE_TUTORIAL 1
#endif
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
    RegisterSignInTemplates(templates);
#endif
    RegisterCreatureTemplates(templates);
    RegisterBoardTemplates(templates);
    RegisterHudTemplates(templates);
    RegisterStoreTemplates(templates);
    RegisterSkillTreeTemplates(templates);
#if BW_HAVE_REWARD_SCREENS
    RegisterRewardTemplates(templates);
#endif
#if BW_HAVE_TUTORIAL
    RegisterTutorialTemplates(templates);
#endif
}

}  // namespace bramblewick
