#pragma once
// The skill tree popup over a fresh core made from the shipped databases, with counters of the
// saves and uploads it asks for and a plain stand-in for the skill-point store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "tests/support/TestScope.h"
#include "content/templates/screens/SkillTreeTemplates.h"
#include "core/GameCore.h"
#include "platform/engine/Text.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/skilltree/UISkillTreeNode.h"
#include "ui/screens/skilltree/UISkillTreeStore.h"
#include "tests/ui/popups/UiFixture.h"

namespace bramblewick::testing {

class SkillTreeFixture : public UiFixture {
protected:
    SkillTreeFixture() {
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        const DataBase& database = *Singleton<DataBase>::Get();
        core = std::make_unique<GameCore>();
        core->Init(database._mergeElementsDescriptorsDB._data, database._skillTree._skillTreeDB);
        core->SetSaveDelegate([this] { ++saves; }, [this] { ++scheduledSaves; });
        UiServices::Get().allowUpload = [this] { ++uploadsAllowed; };
        RegisterSkillTreeTemplates(engine.GetTemplates());
        engine.GetTemplates().Register(UISkillTreeStore::SKILL_POINTS_STORE_PATH, [](GameObject& root) {
            root.AddComponent<IUiPopupContainer>();
        });
    }

    ~SkillTreeFixture() override {
        engine.Shutdown();
        core.reset();
        testing_support::TestScope::End();
    }

    SkillPointsController& SkillPoints() { return core->GetSkillPointsController(); }
    void SetSkillPoints(int32_t amount) { SkillPoints()._currentAmount = amount; }
    // Unlocks perks without paying for them or applying them.
    void Unlock(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) SkillPoints().UnlockSkillTreeNode(id);
    }
    static const SkillPerk& Perk(int32_t id) {
        const SkillPerk* perk = Singleton<DataBase>::Get()->_skillTree.GetSkillTreeById(id);
        EXPECT_NE(perk, nullptr) << id;
        return *perk;
    }

    UIPopup& OpenTree() {
        treePopup = &Manager().DisplayUIPopup(UISkillTreeStore::PREFAB_PATH);
        Settle();
        return *treePopup;
    }
    UISkillTreeStore& Store() { return *static_cast<UISkillTreeStore*>(treePopup->GetContent()); }
    GameObject& Object(std::string_view name) { return Find(*treePopup, name); }
    UISkillTreeNode& NodeOf(int32_t id) {
        return *Object("SkillNode_" + std::to_string(id)).GetComponent<UISkillTreeNode>();
    }
    // Presses a node the way its button does (it may be scrolled out of the view).
    void Press(int32_t id) {
        NodeOf(id).OnSkillPress();
        Frames(1);
    }
    bool Shown(std::string_view name) { return Object(name).ActiveInHierarchy(); }
    static std::string TextOf(GameObject& object) { return object.GetComponent<Text>()->GetText(); }
    static std::string Localized(const std::string& key, const DataMap* map = nullptr) {
        return Singleton<LocalizationDB>::Get()->GetLocalization(key, map);
    }
    // The message of the popup drawn on top, when it is an alert or a confirmation.
    std::string TopMessage() {
        UIPopup* top = Manager().GetTopPopup();
        if (top == nullptr) return {};
        if (auto* alert = dynamic_cast<UIAlert*>(top->GetContent())) return alert->_message->GetText();
        if (auto* confirm = dynamic_cast<UIConfirm*>(top->GetContent())) return confirm->_message->GetText();
        return {};
    }

    std::unique_ptr<GameCore> core;
    UIPopup* treePopup = nullptr;
    int saves = 0;
    int scheduledSaves = 0;
    int uploadsAllowed = 0;
};

}  // namespace bramblewick::testing
