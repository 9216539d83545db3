// Every text of every template and scene, in every language, with the longest values it can show,
// laid out as it is drawn: its glyphs and outline must lie inside its own box and inside what its
// parent shows. A text set by code names where its longest values come from in the table below;
// a text the table does not know fails, so a new one cannot slip by unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "board/UIArenaCapacity.h"
#include "core/GameCore.h"
#include "core/LInt.h"
#include "online/signin/SignInController.h"
#include "data/databases/DataBase.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "online/iap/IAPController.h"
#include "frame/GameContent.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/store/StoreCatalog.h"
#include "services/sound/SoundCatalog.h"
#include "tests/support/TestScope.h"
#include "data/DataMap.h"
#include "ui/popups/LocalizationComponent.h"

namespace bramblewick::test {
namespace {

// The outer loop of the test runs over these, so a language added to the game is checked only once
// it is listed here.
constexpr int32_t LANGUAGES[] = {SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                 SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE};
// Output pixels per screen unit: a small window and a full-size one.
constexpr float SCALES[] = {0.5f, 1.0f};

// Joins the names from just below root down to the object, leaving root itself out. The message of
// the alert template under its canvas becomes "UIAlert/Panel/Message", and a scene text becomes
// "Canvas/HUD/ButtonHC/HudHC". The keys of the value table are written in exactly this form.
std::string PathOf(const GameObject& object, const GameObject& root) {
    std::string path = object.GetName();
    for (const GameObject* o = object.GetParent(); o != nullptr && o != &root; o = o->GetParent()) {
        path = o->GetName() + "/" + path;
    }
    return path;
}

// Prints edges rather than sizes, so two rectangles in a failure message can be compared directly:
// x 10 with width 20 reads as 10..30.
std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ".." << r.XMax() << " x " << r.y << ".." << r.YMax() << "]";
    return out.str();
}

// Touching edges count as inside, and the slack absorbs float rounding: against an edge at 100, a
// glyph ending at 100.005 passes and one ending at 100.02 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float SLACK = 0.01f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.XMax() <= outer.XMax() + SLACK &&
           inner.YMax() <= outer.YMax() + SLACK;
}

