/*
 * Builds the game-systems template and the four scenes in code from game objects and components.
 * RegisterFrameTemplates only hands over the builder functions; each scene builder, when run, adds
 * a camera and a canvas, fills the canvas through the shared helpers and gives the scene's
 * controller pointers to the objects it drives. Siblings on a canvas draw in the order they are
 * added, so the order of the calls decides what covers what. The startup, main menu and game
 * scenes also get a GameSystemsLoader and a GameCanvas; the loader scene has neither.
 */
#include "frame/FrameTemplates.h"

#include <iostream>
#include <memory>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "frame/Game.h"
#include "services/GameCanvas.h"
#include "frame/GameSystemsLoader.h"
#include "online/iap/IAPController.h"
#include "frame/MainGame.h"
#include "frame/scenes/GameSceneManager.h"
#include "frame/scenes/LoaderScene.h"
#include "frame/scenes/SceneStartUp.h"
#include "services/utils/EditorPivot.h"

#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/TweenComponent.h"
#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/screens/StoreTemplates.h"

namespace bramblewick {
namespace {

constexpr const char* MENU_BACKDROP = "Images/Backgrounds/forest_menu";
constexpr const char* TITLE_PLAQUE = "Images/Backgrounds/title_plaque";
constexpr const char* BAR_FRAME = "Images/UI/bar_frame";
constexpr const char* BAR_FILL = "Images/UI/bar_fill";
constexpr float BAR_SLICE = 32.0f;
constexpr const char* PANEL = "Images/UI/panel";
constexpr float PANEL_SLICE = 96.0f;

const Color CREAM = Color::FromBytes(255, 246, 222);
const Color BARK = Color::FromBytes(62, 39, 27);
const Color MOSS_DARK = Color::FromBytes(28, 48, 30);

SpritePtr LoadImage(const std::string& path) { return Engine::Current().GetImages().LoadSprite(path); }

// The same picture with a nine-slice border, so bars and frames stretch without blurring corners.
SpritePtr LoadSliced(const std::string& path, float border) {
    SpritePtr plain = LoadImage(path);
    // A picture that could not be loaded is passed on as null, not dereferenced by the copy below.
    if (!plain) return plain;
    // The border is set on a copy, because the loaded sprite may be in use elsewhere without one.
    auto sliced = std::make_shared<Sprite>(*plain);
    sliced->border = {border, border, border, border};
    return sliced;
}

// Adds the RectTransform itself, so the object must not have one yet. Anchor and pivot are
// fractions of the parent and of the object, and position is the offset between them: anchor {0.5,
// 0} with position {0, 360} puts the pivot 360 above the middle of the bottom edge.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.Set(anchor, pivot, position, size);
    return rect;
}

GameObject& AddCamera(SceneBuilder& scene) {
    GameObject& camera = scene.AddRoot("Main Camera");
    camera.AddComponent<Camera>().SetBackgroundColor(MOSS_DARK);
    return camera;
}

// Pass true when the scene needs the GameCanvas component; BuildGameScene fetches it right
// afterwards and relies on it being there.
GameObject& AddCanvas(SceneBuilder& scene, bool gameCanvas) {
    GameObject& canvas = scene.AddRoot("Canvas");
    canvas.AddComponent<RectTransform>();
    // Laid out over the screen now, so that the children placed against its edges land there.
    canvas.AddComponent<Canvas>().FitToScreen();
    if (gameCanvas) canvas.AddComponent<GameCanvas>();
    return canvas;
}

// Call it before adding the canvas's other children, or the picture will cover those that came
// earlier.
void AddBackdrop(GameObject& canvas, const char* image) {
    GameObject& backdrop = canvas.AddChild("Background");
    backdrop.AddComponent<RectTransform>().SetStretch();
    auto& picture = backdrop.AddComponent<Image>();
    picture.SetSprite(LoadImage(image));
    // Presses go to what lies on it, and a tap on the bare backdrop does nothing.
    picture.SetRaycastTarget(false);
}

// Long texts may shrink to half the given size, so 52 goes down to 26. The returned reference lets
// a caller override the defaults, as the title and the error message do with their outlines.
Text& AddText(GameObject& object, const std::string& content, float size, Color color) {
    auto& text = object.AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(size);
    // The texts are the player's language's, and an error names what failed: any may be long.
    text.SetBestFit(size * 0.5f);
    text.SetColor(color);
    text.SetAlignment(Text::Anchor::MiddleCenter);
    text.SetOutline(4.0f, BARK);
    text.SetRaycastTarget(false);
    return text;
}

// Points at two sibling objects owned by the canvas. They are kept apart so that a controller can
// resize the fill without touching the frame.
struct LoadingBar {
    GameObject* background = nullptr;
    GameObject* bar = nullptr;
};

// A carved frame with the fill inside it, growing from the left.
LoadingBar AddLoadingBar(GameObject& canvas, float y) {
    constexpr float WIDTH = 720.0f;
    constexpr float HEIGHT = 64.0f;
    LoadingBar result;
    GameObject& background = canvas.AddChild("LoadingBarBackground");
    Place(background, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, y}, {WIDTH, HEIGHT});
    auto& frame = background.AddComponent<Image>();
    frame.SetSprite(LoadSliced(BAR_FRAME, BAR_SLICE));
    frame.SetType(Image::Type::Sliced);
    frame.SetRaycastTarget(false);
    result.background = &background;

