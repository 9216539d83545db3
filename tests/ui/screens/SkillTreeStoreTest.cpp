// The skill tree popup: the looks of nodes and links, the information panel and its buttons, and
// learning a perk through the confirmation.
#include <set>

#include "base/Diagnostics.h"
#include "tests/ui/screens/SkillTreeFixture.h"
#include "platform/engine/AudioSource.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/screens/skilltree/UISkillTreeLink.h"

namespace bramblewick::testing {
namespace {

// Drives the skill tree popup through its states and reads back what the player would see. Tests
// set points and unlocked perks directly on the core, open the tree, press a node and then use the
// panel's buttons or call their handlers. The looks of nodes, links and buttons are turned into
// short strings, so that two visuals showing at once appear as a joined name and fail the
// comparison. Purchases go through a confirmation popup, and the fixture's counters tell whether
// anything was saved or allowed to upload. Changes made straight on the core need a frame before
// the looks are read.
class SkillTreeStoreTest : public SkillTreeFixture {
protected:
    // Which of the three looks an object shows: "bought", "available", "locked", or a mix.
    std::string LookOf(GameObject& object) {
        std::string look;
        const auto add = [&](const char* child, const char* name) {
            // A missing child is skipped, which lets one function read both nodes and links.
            // ActiveSelf looks at the child's own switch, so a hidden parent does not change the
            // answer.
            GameObject* visual = object.Find(child);
            if (visual != nullptr && visual->ActiveSelf()) look += look.empty() ? name : std::string("+") + name;
        };
        add("Purchased", "bought");
        for (int type = 0; type < SkillPerk::MAX; ++type) {
            // The temporary strings live until the call to add returns, and add copies what it
            // keeps.
            add(("Bought_" + std::to_string(type)).c_str(), ("bought_" + std::to_string(type)).c_str());
        }
        add("Enabled", "available");
        add("Disabled", "locked");
        return look;
    }
    std::string NodeLook(int32_t id) { return LookOf(Object("SkillNode_" + std::to_string(id))); }
    std::string LinkLook(int32_t from, int32_t to) {
        return LookOf(Object("SkillLink_" + std::to_string(from) + "_" + std::to_string(to)));
    }
    // The one button of the panel that shows, or "none".
    std::string PanelButton() {
        std::string shown;
        for (const char* name : {"ButtonLearn", "ButtonNotEnoughPoints", "ButtonUnreachable"}) {
            // Shown also requires all parents to be active, so a button inside a hidden panel does
            // not count even if its own switch is on.
            if (Shown(name)) shown += shown.empty() ? name : std::string("+") + name;
        }
        return shown.empty() ? "none" : shown;
    }
    UIConfirm* TopConfirm() {
        UIPopup* top = Manager().GetTopPopup();
        // Null when no popup is open or the top one holds something else, such as an alert. Tests
        // that use the result directly need the confirmation to be on top.
        return top != nullptr ? dynamic_cast<UIConfirm*>(top->GetContent()) : nullptr;
    }
};

TEST_F(SkillTreeStoreTest, NodesAndLinksFollowWhatIsBought) {
    OpenTree();
    // Perk 1 has no prerequisite, 4 needs 1, 9 needs 4 and 5.
    EXPECT_EQ(NodeLook(1), "available");
    EXPECT_EQ(NodeLook(4), "locked");
    EXPECT_EQ(LinkLook(1, 4), "locked");

    Unlock({1});
    Frames(1);
    EXPECT_EQ(NodeLook(1), "bought");
    EXPECT_EQ(NodeLook(4), "available");
    EXPECT_EQ(LinkLook(1, 4), "available");

    Unlock({4});
    Frames(1);
    EXPECT_EQ(NodeLook(4), "bought");
    // The picture follows the type of the perk the link leads to, not that of the prerequisite.
    EXPECT_EQ(LinkLook(1, 4), "bought_" + std::to_string(Perk(4)._type));
    // Only one of the two prerequisites of 9 is bought: 9 and both its links stay out of reach.
    EXPECT_EQ(NodeLook(9), "locked");
    EXPECT_EQ(LinkLook(4, 9), "locked");
    EXPECT_EQ(LinkLook(5, 9), "locked");
}

TEST_F(SkillTreeStoreTest, ABoughtLinkShowsThePictureOfItsPerksType) {
    // One link towards a perk of every type: {from, to}.
    const std::pair<int32_t, int32_t> links[] = {{2, 6}, {2, 3}, {1, 4}, {5, 9}, {2, 7}, {1, 5}, {4, 8}};
    for (const auto& [from, to] : links) {
        // All prerequisites are unlocked, not just the one the link starts from: 9 needs 4 as well
        // as 5. Some ids are unlocked more than once, 2 for example.
        for (int32_t dependency : Perk(to)._unlockDependenciesIds) Unlock({dependency});
        Unlock({to});
    }
    OpenTree();
    std::set<int> types;
    for (const auto& [from, to] : links) {
        types.insert(Perk(to)._type);
        EXPECT_EQ(LinkLook(from, to), "bought_" + std::to_string(Perk(to)._type)) << from << "->" << to;
    }
    // Guards the list above: if a change in the data left a type without a link, the loop would
    // still pass, but this count would not.
    EXPECT_EQ(types.size(), static_cast<std::size_t>(SkillPerk::MAX));
}

TEST_F(SkillTreeStoreTest, ThePanelStaysHiddenUntilANodeIsPressed) {
    SetSkillPoints(5);
    OpenTree();
    EXPECT_FALSE(Shown("SkillInfo"));
    EXPECT_EQ(PanelButton(), "none");
    EXPECT_EQ(TextOf(Object("SkillPointsAmount")), "5");

    // A real tap on a root node, which the tree first shows from its roots.
    TapObject(Object("SkillNode_1"));
    Frames(1);
    EXPECT_TRUE(Shown("SkillInfo"));
    ASSERT_NE(Store().GetSelectedSkill(), nullptr);
    EXPECT_EQ(Store().GetSelectedSkill()->_id, 1);
    DataMap value;
    value.Set("value", Perk(1)._value);
    EXPECT_EQ(TextOf(Object("Description")), Localized(Perk(1)._descriptionKey, &value));
    // The check above compares two results of the same lookup and would pass even if the number
    // were never filled in; this one looks for it in the text.
    EXPECT_NE(TextOf(Object("Description")).find("10"), std::string::npos);
    EXPECT_TRUE(Shown("TypeIcon_" + std::to_string(Perk(1)._type)));
    // Needs perks 1 and 2 to be of different types, or it would contradict the line before.
    EXPECT_FALSE(Shown("TypeIcon_" + std::to_string(Perk(2)._type)));
}

TEST_F(SkillTreeStoreTest, ThePanelOffersTheButtonThatApplies) {
    // Perk 11 costs 2 and needs 6, which needs 2.
    struct Case {
        const char* name;
        std::vector<int32_t> unlocked;
        int32_t points;
        const char* button;
        bool price;
    };
    // The price is 2, so 2 points are enough and 1 is not. A missing prerequisite outranks the
    // points: with 9 of them the perk is still unreachable. A bought perk shows neither a button
    // nor a price.
    const Case cases[] = {
        {"exact price", {2, 6}, 2, "ButtonLearn", true},
        {"more than the price", {2, 6}, 7, "ButtonLearn", true},
        {"one less", {2, 6}, 1, "ButtonNotEnoughPoints", true},
        {"prerequisite missing", {2}, 9, "ButtonUnreachable", true},
        {"already bought", {2, 6, 11}, 9, "none", false},
    };
    for (const Case& c : cases) {
        SetSkillPoints(c.points);
        Unlock(c.unlocked);
        OpenTree();
        Press(11);
        EXPECT_EQ(PanelButton(), c.button) << c.name;
        EXPECT_EQ(Shown("SkillCost"), c.price) << c.name;
        EXPECT_EQ(Shown("SkillCostIcon"), c.price) << c.name;
        // Holds for the bought perk too, whose price label is filled in although it is hidden.
        EXPECT_EQ(TextOf(Object("SkillCost")), "2") << c.name;
        treePopup->OnCloseButtonClick();
        Settle();
        // Unlocked perks would carry over into the next case: 6 would still be there when
        // "prerequisite missing" expects it not to be. Points need no reset, as each case sets its
        // own.
        SkillPoints()._unlockedSkills.clear();
    }
}

TEST_F(SkillTreeStoreTest, TheConfirmationQuotesThePrice) {
    SetSkillPoints(5);
    Unlock({2, 6});
    OpenTree();
    Press(2);  // costs 1
    // Perk 2 is already bought, so the panel shows no Learn button for it; the handler is called
    // directly just to read the text for a price of one.
    Store().OnPurchaseSkillButtonClick();
    Settle();
    EXPECT_EQ(TopMessage(), Localized("SkillPoint_confirm_one"));
    TopConfirm()->OnClose();
    Settle();

    Press(11);  // costs 2
    Store().OnPurchaseSkillButtonClick();
    Settle();
    EXPECT_EQ(TopMessage(), "Learn this skill for 2 skill points?");
    TopConfirm()->OnClose();
    Settle();
    // Closing a confirmation without accepting must neither take points nor save.
    EXPECT_EQ(SkillPoints().GetAmount(), 5);
    EXPECT_EQ(saves, 0);
}

TEST_F(SkillTreeStoreTest, LearningAPerkAppliesItSavesAndSaysSo) {
    GameObject& soundObject = engine.CreateObject("SoundManager");
    SoundManager& soundManager = AddSoundManager(soundObject, SoundCatalog::Load(engine.GetAssetPaths()));
    ComponentSingleton<SoundManager>::InitInstance(&soundManager);
    SetSkillPoints(1);
    // Read before the purchase, so the growth is measured against whatever a fresh core starts
    // with.
    const int32_t slots = core->GetElementsController().GetCapacity();
    OpenTree();
    Press(2);  // the warehouse grows by 3
    TapObject(Object("ButtonLearn"));
    Settle();
    ASSERT_NE(TopConfirm(), nullptr);
    TapObject(Find(*Manager().GetTopPopup(), "AcceptButton"));

    EXPECT_TRUE(SkillPoints().IsSkillTreeNodeUnlocked(2));
    EXPECT_EQ(SkillPoints().GetAmount(), 0);
    EXPECT_EQ(core->GetElementsController().GetCapacity(), slots + 3);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(uploadsAllowed, 1);
    EXPECT_EQ(TopMessage(), Localized("SkillPoint_purchased"));
    bool played = false;
    for (AudioSource* source : soundManager.GetEffectSources()) {
        // Looked at straight after the accepting tap, since an effect that has ended no longer
        // counts as playing.
        played |= source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == "skill_bought";
    }
    EXPECT_TRUE(played);
    Frames(1);
    EXPECT_EQ(PanelButton(), "none");
    EXPECT_EQ(NodeLook(2), "bought");
    // The singleton points at a component of this test's engine, which the fixture shuts down
    // after the body, so it is unregistered first.
    ComponentSingleton<SoundManager>::UninitInstance();
}

TEST_F(SkillTreeStoreTest, AFingerHeldOnLearnStaysPressedUntilItLifts) {
    SetSkillPoints(1);
    OpenTree();
    Press(1);
    GameObject& learn = Object("ButtonLearn");
    const Graphic& face = *learn.GetComponent<Graphic>();
    // A copy, because face is a reference whose tint changes while the button is held.
    const Color idle = face.GetTint();
    engine.GetInput().InjectTouchDown(1, CenterOf(learn));
    // Several frames, so that a pressed look that lasts for just the first one is caught.
    Frames(3);
    EXPECT_NE(face.GetTint(), idle);
    engine.GetInput().InjectTouchUp(1, CenterOf(learn));
    Frames(1);
    EXPECT_NE(TopConfirm(), nullptr);
}

TEST_F(SkillTreeStoreTest, ADoublePressOpensOneConfirmation) {
    SetSkillPoints(3);
    OpenTree();
    Press(1);
    GameObject& learn = Object("ButtonLearn");
    TapObject(learn);
    // Presses again before the confirmation has settled, and once more after it has. Both must be
    // ignored, so the count stays at two: the tree and one confirmation.
    Store().OnPurchaseSkillButtonClick();
    Settle();
    Store().OnPurchaseSkillButtonClick();
    EXPECT_EQ(Manager().GetDisplayedCount(), 2u);

    // Once that confirmation has closed the button works again.
    TopConfirm()->OnClose();
    Settle();
    EXPECT_EQ(Manager().GetDisplayedCount(), 1u);
    TapObject(learn);
    EXPECT_NE(TopConfirm(), nullptr);
    EXPECT_EQ(Manager().GetDisplayedCount(), 2u);
}

TEST_F(SkillTreeStoreTest, APurchaseThatFailsIsNotCelebrated) {
    SetSkillPoints(1);
    OpenTree();
    Press(1);
    Store().OnPurchaseSkillButtonClick();
    Settle();
    // The points are gone by the time the player accepts.
    SetSkillPoints(0);
    {
        // Collects the expected error message, which must match in full including the line break.
        // The block ends the capture before the remaining checks.
        DiagnosticsCapture diagnostics;
        // The Learn button was offered while there was 1 point, so the amount has to be checked
        // again on accepting.
        TopConfirm()->OnAcceptButtonClick();
        EXPECT_EQ(diagnostics.Text(), "Invalid operation with skill points!\n");
    }
    Frames(1);

    EXPECT_FALSE(SkillPoints().IsSkillTreeNodeUnlocked(1));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(uploadsAllowed, 0);
    EXPECT_EQ(TopMessage(), Localized("SkillPoint_not_enough_points"));
    // Also fails if both keys gave the same text, in which case the check above would prove
    // nothing.
    EXPECT_NE(TopMessage(), Localized("SkillPoint_purchased"));
}

TEST_F(SkillTreeStoreTest, APerkAlreadyLearnedIsNotPaidForTwice) {
    SetSkillPoints(5);
    OpenTree();
    Press(1);
    Store().OnPurchaseSkillButtonClick();
    // The perk is learned while its confirmation is still open. Unlock takes no points, so
    // accepting must leave all 5 and must not list the perk a second time.
    Unlock({1});
    TopConfirm()->OnAcceptButtonClick();
    EXPECT_EQ(SkillPoints().GetAmount(), 5);
    EXPECT_EQ(SkillPoints().GetUnlockedSkills().size(), 1u);
    EXPECT_EQ(saves, 0);
}

TEST_F(SkillTreeStoreTest, TheOtherButtonsExplainOrOpenTheStoreOnce) {
    struct Case {
        const char* button;
        int32_t perk;
        std::string message;
    };
    // Perk 2 has no prerequisite, so lacking points is what stops it; this relies on a fresh core
    // starting with fewer than its price of 1. Perk 3 needs 2, which is not bought, so it is
    // unreachable.
    const Case cases[] = {
        {"ButtonNotEnoughPoints", 2, Localized("SkillPoint_not_enough_points")},
        {"ButtonUnreachable", 3, Localized("SkillPoint_unreachable")},
    };
    for (const Case& c : cases) {
        OpenTree();
        Press(c.perk);
        TapObject(Object(c.button));
        EXPECT_EQ(TopMessage(), c.message) << c.button;
        EXPECT_EQ(Manager().GetDisplayedCount(), 2u) << c.button;
        // Closes the tree and the message together, so that the next round counts its two popups
        // from none.
        Manager().HideAll();
        Frames(1);
    }

    OpenTree();
    TapObject(Object("ButtonGetSkillPoints"));
    // A second press right after the tap must not open another store: the count stays at the tree
    // plus one.
    Store().OnAddSkillPointsClick();
    ASSERT_NE(Manager().GetTopPopup(), nullptr);
    EXPECT_EQ(Manager().GetTopPopup()->GetPrefabContentName(), UISkillTreeStore::SKILL_POINTS_STORE_PATH);
    EXPECT_EQ(Manager().GetDisplayedCount(), 2u);
}

}  // namespace
}  // namespace bramblewick::testing
