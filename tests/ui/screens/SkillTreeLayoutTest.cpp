// How the skill tree popup lays its perks out, and how it looks (with BW_UI_SCREENSHOT_DIR set the
// rendered frames are kept).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/ui/screens/SkillTreeFixture.h"
#include "platform/engine/RectTransform.h"
#include "ui/popups/UiScrollView.h"

namespace bramblewick::testing {
namespace {

// Checks where LayoutSkillTree puts perks, then how the popup looks and scrolls with the shipped
// tree. The helpers take a tree together with its placements and measure them with the same
// spacing and width the layout was given, so these constants must stay shared. The popup tests
// open the tree through the fixture and find nodes and links by object names made of perk ids. The
// last test goes through a series of states and draws each one.
constexpr float SPACING = 180.0f;
// Placements are centred on zero, so this width allows x from -370 to 370.
constexpr float WIDTH = 740.0f;

SkillPerk MakePerk(int32_t id, std::vector<int32_t> dependencies) {
    SkillPerk perk;
    perk._id = id;
    perk._unlockDependenciesIds = std::move(dependencies);
    return perk;
}

// Every perk once, above all its prerequisites, apart from its row neighbours, inside the width.
void ExpectWellPlaced(const SkillTree& tree, const std::vector<SkillTreePlacement>& placements) {
    std::map<int32_t, SkillTreePlacement> byId;
    // emplace refuses an id that is already in the map, so a perk placed twice fails here.
    for (const SkillTreePlacement& p : placements) EXPECT_TRUE(byId.emplace(p._id, p).second) << p._id;
    std::map<int32_t, std::vector<float>> rows;
    for (const SkillTreePlacement& p : placements) {
        EXPECT_LE(std::fabs(p._x), WIDTH / 2.0f + 0.01f) << p._id;
        rows[p._row].push_back(p._x);
    }
    for (const SkillPerk& perk : tree._skillTreeDB) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_EQ(byId.count(perk._id), 1u) << perk._id;
        for (int32_t dependency : perk._unlockDependenciesIds) {
            // A prerequisite without a placement has no row to compare, and a perk cannot be above
            // itself. Two perks that need each other would always fail the next check, so this
            // helper is for trees without cycles.
            if (byId.count(dependency) == 0 || dependency == perk._id) continue;
            EXPECT_GT(byId[perk._id]._row, byId[dependency]._row) << dependency << "->" << perk._id;
        }
    }
    for (auto& [row, xs] : rows) {
        std::sort(xs.begin(), xs.end());
        // A row that fits keeps the full spacing; a fuller one may be squeezed evenly into the
        // width. Five perks need 4 * 180 = 720 and fit in 740, while six may come as close as 740
        // / 5 = 148.
        const float spacing = xs.size() > 1 ? std::min(SPACING, WIDTH / static_cast<float>(xs.size() - 1)) : SPACING;
        for (std::size_t k = 1; k < xs.size(); ++k) EXPECT_GE(xs[k] - xs[k - 1], spacing - 0.01f) << "row " << row;
    }
}

// Links (as segments between placed centres, one row step high) that cross each other.
int CountCrossings(const SkillTree& tree, const std::vector<SkillTreePlacement>& placements) {
    std::map<int32_t, SkillTreePlacement> byId;
    for (const SkillTreePlacement& p : placements) byId[p._id] = p;
    struct Segment {
        float x0, y0, x1, y1;
    };
    std::vector<Segment> segments;
    for (const SkillPerk& perk : tree._skillTreeDB) {
        for (int32_t dependency : perk._unlockDependenciesIds) {
            // The lookup adds a default placement for an unknown id, so every prerequisite must
            // have been placed, or invented segments are counted.
            const SkillTreePlacement& a = byId[dependency];
            const SkillTreePlacement& b = byId[perk._id];
            segments.push_back({a._x, static_cast<float>(a._row), b._x, static_cast<float>(b._row)});
        }
    }
    // The sign tells on which side of the line through s the point lies, and zero means on the
    // line. For s from (0,0) to (180,1), the point (180,0) gives -180 and (0,1) gives 180.
    const auto side = [](const Segment& s, float x, float y) {
        return (s.x1 - s.x0) * (y - s.y0) - (s.y1 - s.y0) * (x - s.x0);
    };
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& a = segments[i];
            const Segment& b = segments[j];
            // Two links cross when the ends of each lie on opposite sides of the other, so both
            // products must be negative; one alone also holds for links that merely point at each
            // other. Links that share an end give a product of zero and are not counted, and the
            // small threshold keeps rounding from turning that into a crossing.
            const bool apart = side(a, b.x0, b.y0) * side(a, b.x1, b.y1) < -1e-3f;
            if (apart && side(b, a.x0, a.y0) * side(b, a.x1, a.y1) < -1e-3f) ++crossings;
        }
    }
    return crossings;
}

class SkillTreeLayoutTest : public SkillTreeFixture {};

TEST_F(SkillTreeLayoutTest, TheShippedTreeGrowsUpwardsWithoutCrossingLinks) {
    const SkillTree& tree = Singleton<DataBase>::Get()->_skillTree._skillTreeDB;
    const std::vector<SkillTreePlacement> placements = LayoutSkillTree(tree, SPACING, WIDTH);
    ASSERT_EQ(placements.size(), tree._skillTreeDB.size());
    ExpectWellPlaced(tree, placements);
    EXPECT_EQ(CountCrossings(tree, placements), 0);
}