    // Added after the frame, so the fill draws on top of it.
    GameObject& bar = canvas.AddChild("LoadingBar");
    // The pivot sits on the left edge and is shifted by half the width: from -360 the 720 wide
    // fill reaches +360, exactly over the frame. With a centred pivot it would grow to both sides.
    Place(bar, {0.5f, 0.0f}, {0.0f, 0.5f}, {-WIDTH * 0.5f, y}, {WIDTH, HEIGHT});
    auto& fill = bar.AddComponent<Image>();
    fill.SetSprite(LoadSliced(BAR_FILL, BAR_SLICE));
    fill.SetType(Image::Type::Sliced);
    fill.SetRaycastTarget(false);
    result.bar = &bar;
    return result;
}

void AddGameSystemsLoader(SceneBuilder& scene) { scene.AddRoot("GameSystemsLoader").AddComponent<GameSystemsLoader>(); }

// ---- the game-systems template ----

void BuildGameSystems(GameObject& root) {
    // Comes first because a failed sound catalog stores its message in this component.
    Game& game = root.AddComponent<Game>();
    // Declared outside the try block so that an empty catalog is still there for the sound manager
    // when loading fails.
    SoundCatalog catalog;
    try {
        catalog = SoundCatalog::Load(Engine::Current().GetAssetPaths());
    } catch (const SoundCatalogError& error) {
        // The template is still built whole, so that the game can show why it cannot start.
        game._soundCatalogError = error.what();
    }
    AddSoundManager(root, catalog);
    auto& scenes = root.AddComponent<GameSceneManager>();
    // Maps the scene values used by GoToState to scene names. The names are the constants under
    // which RegisterFrameTemplates registers the builders, so a new scene needs an entry in both
    // places.
    scenes._scenes = {
        {GameSceneManager::Scene::Loader, FrameScenes::LOADER},
        {GameSceneManager::Scene::Startup, FrameScenes::STARTUP},
        {GameSceneManager::Scene::MainMenu, FrameScenes::MAIN_MENU},
        {GameSceneManager::Scene::Game, FrameScenes::GAME},
    };
    root.AddComponent<IAPController>();
}

// ---- scenes ----

void BuildLoaderScene(SceneBuilder& scene) {
    AddCamera(scene);
    GameObject& canvas = AddCanvas(scene, false);
    AddBackdrop(canvas, MENU_BACKDROP);
    const LoadingBar bar = AddLoadingBar(canvas, 260.0f);
    auto& loader = scene.AddRoot("Loader").AddComponent<LoaderScene>();
    // The controller receives its objects by pointer, so they have to be built before it is wired.
    loader._loadingBar = bar.bar;
    loader._loadingBarBackground = bar.background;
}

