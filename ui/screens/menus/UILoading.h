#pragma once
// The "please wait" popup over an account flow. It cannot be tapped away; a hide that arrives
// before it has finished appearing is carried out as soon as it has.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/popups/IUiPopupContainer.h"

namespace bramblewick {

class UILoading : public IUiPopupContainer {
public:
    static constexpr float SPINNER_DEGREES_PER_SECOND = -240.0f;

    void OnLoadingHide() { _isPendingHide = true; }
    bool IsPendingHide() const { return _isPendingHide; }

    Ref<GameObject> _spinner;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _isPendingHide = false;
};

}  // namespace bramblewick
