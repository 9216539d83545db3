/*
 * Builds the skill tree popup and works out where its perks go. LayoutSkillTree is plain
 * arithmetic on the perk database: it derives rows from the prerequisites, orders the perks within
 * them and then finds horizontal positions. BuildTree turns those results into coordinates in the
 * scrolled content and creates the nodes and links there. The builders fill in the fields of one
 * UISkillTreeStore, which exists before them because the button callbacks refer to it. Looks and
 * buttons for different states are built on top of each other, and the choice between them is not
 * made here.
 */
#include "content/templates/screens/SkillTreeTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include "content/templates/ui/UiLayout.h"
#include "platform/engine/RectMask.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/skilltree/UISkillTreeLink.h"
#include "ui/screens/skilltree/UISkillTreeNode.h"
#include "ui/screens/skilltree/UISkillTreeStore.h"
#include "ui/popups/UiScrollView.h"

namespace bramblewick {

using namespace ui_layout;

namespace {

// The popup and its three parts, in the panel's own units (origin at its centre).
constexpr Vector2 PANEL_SIZE{1030.0f, 1788.0f};
constexpr Vector2 PANEL_POSITION{0.0f, -30.0f};
// The bands below the header do not overlap: the viewport covers y from -260 to 660 and the
// information area from -864 to -280, with 20 units between them, while the 120-unit header button
// reaches down to 675. Changing one height means moving the neighbouring centres too.
constexpr float HEADER_Y = 735.0f;
constexpr Vector2 VIEWPORT_SIZE{920.0f, 920.0f};
constexpr float VIEWPORT_Y = 200.0f;
constexpr Vector2 INFO_SIZE{920.0f, 584.0f};
constexpr float INFO_Y = -572.0f;

// The tree inside the viewport.
constexpr float NODE_SIZE = 150.0f;
constexpr float PERK_ICON_SIZE = 100.0f;
// Both spacings run from centre to centre, so 150-unit nodes are left gaps of 30 units across and
// 55 units up. A crowded row may be packed closer than this, but the distance between rows is
// fixed.
constexpr float COLUMN_SPACING = 180.0f;
constexpr float ROW_SPACING = 205.0f;
constexpr float TREE_MARGIN = 35.0f;
constexpr float LINK_THICKNESS = 30.0f;

// Tints the perk picture of the locked look alone; the available and bought looks pass plain
// white.
constexpr Color LOCKED_ICON_TINT{0.62f, 0.60f, 0.58f, 0.85f};
constexpr Color GROVE_TINT{0.42f, 0.58f, 0.30f, 0.16f};
constexpr Color SELECTION_TINT{1.0f, 0.92f, 0.55f, 0.95f};

constexpr const char* SKILL_POINT_ICON = "Images/Icons/icon_skill_point";
constexpr const char* SUCCESS_SOUND = "skill_bought";

// The picture of each perk type, in SkillPerk::SkillType order.
constexpr const char* PERK_ICONS[SkillPerk::MAX] = {
    "Images/SkillTree/perk_warehouse",  "Images/SkillTree/perk_arena",      "Images/SkillTree/perk_discount",
    "Images/SkillTree/perk_productivity", "Images/SkillTree/perk_gift_chance", "Images/SkillTree/perk_offline",
    "Images/SkillTree/perk_level_up",
};

// An index past the table falls back to the first picture, and a negative value becomes a huge
// index and does the same. Raising SkillPerk::MAX without adding a picture would leave a null
// entry at the end, which this check lets through.
const char* PerkIcon(SkillPerk::SkillType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(PERK_ICONS) ? PERK_ICONS[index] : PERK_ICONS[0];
}

// Calls a member of a component made in the same template once it is clicked.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    // The closure keeps a Ref instead of the component's address and asks it again at each click;
    // if Get returns null, the click does nothing.
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

GameObject& Icon(GameObject& parent, const std::string& name, const std::string& path, Vector2 position, float size) {
    GameObject& icon = Node(parent, name, CENTER, position, {size, size});
    Picture(icon, path).SetRaycastTarget(false);
    return icon;
}

// ---- the tree layout ----

// The positions closest to `desired` (in order, left to right) that keep neighbours `spacing`
// apart: with z = x - k * spacing the constraint is a non-decreasing z, whose least-squares fit is
// the pooled adjacent violators' mean of each run.
std::vector<float> SpreadInOrder(const std::vector<float>& desired, float spacing) {
    // A run of neighbours packed at exactly the spacing. Keeping the sum and the count, not the
    // mean, lets two runs merge with the right weights.
    struct Block {
        float sum;
        std::size_t count;
        float Mean() const { return sum / static_cast<float>(count); }
    };
    // For example, two perks that both want x = 0 at a spacing of 180 give z = 0 and -180. The
    // first is larger, so they pool into one run of mean -90 and end up at -90 and 90, equally far
    // from where they wanted to be.
    std::vector<Block> blocks;
    for (std::size_t k = 0; k < desired.size(); ++k) {
        blocks.push_back({desired[k] - static_cast<float>(k) * spacing, 1});
        // Merging lowers the mean of the earlier run, which may then fall below the run before it,
        // so this has to repeat until the means no longer decrease.
        while (blocks.size() >= 2 && blocks[blocks.size() - 2].Mean() > blocks.back().Mean()) {
            const Block last = blocks.back();
            blocks.pop_back();
            blocks.back().sum += last.sum;
            blocks.back().count += last.count;
        }
    }
    std::vector<float> placed;
    placed.reserve(desired.size());
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.count; ++i) {
            // The size read before the push is the index of the element being placed, so this adds
            // back the k * spacing taken off above.
            placed.push_back(block.Mean() + static_cast<float>(placed.size()) * spacing);
        }
    }
    return placed;
}

}  // namespace