void BuildStartupScene(SceneBuilder& scene) {
    AddCamera(scene);
    AddGameSystemsLoader(scene);
    GameObject& canvas = AddCanvas(scene, true);
    AddBackdrop(canvas, MENU_BACKDROP);

    GameObject& title = canvas.AddChild("Title");
    Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 380.0f}, {900.0f, 360.0f});
    // The plaque's raycast target is not switched off as it is for the other pictures here,
    // because the button on this object needs the presses.
    title.AddComponent<Image>().SetSprite(LoadImage(TITLE_PLAQUE));
    auto& titleButton = title.AddComponent<Button>();
    // Stored under the constant that SceneStartUp declares, which ties this animation to the
    // screen. Ease::OutBack overshoots its target, so the plaque grows from 0.8 to a little beyond
    // 1.0 and then settles.
    Tweener& pop = title.AddComponent<TweenComponent>().AddTweener(SceneStartUp::TITLE_ANIMATION);
    pop._scaleProps._tween = true;
    pop._scaleProps._tweenType = Ease::OutBack;
    pop._scaleProps._time = 0.6f;
    pop._scaleProps._modifySource = true;
    pop._scaleProps._sourceScale = 0.8f;
    pop._scaleProps._targetScale = 1.0f;
    GameObject& name = title.AddChild("Name");
    name.AddComponent<RectTransform>().SetStretch(40.0f);
    AddText(name, "Bramblewick", 120.0f, CREAM).SetOutline(8.0f, BARK);

    GameObject& loadingText = canvas.AddChild("LoadingText");
    Place(loadingText, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 360.0f}, {900.0f, 80.0f});
    AddText(loadingText, "Loading...", 52.0f, CREAM);
    const LoadingBar bar = AddLoadingBar(canvas, 260.0f);

    // With its centre at 300 and a height of 100 it covers 250 to 350, which overlaps both the
    // loading bar (228 to 292) and the loading text (320 to 400). The two sets are readable only
    // one at a time.
    GameObject& tapText = canvas.AddChild("TapText");
    Place(tapText, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 300.0f}, {900.0f, 100.0f});
    AddText(tapText, "Tap to start", 64.0f, CREAM);
    tapText.SetActive(false);  // shown once loading is done

    // What went wrong, on a parchment panel so it reads over the forest.
    GameObject& errorText = canvas.AddChild("ErrorText");
    // Reaches from 140 to 740 above the bottom edge, and so covers the loading texts and the bar,
    // which were added earlier.
    Place(errorText, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 440.0f}, {980.0f, 600.0f});
    auto& panel = errorText.AddComponent<Image>();
    panel.SetSprite(LoadSliced(PANEL, PANEL_SLICE));
    panel.SetType(Image::Type::Sliced);
    panel.SetRaycastTarget(false);
    GameObject& message = errorText.AddChild("Message");
    message.AddComponent<RectTransform>().SetStretch(70.0f);
    // The zero width removes the outline set by AddText; in the same colour as the letters it
    // would only thicken them.
    AddText(message, "", 40.0f, BARK).SetOutline(0.0f, BARK);
    errorText.SetActive(false);

    auto& startUp = scene.AddRoot("StartUp").AddComponent<SceneStartUp>();
    startUp._title = &title;
    startUp._loadingText = &loadingText;
    startUp._loadingBar = bar.bar;
    startUp._loadingBarBackground = bar.background;
    startUp._tapText = &tapText;
    startUp._errorText = &errorText;
    // The button and the screen sit on different objects, so the handler holds a Ref and checks it
    // on each press instead of keeping a plain pointer that could dangle.
    Ref<SceneStartUp> startUpRef(startUp);
    titleButton.OnClick().AddListener([startUpRef] {
        if (SceneStartUp* screen = startUpRef.Get()) screen->OnTitlePress();
    });
}