TEST_F(SkillTreeLayoutTest, BrokenTreeDataStillGetsEveryPerkPlacedOnce) {
    SkillTree tree;
    // A cycle (1 <-> 2), a perk needing itself, an unknown prerequisite, a duplicate id and a row
    // too wide for the spacing.
    tree._skillTreeDB = {MakePerk(1, {2}), MakePerk(2, {1}), MakePerk(3, {3, 99}), MakePerk(3, {1}),
                         MakePerk(4, {}),  MakePerk(5, {}),  MakePerk(6, {}),      MakePerk(7, {}),
                         MakePerk(8, {}),  MakePerk(9, {})};
    const std::vector<SkillTreePlacement> placements = LayoutSkillTree(tree, SPACING, WIDTH);
    // Ten entries with id 3 used twice leave nine distinct perks. ExpectWellPlaced is not used
    // because the cycle cannot meet its row order.
    EXPECT_EQ(placements.size(), 9u);
    for (const SkillTreePlacement& p : placements) EXPECT_LE(std::fabs(p._x), WIDTH / 2.0f + 0.01f) << p._id;
    EXPECT_TRUE(LayoutSkillTree(SkillTree{}, SPACING, WIDTH).empty());
}

TEST_F(SkillTreeLayoutTest, ThePopupHasANodeForEveryPerkAndALinkForEveryPrerequisite) {
    UIPopup& popup = OpenTree();
    const SkillTree& tree = Singleton<DataBase>::Get()->_skillTree._skillTreeDB;
    auto& viewport = *Object("TreeViewport").GetComponent<RectTransform>();
    const Rect view = viewport.GetWorldRect();
    for (const SkillPerk& perk : tree._skillTreeDB) {
        GameObject& node = Object("SkillNode_" + std::to_string(perk._id));
        // Compares addresses: the node must point at the database's own perk, not at an equal
        // copy.
        EXPECT_EQ(node.GetComponent<UISkillTreeNode>()->GetSkillTreeNodeDB(), &perk);
        // The tree opens on its roots.
        if (perk._unlockDependenciesIds.empty()) {
            const Vector3 centre = node.GetPosition();
            EXPECT_TRUE(view.Contains({centre.x, centre.y})) << perk._id;
        }
        for (int32_t dependency : perk._unlockDependenciesIds) {
            EXPECT_NE(popup.GetGameObject().FindDescendant("SkillLink_" + std::to_string(dependency) + "_" +
                                                           std::to_string(perk._id)),
                      nullptr)
                << dependency << "->" << perk._id;
        }
    }
}

TEST_F(SkillTreeLayoutTest, ADragThatStartsOnANodeScrollsTheTreeWithoutSelectingIt) {
    OpenTree();
    // Perk 1 is a root, so it is in view when the tree opens and the touch can land on it.
    GameObject& node = Object("SkillNode_1");
    const Vector3 before = node.GetPosition();
    const Vector2 start{before.x, before.y};
    engine.GetInput().InjectTouchDown(1, start);
    Frames(1);
    // Six moves of 50 with a frame after each make a drag of 300 downwards. The finger lifts where
    // the last move ended, so the lift adds no distance.
    for (int step = 1; step <= 6; ++step) {
        engine.GetInput().InjectTouchMove(1, {start.x, start.y - 50.0f * static_cast<float>(step)});
        Frames(1);
    }
    engine.GetInput().InjectTouchUp(1, {start.x, start.y - 300.0f});
    Frames(2);
    // Scrolled towards the top of the tree: the content moved down under the finger.
    EXPECT_LT(node.GetPosition().y, before.y - 100.0f);
    EXPECT_EQ(Store().GetSelectedSkill(), nullptr);
    EXPECT_FALSE(Shown("SkillInfo"));
}

TEST_F(SkillTreeLayoutTest, RendersAFreshTreeABoughtBranchAndTheInfoPanel) {
    const char* dir = std::getenv("BW_UI_SCREENSHOT_DIR");
    const auto shot = [&](const std::string& name) {
        // The frame is stepped with or without a folder, so the pixel checks run the same way in
        // both cases.
        engine.StepFrame(STEP, true);
        if (dir != nullptr) engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
    };
    // OpenTree replaces treePopup, so objects fetched from the old popup must not be used after
    // this. The test keeps just a position and a colour across it.
    const auto reopen = [&] {
        treePopup->OnCloseButtonClick();
        Settle();
        OpenTree();
    };
    OpenTree();
    shot("skill_tree_fresh");
    // A root node is drawn in its available look: the same spot differs once it is bought.
    const Vector3 root = Object("SkillNode_1").GetPosition();
    const Color available = engine.ReadPixel({root.x, root.y + 60.0f});

    SetSkillPoints(3);
    // Unlocking costs nothing, so the three points are still there for perk 11, which needs 6 and
    // costs 2. Perk 15 still lacks a prerequisite, and 4 is already bought, which gives the panel
    // three different states.
    Unlock({1, 2, 4, 5, 6, 9, 8});
    reopen();
    shot("skill_tree_bought");
    EXPECT_NE(engine.ReadPixel({root.x, root.y + 60.0f}), available);
    Press(11);
    shot("skill_tree_info_learn");
    Press(15);
    shot("skill_tree_info_unreachable");
    Press(4);
    shot("skill_tree_info_bought");
    Object("TreeViewport").GetComponent<UiScrollView>()->ScrollToTop();
    shot("skill_tree_top");

    // The longest texts: French, a long description and the not-enough button.
    SetSkillPoints(0);
    Singleton<GameSettings>::Get()->SetLanguage(SystemLanguage::FRENCH);
    Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    // The popup is opened again after the texts are reloaded, so that it is built with the French
    // ones.
    reopen();
    // Its prerequisite, perk 2, is bought, so the missing points decide which button shows.
    Press(7);
    shot("skill_tree_info_not_enough_fr");
    EXPECT_TRUE(Shown("ButtonNotEnoughPoints"));
}

}  // namespace
}  // namespace bramblewick::testing