// Works on indices into perks, so parents, children, row, key and x all describe the same perk at
// the same index. The pointers lead into the tree's own list, which must not change while this
// runs.
std::vector<SkillTreePlacement> LayoutSkillTree(const SkillTree& tree, float spacing, float width) {
    std::vector<const SkillPerk*> perks;
    std::map<int32_t, std::size_t> indexOf;
    for (const SkillPerk& perk : tree._skillTreeDB) {
        // The emplace fails for an id already seen, so indices are given out without gaps and a
        // later duplicate contributes neither a node nor prerequisites.
        if (indexOf.emplace(perk._id, perks.size()).second) perks.push_back(&perk);
    }
    const std::size_t n = perks.size();
    std::vector<std::vector<std::size_t>> parents(n);
    std::vector<std::vector<std::size_t>> children(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (int32_t dependency : perks[i]->_unlockDependenciesIds) {
            const auto found = indexOf.find(dependency);
            if (found == indexOf.end() || found->second == i) continue;
            const std::size_t p = found->second;
            // A prerequisite listed twice counts once; otherwise it would pull with double weight
            // in the means below.
            if (std::find(parents[i].begin(), parents[i].end(), p) != parents[i].end()) continue;
            parents[i].push_back(p);
            children[p].push_back(i);
        }
    }

    // Rows: one above the highest prerequisite. A cycle in broken data stops at the last row.
    std::vector<std::size_t> row(n, 0);
    // One pass may settle just one more row when perks are listed before their prerequisites, so a
    // chain can need nearly n passes. A perk with prerequisites in rows 0 and 2 ends in row 3.
    for (std::size_t pass = 0; pass < n; ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t p : parents[i]) {
                // The cap keeps the row number below n whatever the data holds. Two perks that
                // require each other both end in row 1, which leaves row 0 empty, so the steps
                // below must accept empty rows.
                const std::size_t above = std::min(row[p] + 1, n - 1);
                if (above > row[i]) {
                    row[i] = above;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    std::size_t rowCount = 0;
    for (std::size_t r : row) rowCount = std::max(rowCount, r + 1);
    std::vector<std::vector<std::size_t>> rows(rowCount);
    for (std::size_t i = 0; i < n; ++i) rows[row[i]].push_back(i);

    // Order within the rows: each perk by the mean place of its neighbours in the rows below
    // (sweeping up) or above (sweeping down), which keeps most links from crossing.
    std::vector<float> key(n, 0.0f);
    // A place is stored as a fraction of the row, which makes rows of different sizes comparable:
    // a single perk gets 0.5, a pair gets 0.25 and 0.75.
    const auto setKeys = [&](const std::vector<std::size_t>& members) {
        for (std::size_t k = 0; k < members.size(); ++k) {
            key[members[k]] = (static_cast<float>(k) + 0.5f) / static_cast<float>(members.size());
        }
    };
    for (const auto& members : rows) setKeys(members);
    const auto reorder = [&](std::vector<std::size_t>& members, const std::vector<std::vector<std::size_t>>& links) {
        std::vector<std::pair<float, std::size_t>> keyed;
        for (std::size_t m : members) {
            float sum = 0.0f;
            for (std::size_t other : links[m]) sum += key[other];
            // The linked perks may lie several rows away, since a prerequisite need not be in the
            // row directly below. A perk without links in this direction keeps its own key.
            keyed.emplace_back(links[m].empty() ? key[m] : sum / static_cast<float>(links[m].size()), m);
        }
        // A stable sort leaves perks with equal means in their present order, so ties do not
        // shuffle from sweep to sweep. The keys are renewed straight after it, and the next row in
        // the sweep already uses them.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < members.size(); ++k) members[k] = keyed[k].second;
        setKeys(members);
    };
    constexpr int ORDER_SWEEPS = 4;
    for (int sweep = 0; sweep < ORDER_SWEEPS; ++sweep) {
        for (std::size_t r = 1; r < rowCount; ++r) reorder(rows[r], parents);
        // Counts down without an unsigned underflow reaching the index: r runs from rowCount - 1
        // to 1 and the row handled is r - 1. The top row is left out, and with no rows at all the
        // body is not entered.
        for (std::size_t r = rowCount; r-- > 1;) reorder(rows[r - 1], children);
    }
    // One more upward sweep, so that above the bottom row the order is finally set by the
    // prerequisites and not by the children.
    for (std::size_t r = 1; r < rowCount; ++r) reorder(rows[r], parents);

    // Horizontal places: rows start evenly spread, then each perk is drawn towards the mean of its
    // neighbours, keeping the order and the spacing of its row.
    const float halfWidth = width / 2.0f;
    // With the popup's width of 730 and spacing of 180, five perks need 720 and keep the full
    // spacing, while six are squeezed to 730 / 5 = 146. A single perk has no gap to shrink, and
    // the test also avoids dividing by zero.
    const auto rowSpacing = [&](std::size_t members) {
        return members > 1 ? std::min(spacing, width / static_cast<float>(members - 1)) : spacing;
    };
    std::vector<float> x(n, 0.0f);
    for (const auto& members : rows) {
        const float s = rowSpacing(members.size());
        for (std::size_t k = 0; k < members.size(); ++k) {
            x[members[k]] = (static_cast<float>(k) - static_cast<float>(members.size() - 1) / 2.0f) * s;
        }
    }
    // Moves one row towards the current x of its linked perks. Only x changes; the order fixed by
    // the sweeps above stays as it is, because SpreadInOrder keeps it.
    const auto place = [&](const std::vector<std::size_t>& members,
                           const std::vector<std::vector<std::size_t>>& links) {
        // Without this, size() - 1 below would wrap around for a row that a cycle left empty.
        if (members.empty()) return;
        std::vector<float> desired;
        for (std::size_t m : members) {
            float sum = 0.0f;
            for (std::size_t other : links[m]) sum += x[other];
            desired.push_back(links[m].empty() ? x[m] : sum / static_cast<float>(links[m].size()));
        }
        const float s = rowSpacing(members.size());
        const std::vector<float> placed = SpreadInOrder(desired, s);
        // Each place clamped to where it still leaves room for its neighbours; the bounds step by
        // the spacing, so the clamped row keeps it.
        const float last = static_cast<float>(members.size() - 1);
        for (std::size_t k = 0; k < members.size(); ++k) {
            const float index = static_cast<float>(k);
            // For a pair at spacing 180 in a width of 730, the first may lie in [-365, 185] and
            // the second in [-185, 365]. The lower bound does not exceed the upper one because
            // rowSpacing limits the whole row to the width, and std::clamp relies on that.
            x[members[k]] = std::clamp(placed[k], -halfWidth + index * s, halfWidth - (last - index) * s);
        }
    };
    constexpr int PLACE_SWEEPS = 4;
    for (int sweep = 0; sweep < PLACE_SWEEPS; ++sweep) {
        for (std::size_t r = 1; r < rowCount; ++r) place(rows[r], parents);
        for (std::size_t r = rowCount; r-- > 1;) place(rows[r - 1], children);
    }
    for (std::size_t r = 1; r < rowCount; ++r) place(rows[r], parents);

    // The whole tree centred in the width it may use.
    if (n > 0) {
        // Extremes of -100 and 300 give a shift of -100 and end at -200 and 200. The clamped
        // positions span at most the width, so centring keeps them inside it. The check on n
        // matters because an empty x has no extremes to dereference.
        const auto [lowest, highest] = std::minmax_element(x.begin(), x.end());
        const float shift = -(*lowest + *highest) / 2.0f;
        for (float& value : x) value += shift;
    }

    std::vector<SkillTreePlacement> placements;
    placements.reserve(n);
    // The result follows the order of the database, not that of the rows, so callers should look
    // perks up by id.
    for (std::size_t i = 0; i < n; ++i) {
        placements.push_back({perks[i]->_id, static_cast<int32_t>(row[i]), x[i]});
    }
    return placements;
}

namespace {

// ---- the popup ----

// A perk's node: its three looks, each with the perk's picture, under a transparent hit area.
UISkillTreeNode& BuildNode(GameObject& parent, const SkillPerk& perk, Vector2 position) {
    GameObject& object = Node(parent, "SkillNode_" + std::to_string(perk._id), CENTER, position,
                              {NODE_SIZE, NODE_SIZE});
    auto& hit = object.AddComponent<Image>();
    // The invisible image spans the whole node and gives the button its area; the pictures in the
    // looks ignore raycasts, so they cannot take the click from it.
    hit.SetColor(Color::Clear());
    auto& node = object.AddComponent<UISkillTreeNode>();
    node._skillTreeNodeId = perk._id;
    object.AddComponent<Button>().OnClick().AddListener(Bind(node, &UISkillTreeNode::OnSkillPress));

    const auto look = [&](const char* name, const char* frame, Color iconTint) -> GameObject& {
        GameObject& visual = Fill(object, name);
        Picture(visual, frame).SetRaycastTarget(false);
        GameObject& icon = Icon(visual, "Perk", PerkIcon(perk._type), {0.0f, 0.0f}, PERK_ICON_SIZE);
        icon.GetComponent<Image>()->SetColor(iconTint);
        return visual;
    };
    node._disabledGO = look("Disabled", "Images/SkillTree/node_locked", LOCKED_ICON_TINT);
    node._enabledGO = look("Enabled", "Images/SkillTree/node_available", Color::White());
    node._purchasedGO = look("Purchased", "Images/SkillTree/node_bought", Color::White());
    return node;
}

// A link from a prerequisite to the perk it leads to: a stretched bar turned along the line
// between the two node centres.
void BuildLink(GameObject& parent, const SkillPerk& from, const SkillPerk& to, Vector2 start, Vector2 end) {
    // For a step of 180 across and 205 up, the bar is about 272.8 long and turned by about 48.7
    // degrees around the midpoint. A perk straight above its prerequisite gives 205 and 90
    // degrees.
    const Vector2 delta{end.x - start.x, end.y - start.y};
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    GameObject& object = Node(parent, "SkillLink_" + std::to_string(from._id) + "_" + std::to_string(to._id), CENTER,
                              {(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f}, {length, LINK_THICKNESS});
    constexpr float DEGREES_PER_RADIAN = 57.29578f;
    object.SetLocalRotation(std::atan2(delta.y, delta.x) * DEGREES_PER_RADIAN);
    auto& link = object.AddComponent<UISkillTreeLink>();
    // The link carries the id of the perk it leads to, so all links into one perk share it; the
    // object name has both ids and tells them apart.
    link._skillTreeNodeId = to._id;
    const auto look = [&](const std::string& name, const std::string& path) -> GameObject& {
        GameObject& visual = Fill(object, name);
        Picture(visual, path, 16.0f).SetRaycastTarget(false);
        return visual;
    };
    link._disabledGO = look("Disabled", "Images/SkillTree/link_locked");
    link._enabledGO = look("Enabled", "Images/SkillTree/link_available");
    // The index goes into both the object name and the picture path, so enlarging _purchasedGO
    // calls for a further numbered picture.
    for (std::size_t type = 0; type < link._purchasedGO.size(); ++type) {
        link._purchasedGO[type] = look("Bought_" + std::to_string(type),
                                       "Images/SkillTree/link_bought_" + std::to_string(type));
    }
}

// The scrolling tree: links under the nodes, roots at the bottom, first shown from the roots.
void BuildTree(GameObject& panel, UISkillTreeStore& store) {
    GameObject& viewport = Node(panel, "TreeViewport", CENTER, {0.0f, VIEWPORT_Y}, VIEWPORT_SIZE);
    auto& grove = viewport.AddComponent<Image>();
    grove.SetColor(GROVE_TINT);
    viewport.AddComponent<RectMask>();
    auto& scroll = viewport.AddComponent<UiScrollView>();

    const SkillTree* tree = UISkillTreeNode::GetSkillTree();
    // The width is for node centres: 920 - 150 - 40 = 730, so a node at the outermost centre, 365,
    // reaches 440 and stays 20 units inside the viewport's edge at 460. Without a tree the
    // placements stay empty.
    const std::vector<SkillTreePlacement> placements =
        tree != nullptr ? LayoutSkillTree(*tree, COLUMN_SPACING, VIEWPORT_SIZE.x - NODE_SIZE - 2.0f * 20.0f)
                        : std::vector<SkillTreePlacement>{};
    int32_t rows = 0;
    for (const SkillTreePlacement& placement : placements) rows = std::max(rows, placement._row + 1);
    const float treeHeight = static_cast<float>(std::max(rows - 1, 0)) * ROW_SPACING + NODE_SIZE + 2.0f * TREE_MARGIN;
    // Four rows need 3 * 205 + 150 + 70 = 835, less than the viewport, so the content is 920 high
    // and starts at offset 0. Five rows need 1040, and the content starts 120 units up, which
    // brings its lower edge to the viewport's.
    const float contentHeight = std::max(treeHeight, VIEWPORT_SIZE.y);
    // Anchored to the viewport's top; scrolled down to its end, so the roots show first.
    GameObject& content = Node(viewport, "TreeContent", TOP, {0.0f, contentHeight - VIEWPORT_SIZE.y},
                               {VIEWPORT_SIZE.x, contentHeight}, TOP);
    scroll._content = content.GetComponent<RectTransform>();

    // Centre of row 0, measured from the middle of the content: -410 for a height of 1040. Row 4
    // then lies at 410, which leaves the same margin at the top.
    const float bottom = -contentHeight / 2.0f + TREE_MARGIN + NODE_SIZE / 2.0f;
    std::map<int32_t, Vector2> positions;
    for (const SkillTreePlacement& placement : placements) {
        positions[placement._id] = {placement._x, bottom + static_cast<float>(placement._row) * ROW_SPACING};
    }

    // Both layers fill the content, so one set of positions is valid in either. Links must be made
    // first to lie beneath the nodes.
    GameObject& links = Fill(content, "Links");
    GameObject& nodes = Fill(content, "Nodes");
    // Made before the nodes so that it lies behind them. At 232.5 units it sticks out about 41
    // units on each side of a node.
    GameObject& marker = Node(nodes, "Selection", CENTER, {0.0f, 0.0f}, {NODE_SIZE * 1.55f, NODE_SIZE * 1.55f});
    Picture(marker, "Images/UI/rays").SetRaycastTarget(false);
    marker.GetComponent<Image>()->SetColor(SELECTION_TINT);
    store._selectionMarker = marker;
    // By now the viewport, the content and the marker are connected, so the popup still opens with
    // an empty tree area.
    if (tree == nullptr) return;
    for (const SkillPerk& perk : tree->_skillTreeDB) {
        const auto here = positions.find(perk._id);
        // The node's name doubles as the record of what has been built, so a repeated id is
        // skipped together with its links.
        if (here == positions.end() || nodes.Find("SkillNode_" + std::to_string(perk._id)) != nullptr) continue;
        for (int32_t dependency : perk._unlockDependenciesIds) {
            // Positions come from the map and not from finished nodes, so a prerequisite may stand
            // later in the database than the perk that needs it.
            const auto there = positions.find(dependency);
            const SkillPerk* from = tree->GetSkillById(dependency);
            if (there == positions.end() || from == nullptr || dependency == perk._id) continue;
            BuildLink(links, *from, perk, there->second, here->second);
        }
        BuildNode(nodes, perk, here->second);
    }
}

// The pressed perk: its picture, description, price and the one button that applies.
void BuildInfo(GameObject& panel, UISkillTreeStore& store) {
    GameObject& area = Node(panel, "InfoArea", CENTER, {0.0f, INFO_Y}, INFO_SIZE);
    // Lies in the area itself, behind the information that fills the same space, so it comes into
    // view once SkillInfo is hidden.
    Label(area, "Hint", "UISkillTree_hint", {0.0f, 0.0f}, {INFO_SIZE.x - 120.0f, 200.0f}, 50.0f, INK);

    GameObject& info = Fill(area, "SkillInfo");
    Picture(info, "Images/UI/panel", 96.0f).SetPreserveAspect(false);
    store._skillInfo = info;

    const Vector2 iconPosition{-INFO_SIZE.x / 2.0f + 150.0f, 105.0f};
    GameObject& iconFrame = Node(info, "TypeFrame", CENTER, iconPosition, {200.0f, 200.0f});
    Picture(iconFrame, "Images/SkillTree/node_bought").SetRaycastTarget(false);
    // The index is the perk type and goes into PERK_ICONS unchecked, so _icons must not have more
    // entries than that table.
    for (std::size_t type = 0; type < store._icons.size(); ++type) {
        store._icons[type] = Icon(iconFrame, "TypeIcon_" + std::to_string(type),
                                  PERK_ICONS[type], {0.0f, 0.0f}, 134.0f);
    }
    // The text takes what the 200-unit frame leaves free: from -180, which is 30 units right of
    // the frame, to 390, so 570 units wide around x = 105.
    const float textLeft = iconPosition.x + 130.0f;
    const float textRight = INFO_SIZE.x / 2.0f - 70.0f;
    store._skillDescriptionText = Label(info, "Description", "", {(textLeft + textRight) / 2.0f, 115.0f},
                                        {textRight - textLeft, 260.0f}, 44.0f, INK, Text::Anchor::MiddleLeft);

    // The price: the "Cost" label and the icon go away together for a bought perk.
    GameObject& cost = Node(info, "SkillCostIcon", CENTER, {-60.0f, -70.0f}, {284.0f, 90.0f});
    Icon(cost, "Icon", SKILL_POINT_ICON, {100.0f, 0.0f}, 84.0f);
    Label(cost, "CostLabel", "UISkillTree_cost", {-42.0f, 0.0f}, {200.0f, 80.0f}, 48.0f, INK,
          Text::Anchor::MiddleRight);
    store._skillPointIcon = cost;
    // The number is a child of the panel and not of the cost object, so hiding that object does
    // not hide the number.
    store._skillCostText = Label(info, "SkillCost", "", {150.0f, -66.0f}, {120.0f, 90.0f}, 60.0f, INK,
                                 Text::Anchor::MiddleLeft);

    // The three buttons below share this place and size, so switching between them does not move
    // anything; showing more than one would stack them. Each has its own handler.
    const Vector2 buttonPosition{0.0f, -185.0f};
    const Vector2 buttonSize{600.0f, 120.0f};
    ButtonStyle learn;
    learn.icon = SKILL_POINT_ICON;
    learn.labelKey = "UISkillTree_buy";
    store._purchaseButton = MakeButton(info, "ButtonLearn", CENTER, buttonPosition, buttonSize, learn,
                                       Bind(store, &UISkillTreeStore::OnPurchaseSkillButtonClick))
                                .GetGameObject();
    ButtonStyle notEnough;
    notEnough.sprite = "Images/UI/button_grey";
    notEnough.icon = SKILL_POINT_ICON;
    notEnough.labelKey = "UISkillTree_not_enough";
    notEnough.fontSize = 46.0f;
    store._notEnoughPointsButton = MakeButton(info, "ButtonNotEnoughPoints", CENTER, buttonPosition, buttonSize,
                                              notEnough, Bind(store, &UISkillTreeStore::OnNotEnoughPointsButtonClick))
                                       .GetGameObject();
    ButtonStyle unreachable;
    unreachable.sprite = "Images/UI/button_grey";
    unreachable.icon = "Images/Icons/icon_lock";
    unreachable.labelKey = "UISkillTree_unreachable";
    store._unreachableButton = MakeButton(info, "ButtonUnreachable", CENTER, buttonPosition, buttonSize, unreachable,
                                          Bind(store, &UISkillTreeStore::OnUnreachableButtonClick))
                                   .GetGameObject();
}

void BuildSkillTreeStore(GameObject& root) {
    FillRoot(root);
    // Has to exist before the parts below, which bind their clicks to it and write into its
    // fields.
    auto& store = root.AddComponent<UISkillTreeStore>();
    store._onPurchaseSkillPointSuccess = SUCCESS_SOUND;
    GameObject& panel = Panel(root, PANEL_POSITION, PANEL_SIZE, "UISkillTree_title");
    Node(panel, UIPopup::CLOSE_PIVOT_NAME, CENTER, {PANEL_SIZE.x / 2.0f - 30.0f, PANEL_SIZE.y / 2.0f - 30.0f},
         {10.0f, 10.0f});

    // The player's skill points and the way to get more.
    GameObject& plaque = Node(panel, "SkillPoints", CENTER, {-235.0f, HEADER_Y}, {340.0f, 110.0f});
    Picture(plaque, "Images/UI/bar_frame", 32.0f).SetRaycastTarget(false);
    Icon(plaque, "Icon", SKILL_POINT_ICON, {-115.0f, 4.0f}, 100.0f);
    store._currentSkillPointsText = Label(plaque, "SkillPointsAmount", "", {45.0f, 4.0f}, {200.0f, 100.0f}, 64.0f,
                                          CREAM, Text::Anchor::MiddleCenter, 4.0f);
    ButtonStyle more;
    more.sprite = "Images/UI/button_blue";
    more.icon = "Images/Icons/icon_plus";
    more.labelKey = "UISkillTree_add_points";
    more.fontSize = 44.0f;
    MakeButton(panel, "ButtonGetSkillPoints", CENTER, {215.0f, HEADER_Y}, {460.0f, 120.0f}, more,
               Bind(store, &UISkillTreeStore::OnAddSkillPointsClick));

    BuildTree(panel, store);
    BuildInfo(panel, store);
}

}  // namespace

// Hands over the function without calling it, so the perk database is first read when the popup is
// built, not at registration.
void RegisterSkillTreeTemplates(TemplateRegistry& registry) {
    registry.Register(UISkillTreeStore::PREFAB_PATH, BuildSkillTreeStore);
}

}  // namespace bramblewick