void BuildMainMenuScene(SceneBuilder& scene) {
    AddCamera(scene);
    AddGameSystemsLoader(scene);
    GameObject& canvas = AddCanvas(scene, true);
    AddBackdrop(canvas, MENU_BACKDROP);
    // The menu content is registered separately. Without it the scene still comes up with its
    // backdrop, and the log tells why there are no buttons.
    if (scene.GetTemplates().Has(MAIN_MENU_CONTENT_TEMPLATE)) {
        canvas.AttachChild(scene.GetTemplates().Build(MAIN_MENU_CONTENT_TEMPLATE));
    } else {
        std::cerr << "bramblewick: no template at resource path '" << MAIN_MENU_CONTENT_TEMPLATE
                  << "'; the main menu shows no buttons\n";
    }
}

void BuildGameScene(SceneBuilder& scene) {
    AddCamera(scene);
    AddGameSystemsLoader(scene);
    GameObject& canvas = AddCanvas(scene, true);
    auto& gameCanvas = *canvas.GetComponent<GameCanvas>();
    // The clearing with its tiles, seen through the camera; the canvas draws over it.
    BuildBoardLayout(scene, canvas);

    // Added before the store strip and the HUD, which therefore draw over it.
    GameObject& gameplay = canvas.AddChild("UIGameplay");
    gameplay.AddComponent<RectTransform>().SetStretch();
    gameCanvas._UIGameplay = &gameplay;

    // Makes a 10 by 10 marker centred on the given offset from its anchor. The canvas owns the
    // marker, so the returned reference outlives this lambda.
    const auto pivot = [&canvas](const char* name, Vector2 anchor, Vector2 position) -> GameObject& {
        GameObject& marker = canvas.AddChild(name);
        Place(marker, anchor, {0.5f, 0.5f}, position, {10.0f, 10.0f});
        marker.AddComponent<EditorPivot>();
        return marker;
    };
    BuildStoreStrip(canvas);
    BuildHudLayout(canvas);
    // Flying points pass over the HUD and the store on their way.
    GameObject& indicators = canvas.AddChild("UISCIndicators");
    indicators.AddComponent<RectTransform>().SetStretch();
    gameCanvas._UISCIndicators = &indicators;

    // Where the tutorial points: the board's centre, the HUD's skill points, the store's left end.
    // The board's centre as a new player sees it: between the first two rows, the only ones
    // unlocked before the first perks.
    const float firstRowsY = 0.5f * (board_layout::TileScreenPosition(0).y + board_layout::TileScreenPosition(6).y);
    // The anchor is on the bottom edge, so firstRowsY is a height above it. Tiles 0 and 6 stand
    // for the two rows: at heights of 600 and 800, for example, the pivot would be at 700.
    gameCanvas._tutorialPivots._gameplayCenterPivot = &pivot("GameplayCenterPivot", {0.5f, 0.0f}, {0.0f, firstRowsY});
    // Uses the HUD's own constants, so the marker follows when the button is moved there.
    gameCanvas._tutorialPivots._hudSkillPointPivot = &pivot("HudSkillPointPivot", {0.0f, 0.0f},
                                                                {hud_templates::SKILL_POINTS_BUTTON_X, hud_templates::SKILL_POINTS_BUTTON_Y});
    // These are plain numbers, so moving the store strip means adjusting them by hand.
    gameCanvas._tutorialPivots._storeLeftPivot = &pivot("StoreLeftPivot", {0.0f, 0.0f}, {147.0f, 206.0f});
    // After the canvas, which it binds as soon as it is live.
    scene.AddRoot("MainGame").AddComponent<MainGame>();
}

}  // namespace

// Nothing is built here; the builders run later, when the template or scene is asked for by name.
// Register before the first such request.
void RegisterFrameTemplates(TemplateRegistry& templates, SceneManager& scenes) {
    templates.Register(GameSystemsLoader::GAME_SYSTEMS_PREFAB, BuildGameSystems);
    scenes.Register(FrameScenes::LOADER, BuildLoaderScene);
    scenes.Register(FrameScenes::STARTUP, BuildStartupScene);
    scenes.Register(FrameScenes::MAIN_MENU, BuildMainMenuScene);
    scenes.Register(FrameScenes::GAME, BuildGameScene);
}

}  // namespace bramblewick
