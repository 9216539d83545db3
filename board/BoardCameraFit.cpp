/*
 * Sizes and centres the main camera so that the screen spans a world rectangle starting at (0, 0).
 */
#include "board/BoardCameraFit.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace bramblewick {

void BoardCameraFit::Fit() {
    Camera* camera = GetEngine().GetMainCamera();
    if (camera == nullptr || _screenUnitsPerWorldUnit <= 0.0f) return;
    const float height = static_cast<float>(SCREEN_HEIGHT) / _screenUnitsPerWorldUnit;
    const float width = static_cast<float>(SCREEN_WIDTH) / _screenUnitsPerWorldUnit;
    // Orthographic size is half the visible height: a height of 10 gives 5, and centring at y 5
    // puts the bottom edge at 0.
    camera->SetOrthographicSize(height * 0.5f);
    const float z = camera->GetGameObject().GetPosition().z;
    camera->GetGameObject().SetPosition(Vector3(width * 0.5f, height * 0.5f, z));
}

}  // namespace bramblewick
