#pragma once
// The main menu: start, account, options, contact and exit. The title drops in the first time
// the menu is shown in a run and rests in place afterwards.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UiMainMenu : public Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/MainMenu/UIMainMenu";
    static constexpr const char* SIGN_IN_PREFAB_PATH = "Prefabs/UI/MainMenu/UISignIn";
    static constexpr const char* OPTIONS_PREFAB_PATH = "Prefabs/UI/MainMenu/UIOptions";
    static constexpr const char* CONTACT_PREFAB_PATH = "Prefabs/UI/MainMenu/UIContact";
    // Shown on the account button while this build has no sign-in screen.
    static constexpr const char* NO_ACCOUNT_TEXT_KEY = "OnlineServices_Offline";

    void OnGameStartButtonClick();
    void OnPersistGameButtonClick();
    void OnOptionsButtonClick();
    void OnContactButtonClick();
    void OnExit();

    static bool HasSeen() { return _hasSeen; }
    static void ResetHasSeen() { _hasSeen = false; }

    Ref<GameObject> _signIn;
    Ref<GameObject> _signOut;
    Ref<GameObject> _title;
    Ref<GameObject> _targetPivot;

protected:
    void Start() override;
    void Update() override;

private:
    static inline bool _hasSeen = false;
};

}  // namespace bramblewick