// Rectangles that do not meet give a size of zero, never a negative one: x 0..10 and 20..30 give
// x0 = 20 and x1 = 10, and the width is clamped from -10 to 0. Text of any real width then fails
// the check against the result.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What the parent of a text shows: its rectangle, cut by every mask above it.
Rect VisibleRectOfParent(const GameObject& text) {
    const GameObject* parent = text.GetParent();
    const RectTransform* rect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    // A parent without a rectangle shows nothing, so its text is reported instead of being passed
    // over.
    if (rect == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
    Rect visible = rect->GetWorldRect();
    // Starts at the parent itself, so a mask on the direct parent cuts as well. Nested masks
    // narrow the result step by step, and a mask without a RectTransform has no area to cut with
    // and is passed over.
    for (const GameObject* o = parent; o != nullptr; o = o->GetParent()) {
        if (o->GetComponent<RectMask>() != nullptr) {
            if (const RectTransform* mask = o->GetComponent<RectTransform>()) visible = Intersect(visible, mask->GetWorldRect());
        }
    }
    return visible;
}

// Where the longest values of a text set by code come from: all the texts it can show in the
// current language.
using Values = std::function<std::vector<std::string>()>;

// Holds an engine, the game data and a table from text to longest values. The constructor prepares
// them, AllTrees builds the objects to examine, and the test looks up each text by tree name and
// path.
class TextFitTest : public testing_support::ScopedTest {
protected:
    // The order matters: content is registered into an engine that already exists, the database
    // singleton must exist before Load, and core.Init takes the descriptors and skill tree that
    // Load has filled. LocalizationDB is only created here; the test loads it anew for each
    // language, so no localized text may be fetched while the table is being filled.
    TextFitTest() : engine(Config()) {
        RegisterGameContent(engine);
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        core.Init(Singleton<DataBase>::Get()->_mergeElementsDescriptorsDB._data,
                  Singleton<DataBase>::Get()->_skillTree._skillTreeDB);
        FillValueTable();
    }
    ~TextFitTest() override {
        // The engine is a member and would be destroyed only after this body, so it is shut down
        // explicitly before the test scope ends.
        engine.Shutdown();
        testing_support::TestScope::End();
    }

    // Static because it runs in the constructor's initializer list, before the members exist. The
    // width and height are the screen that the canvases in AllTrees are fitted to, so changing
    // them changes the boxes that all texts are measured against.
    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.width = 540;
        config.height = 960;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }

    // The name is the first half of a table key: the template's path as it is, or "scene "
    // followed by the scene's name. The tree owns its objects, so Text pointers taken from it are
    // valid only while it lives.
    struct Tree {
        std::string name;
        std::unique_ptr<GameObject> root;
    };

    // Every template and every scene, each under a canvas of the screen's size as it is shown.
    std::vector<Tree> AllTrees() {
        std::vector<Tree> trees;
        for (const std::string& path : engine.GetTemplates().GetPaths()) {
            // A template has no canvas of its own here, and its rectangles need a parent of screen
            // size to be laid out against. As this canvas is the root of the tree, its name does
            // not appear in the paths.
            auto canvas = GameObject::CreateDetached("Canvas");
            canvas->AddComponent<Canvas>().FitToScreen();
            canvas->AttachChild(engine.GetTemplates().Build(path));
            trees.push_back({path, std::move(canvas)});
        }
        for (const std::string& name : engine.GetScenes().GetNames()) {
            // Scenes can have several root objects, so a plain holder joins them into one tree.
            // The holder is left out of the paths, which therefore begin with the scene's own
            // roots, such as "Canvas".
            auto scene = GameObject::CreateDetached("Scene");
            for (auto& root : engine.GetScenes().BuildDetached(name)) scene->AttachChild(std::move(root), true);
            trees.push_back({"scene " + name, std::move(scene)});
        }
        return trees;
    }

    static std::string Localized(const std::string& key, const DataMap* map = nullptr) {
        return Singleton<LocalizationDB>::Get()->GetLocalization(key, map);
    }
    static std::vector<std::string> LocalizedAll(const std::vector<std::string>& keys, const DataMap* map = nullptr) {
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.push_back(Localized(key, map));
        return texts;
    }

    // The widest text an amount of points shows: six digits and the widest thousands letters.
    std::string WidestPoints(bool fillZeros, bool emptySpace) {
        // The letters are measured on the first call and kept, as the table asks for this text
        // many times and the letters do not depend on the language.
        if (_widestLetters.empty()) {
            TextRenderer& renderer = engine.GetRenderer()->GetTextRenderer();
            TextStyle style;
            // One size is enough, because the widths are only compared with one another.
            style.pixelSize = 40;
            float widest = 0.0f;
            for (int32_t level = 1; level <= LInt::MAX().GetValue()._level; ++level) {
                const std::string letters = LInt::GetLevelLeter(level);
                const float width = renderer.Measure(letters, style).x;
                // Being widest is a matter of drawn width and not of the number of letters, so
                // each level up to that of LInt::MAX is measured. On a tie the lower level stays.
                if (width > widest) {
                    widest = width;
                    _widestLetters = letters;
                }
            }
        }
        // With emptySpace a blank separates number and letters: for letters "aa" the result is
        // "888.888 aa", without it "888.888aa".
        return std::string(fillZeros ? "888.888" : "888.888") + (emptySpace ? " " : "") + _widestLetters;
    }

    // The highest price stands for the longest one, since a larger whole number never has fewer
    // digits. It reads the descriptors in core and gives 0 when there are none.
    int32_t HighestHardCurrencyPrice() const {
        int32_t highest = 0;
        for (const MergeElementDescriptor& d : core.GetDescriptors().GetDescriptors()) highest = std::max(highest, d._hardCurrecyCost);
        return highest;
    }

    // The table of texts set by code, by template (or scene) and path.
    void FillValueTable() {
        // Copies the texts into the returned function, so they outlive FillValueTable. It suits
        // only values that are the same in every language; localized ones need a lambda of their
        // own, which the test calls after loading the language.
        const auto fixed = [](std::vector<std::string> texts) -> Values { return [texts] { return texts; }; };
        // Hard currency and skill points as the HUD shows them at their largest.
        const std::string gems = "99999";
        const std::string skillPoints = "999";
        const std::string level = std::to_string(CoreConstants::MAX_LEVELS);
        const Values points = [this] { return std::vector<std::string>{WidestPoints(false, true)}; };
        // A reward slot can show points, hard currency or skill points, so all three forms are
        // checked in the same box.
        const Values rewards = [this] {
            return std::vector<std::string>{"x " + WidestPoints(false, true), "x 99999", "x 999"};
        };
        // A full arena gives the longest text, with both numbers at the slot count.
        const std::string capacity =
            std::to_string(UIArenaCapacity::SLOT_COUNT) + "/" + std::to_string(UIArenaCapacity::SLOT_COUNT);

        // Tree name and path must match exactly what AllTrees and PathOf produce. When an object
        // is renamed or moved, its entry is no longer found, and the text is then judged by its
        // own content or reported as unknown.
        Set("scene GameScene", "Canvas/HUD/LevelBadge/HudLevel", fixed({level}));
        Set("scene GameScene", "Canvas/HUD/ButtonPoints/HudPoints",
            [this] { return std::vector<std::string>{WidestPoints(true, false)}; });
        Set("scene GameScene", "Canvas/HUD/PointsPerSecondPill/HudPointsPerSecond",
            [this] { return std::vector<std::string>{WidestPoints(false, true) + " / sec"}; });
        Set("scene GameScene", "Canvas/HUD/ButtonSkillPoints/HudSkillPoints", fixed({skillPoints}));
        Set("scene GameScene", "Canvas/HUD/ButtonHC/HudHC", fixed({gems}));
        Set("scene GameScene", "Canvas/ArenaCapacity/CapacityValue", fixed({capacity}));
        Set("scene StartupScene", "Canvas/LoadingText", [] { return LocalizedAll({"UIStartUp_loading"}); });
        Set("scene StartupScene", "Canvas/TapText", [] { return LocalizedAll({"UIStartUp_tap_to_start"}); });
        // The start-up error: the localized lines around the error as it was raised.
        Set("scene StartupScene", "Canvas/ErrorText/Message", [] {
            return std::vector<std::string>{
                Localized("UIStartUp_error") +
                "\nReading the game data: Data/MergeElementDescriptors.json: member "
                "_data._generalProperties._levelCostIncreaseFactor: 1e+30 is out of range\n\n" +
                Localized("UIStartUp_error_close")};
        });

        Set(STORE_CARD, "StoreCard/Card/LevelText", fixed({level}));
        // The amount on a card is either a price in points or one in hard currency, so both are
        // tried.
        Set(STORE_CARD, "StoreCard/Card/AmountText",
            [this] { return std::vector<std::string>{WidestPoints(false, true), std::to_string(HighestHardCurrencyPrice())}; });

        const std::string skillPointsStore = "Prefabs/UI/UISkillPointsStore";
        Set(skillPointsStore, "UISkillPointsStore/Panel/CurrentSkillPoints/Value", fixed({skillPoints}));
        Set(skillPointsStore, "UISkillPointsStore/Panel/CurrentHC/Value", fixed({gems}));
        Set(skillPointsStore, "UISkillPointsStore/Panel/Count/Amount", fixed({skillPoints}));
        Set(skillPointsStore, "UISkillPointsStore/Panel/ButtonBuy/Price", fixed({gems}));
        const std::string pointsStore = "Prefabs/UI/UIPointsStore";
        Set(pointsStore, "UIPointsStore/Panel/Offer/Amount", [this] { return std::vector<std::string>{WidestPoints(false, false)}; });
        Set(pointsStore, "UIPointsStore/Panel/CurrentSC/Value", [this] { return std::vector<std::string>{WidestPoints(false, false)}; });
        Set(pointsStore, "UIPointsStore/Panel/CurrentHC/Value", fixed({gems}));
        Set(pointsStore, "UIPointsStore/Panel/ButtonBuy/Price", fixed({gems}));
        const std::string confirmPoints = "Prefabs/UI/DynamicContent/ConfirmPointsDynamicContent";
        Set(confirmPoints, "ConfirmPointsDynamicContent/PaidAmount", fixed({gems}));
        Set(confirmPoints, "ConfirmPointsDynamicContent/ReceivedAmount", points);
        const std::string confirmSkillPoints = "Prefabs/UI/DynamicContent/ConfirmSkillPointsDynamicContent";
        Set(confirmSkillPoints, "ConfirmSkillPointsDynamicContent/PaidAmount", fixed({gems}));
        Set(confirmSkillPoints, "ConfirmSkillPointsDynamicContent/ReceivedAmount", fixed({skillPoints}));

        Set("Prefabs/UI/UIPointsProgressBar", "UIPointsProgressBar/PointsPopup/PointsText", points);
        Set("Prefabs/UI/UIPointsProgressBar", "UIPointsProgressBar/PointsPopup/PointsRedText", points);
        // Looks through the boosters of every type for the highest value; 50 would be shown as
        // "+50%". The search runs when the test asks for the text, not while the table is filled.
        Set("Prefabs/UI/UIBoosterIndicator", "UIBoosterIndicator/BoosterPopup/BoosterText", [this] {
            int32_t highest = 0;
            for (const BoostersType& type : core.GetData()._boosters._boosters) {
                for (const Booster& booster : type._booster) highest = std::max(highest, static_cast<int32_t>(booster._value));
            }
            return std::vector<std::string>{"+" + std::to_string(highest) + "%"};
        });
        // Both popups name their four slots Reward0 to Reward3 and show the same kinds of reward.
        for (int i = 0; i < 4; ++i) {
            const std::string slot = "Reward" + std::to_string(i);
            Set("Prefabs/UI/UILevelUp", "UILevelUp/Panel/" + slot + "/Amount", rewards);
            Set("Prefabs/UI/UIOfflineEarnings", "UIOfflineEarnings/Panel/" + slot + "/RewardView/Amount", rewards);
        }

        // Every message the alert and the confirmation are opened with, their values at their longest.
        Set("Prefabs/UI/UIAlert", "UIAlert/Panel/Message", [] {
            // One map serves all the messages below. The file path contains no space, which makes
            // it the hardest value to break into lines.
            DataMap values;
            values.Set("value", static_cast<int32_t>(99999));
            values.Set("language", Localized("Language_pr"));
            // A save file named after a long e-mail address in the player's data folder.
            values.Set("file", "/home/bramblewick-player/.local/share/Bramblewick/Bramblewick/"
                               "a.rather.long.name.for.an.address@an-example-provider.example.com.json");
            // A new message for the alert has to be added here by hand. The path is already in the
            // table, so the test would not notice that a key is absent.
            std::vector<std::string> texts = LocalizedAll(
                {"OnlineServices_Offline", "OnlineServices_Unknown", "UIOptions_language_unavailable",
                 "UIOptions_language_fallback", "SkillPoint_not_enough_points", "SkillPoint_unreachable",
                 "SkillPoint_purchased", "IAPStore_success", "IAPStore_failed_already_pending",
                 "IAPStore_failed_user_cancelled", "IAPStore_failed_payment_declined", "SaveProblem_write_failed",
                 "SaveProblem_write_failed_closing", "SaveProblem_moved_aside_restored", "SaveProblem_moved_aside",
                 "SaveProblem_unreadable", "SaveProblem_delete_failed", "UIOfflineEarnings_description"},
                &values);
            // The error code is appended in code and is not part of the localized text, so this
            // message is put together separately.
            texts.push_back(Localized("IAPStore_failed_unknown") + " error_code: ExistingPurchasePending");
            return texts;
        });
        Set("Prefabs/UI/UIConfirm", "UIConfirm/Panel/Message", [] {
            DataMap values;
            values.Set("value", "999");
            return LocalizedAll({"Alert_delete_element", "Alert_delete_high_element", "SkillPoint_confirm",
                                 "SkillPoint_confirm_one"},
                                &values);
        });

        const std::string skillTree = "Prefabs/UI/SkillTree/UISkillTreeStore";
        Set(skillTree, "UISkillTreeStore/Panel/SkillPoints/SkillPointsAmount", fixed({skillPoints}));
        // The skill info shows one perk at a time, so the dearest perk gives the longest cost.
        Set(skillTree, "UISkillTreeStore/Panel/InfoArea/SkillInfo/SkillCost", [] {
            int32_t highest = 0;
            for (const SkillPerk& perk : Singleton<DataBase>::Get()->_skillTree._skillTreeDB._skillTreeDB) {
                highest = std::max(highest, perk._skillPointsCost);
            }
            return std::vector<std::string>{std::to_string(highest)};
        });
        // Each description is filled with its own perk's value. All of them are returned, since
        // which is longest can differ between languages.
        Set(skillTree, "UISkillTreeStore/Panel/InfoArea/SkillInfo/Description", [] {
            std::vector<std::string> texts;
            for (const SkillPerk& perk : Singleton<DataBase>::Get()->_skillTree._skillTreeDB._skillTreeDB) {
                DataMap values;
                values.Set("value", perk._value);
                texts.push_back(Localized(perk._descriptionKey, &values));
            }
            return texts;
        });

        // The error lines of the account screens.
        const Values accountErrors = [] {
            // The password limit is the value that the error about a too long password can name,
            // so the text is checked with the real number from SignInController.
            DataMap values;
            values.Set("value", static_cast<int32_t>(SignInController::MAX_PASSWORD_LENGTH));
            return LocalizedAll({"Error_EmailTooLong", "Error_PasswordTooLong", "Error_InvalidEmail",
                                 "Error_MissingEmail", "Error_MissingPassword", "RegisterError_EmailAlreadyInUse",
                                 "RegisterError_WeakPassword", "SignInError_UserNotFound", "SignInError_WrongPassword",
                                 "Register_DifferentPasswords", "OnlineServices_Unknown", "OnlineServices_Offline"},
                                &values);
        };
        // A field keeps what is typed inside its box itself, dropping the start of a text too long
        // (UITextField); here its line is checked with a character and the caret.
        const Values field = fixed({"W|"});
        const std::string signIn = "Prefabs/UI/MainMenu/UISignIn";
        for (const char* screen : {"MainScreen", "RegisterScreen", "SignOutScreen"}) {
            Set(signIn, std::string("UISignIn/Panel/") + screen + "/ErrorText", accountErrors);
        }
        for (const char* path : {"UISignIn/Panel/MainScreen/Email/Text", "UISignIn/Panel/MainScreen/Password/Text",
                                 "UISignIn/Panel/RegisterScreen/Email/Text", "UISignIn/Panel/RegisterScreen/Password/Text",
                                 "UISignIn/Panel/RegisterScreen/PasswordConfirmation/Text",
                                 "UISignIn/Panel/SignOutScreen/DeletePopup/Panel/Email/Text",
                                 "UISignIn/Panel/SignOutScreen/DeletePopup/Panel/Password/Text"}) {
            Set(signIn, path, field);
        }
        Set("Prefabs/UI/MainMenu/UIGoogleEmail", "UIGoogleEmail/Panel/ErrorText", accountErrors);
        Set("Prefabs/UI/MainMenu/UIGoogleEmail", "UIGoogleEmail/Panel/Email/Text", field);

        // The soundtrack rows: every track of the playlist.
        const Values tracks = [this] {
            std::vector<std::string> texts;
            const SoundCatalog catalog = SoundCatalog::Load(engine.GetAssetPaths());
            for (const MusicData& track : catalog.GetPlaylist()) {
                texts.push_back(track._name + " - " + track._author);
            }
            return texts;
        };
        Set("Prefabs/UI/MainMenu/UIPlaylistTrack", "UIPlaylistTrack/Enabled/Name", tracks);
        Set("Prefabs/UI/MainMenu/UIPlaylistTrack", "UIPlaylistTrack/Disabled/Name", tracks);

        // The gem shop: its balance, and every product's payout and price in the store's own words.
        Set("Prefabs/UI/IAPShop", "IAPShop/Panel/HCCounter/Value", fixed({gems}));
        // A build without a store says so in place of the products.
        Set("Prefabs/UI/IAPShop", "IAPShop/Panel/UnavailableNotice",
            [] { return std::vector<std::string>{IAPController::FailureText(PurchaseFailureReason::PurchasingUnavailable)}; });
        // Loaded at once and not on demand, because the product ids are needed to build the
        // table's paths. A product added to the catalog is thus covered without a change here, as
        // long as its row is named after its id.
        const StoreCatalog catalog = StoreCatalog::LoadFile(std::string(BRAMBLEWICK_ASSETS_DIR) + "/Data/IAPCatalog.json");
        for (const StoreCatalog::Entry& product : catalog.GetEntries()) {
            const std::string row = "IAPShop/Panel/Products/" + product.id;
            // The cast to a whole number gives "500", where a floating-point payout would be
            // printed as "500.000000".
            Set("Prefabs/UI/IAPShop", row + "/Amount", fixed({std::to_string(static_cast<long long>(product.payout))}));
            // The price text depends on the language, so it is looked up when the test asks for
            // it. The lambda keeps copies of the catalog and the id, as both locals are gone by
            // then.
            Set("Prefabs/UI/IAPShop", row + "/BuyButton/Price", [catalog, id = product.id] {
                const auto found = catalog.Find(id, Singleton<LocalizationDB>::Get()->GetLocalizationLanguage());
                // A product without a price gives an empty string. That draws nothing, and the
                // test stops at its check for a positive width.
                return std::vector<std::string>{found ? found->localizedPriceString : std::string()};
            });
        }
    }

    // Joins both parts into one key, such as "Prefabs/UI/UIAlert: UIAlert/Panel/Message". A second
    // entry for the same text replaces the first.
    void Set(const std::string& tree, const std::string& path, Values values) {
        _values[tree + ": " + path] = std::move(values);
    }

    // The values of a text set by code; none when the table does not know it.
    const Values* ValuesOf(const std::string& tree, const std::string& path) const {
        // The result points into the map and is valid as long as the entry is neither replaced nor
        // removed. The test only reads the table after the constructor has filled it.
        auto it = _values.find(tree + ": " + path);
        return it != _values.end() ? &it->second : nullptr;
    }

    static constexpr const char* STORE_CARD = "Prefabs/UI/Store/StoreCard";

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine engine;
    GameCore core;
    std::map<std::string, Values> _values;
    // Empty until WidestPoints has measured the letters; emptiness is what tells it to measure.
    std::string _widestLetters;
};

constexpr const char* TextFitTest::STORE_CARD;

// For each language, every text of every tree is given its longest values in turn, laid out at
// both scales and compared with two rectangles. Misfits are collected with EXPECT, so one run
// lists all of them.
TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    TextRenderer& renderer = engine.GetRenderer()->GetTextRenderer();
    // Built once and reused for all languages. The trees are not rebuilt after a language change,
    // so each text has to be set explicitly below.
    std::vector<Tree> trees = AllTrees();
    for (const int32_t language : LANGUAGES) {
        // The setting comes before Load, which is given only the resource path and no language.
        Singleton<GameSettings>::Get()->SetLanguage(language);
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        const std::string code = LocalizationDB::LanguageTypeToString(language);
        for (Tree& tree : trees) {
            for (Text* text : tree.root->GetComponentsInChildren<Text>(true)) {
                GameObject& object = text->GetGameObject();
                const std::string path = PathOf(object, *tree.root);
                std::vector<std::string> values;
                // The first source that applies wins: the key of a LocalizationComponent, then the
                // table, then the text the object was built with. A table entry for a text that
                // has a LocalizationComponent is therefore never used.
                if (const auto* localized = object.GetComponent<LocalizationComponent>()) {
                    DataMap map;
                    // The component's own pairs fill the placeholders; without pairs a null map is
                    // passed.
                    for (const LocalizationParamsPair& pair : localized->_dataMap) map.Set(pair._key, pair._value);
                    values.push_back(Singleton<LocalizationDB>::Get()->GetLocalization(localized->_localizationKey,
                                                                                       localized->_dataMap.empty() ? nullptr : &map));
                } else if (const Values* known = ValuesOf(tree.name, path)) {
                    values = (*known)();
                } else if (!text->GetText().empty()) {
                    values.push_back(text->GetText());
                } else {
                    // Recorded as a failure without ending the test, so that all unknown texts
                    // show up in one run.
                    ADD_FAILURE() << tree.name << ": " << path << " is set by code; no longest value is known";
                    continue;
                }
                const std::string original = text->GetText();
                // Both rectangles are taken once, before any value is set, so all values of a text
                // are measured against the same area.
                const Rect box = object.GetComponent<RectTransform>()->GetWorldRect();
                const Rect parent = VisibleRectOfParent(object);
                for (const std::string& value : values) {
                    text->SetText(value);
                    for (const float scale : SCALES) {
                        const Rect drawn = text->GetDrawnRect(renderer, scale);
                        // An empty rectangle could pass both checks below and hide that nothing
                        // was drawn. This one is an ASSERT and ends the whole test, since without
                        // a font no later result would mean anything.
                        ASSERT_GT(drawn.width, 0.0f) << "nothing drawn for \"" << value << "\" (no font?)";
                        // Used only in the failure messages, to show at which font size the text
                        // still did not fit.
                        const float size = text->LayOut(renderer, scale).fontSize;
                        EXPECT_TRUE(Inside(drawn, box))
                            << tree.name << ": " << path << " [" << code << ", scale " << scale << "] \"" << value
                            << "\" at " << size << " covers " << Describe(drawn) << " outside its box " << Describe(box);
                        // Checked separately because a box can itself reach beyond its parent or
                        // be cut by a mask: a text may fit its own box and still not be fully
                        // visible.
                        EXPECT_TRUE(Inside(drawn, parent))
                            << tree.name << ": " << path << " [" << code << ", scale " << scale << "] \"" << value
                            << "\" at " << size << " covers " << Describe(drawn) << " outside its parent "
                            << Describe(parent);
                    }
                }
                // Puts the built text back, so the next language finds the tree as it was and a
                // fixed text is again read from the object itself.
                text->SetText(original);
            }
        }
    }
}

}  // namespace
}  // namespace bramblewick::test
