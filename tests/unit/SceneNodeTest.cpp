// The node tree: dividers, the update walk while nodes change the tree, drawing order,
// activation hooks, insertion positions, path lookup and removal.
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes what happens to it into a shared journal; its update can run a scripted action.
class Probe : public SceneNode {
  public:
    // The parameter hides the member of the same name and is already moved from when the body
    // runs, so name is copied from this->label.
    Probe(std::string label, std::vector<std::string>& journal) : label(std::move(label)), journal(journal) {
        name = this->label;
    }
    ~Probe() override {
        journal.push_back("delete " + label);
        if (deleted != nullptr) *deleted = true;
    }
    bool update() override {
        journal.push_back("update " + label);
        // The script runs before keep is read, so it can decide during its own turn whether this
        // probe finishes.
        if (onUpdate) onUpdate();
        return keep;
    }
    void draw() override { journal.push_back("draw " + label); }
    void onActivate() override { journal.push_back("on " + label); }
    void onDeactivate() override { journal.push_back("off " + label); }

    std::string label;
    // Held by reference and written to even by the destructor, so the journal must outlive the
    // probe.
    std::vector<std::string>& journal;
    std::function<void()> onUpdate;
    bool keep = true;
    // Points at a flag of the test, which can still be read once the probe itself is gone.
    bool* deleted = nullptr;
};

class SceneNodeTest : public ::testing::Test {
  protected:
    // Nodes made here are owned by the fixture unless the tree deletes them first.
    Probe* make(const std::string& label) {
        auto* node = new Probe(label, journal);
        owned.push_back(node);
        return node;
    }
    // Call this for a probe that the tree or the test will delete; left in the list, it would be
    // deleted a second time by the fixture's destructor.
    void forget(Probe* node) { std::erase(owned, node); }
    // Runs after the test body, so a root local to the test is gone before its probes are. The
    // journal, a member, still exists while this body runs, and each deleted probe writes a last
    // entry there.
    ~SceneNodeTest() override {
        for (Probe* node : owned)
            delete node;
    }
    // Hands over the entries and leaves the journal empty, so each check sees only what happened
    // since the one before.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    static std::vector<std::string> labels(const std::vector<SceneNode*>& nodes) {
        std::vector<std::string> result;
        for (const SceneNode* node : nodes)
            result.push_back(node->name);
        return result;
    }

    std::vector<std::string> journal;
    std::vector<Probe*> owned;
};

using Journal = std::vector<std::string>;

TEST_F(SceneNodeTest, DividerRunsTheUpdateOnEveryNthVisitedTickButChildrenEveryTick) {
    SceneNode root;
    Probe* slow = make("slow");
    Probe* child = make("child");
    slow->divider = 2;
    root.addChild(slow);
    slow->addChild(child);
    for (int tick = 0; tick < 4; ++tick)
        root.updateChildren();
    // Ticks 1 and 3 give the child's entry alone, ticks 2 and 4 give slow's and then the child's:
    // six entries from four ticks.
    EXPECT_EQ(take(), (Journal{"update child", "update slow", "update child", "update child", "update slow",
                               "update child"}));
}

TEST_F(SceneNodeTest, InactiveTicksDoNotCountTowardsTheDivider) {
    SceneNode root;
    Probe* slow = make("slow");
    slow->divider = 2;
    root.addChild(slow);
    root.updateChildren(); // visited: 1
    slow->active = false;
    // If these five ticks counted, the count would be 6 here and the next tick, the 7th, would
    // pass slow by. It stays at 1, so the next visit is the 2nd and runs the update.
    for (int tick = 0; tick < 5; ++tick)
        root.updateChildren();
    slow->active = true;
    take();
    root.updateChildren(); // visited: 2
    EXPECT_EQ(take(), Journal{"update slow"});
}

TEST_F(SceneNodeTest, FinishedChildIsDeletedAfterItsChildrenHadTheirTickAndTheyLive) {
    SceneNode root;
    Probe* leaving = make("leaving");
    Probe* orphan = make("orphan");
    Probe* next = make("next");
    bool deleted = false;
    leaving->keep = false;
    leaving->deleted = &deleted;
    forget(leaving);
    root.addChild(leaving);
    root.addChild(next);
    // The orphan is not forgotten: deleting its parent leaves it alive, and the fixture still has
    // to delete it.
    leaving->addChild(orphan);
    root.updateChildren();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(take(), (Journal{"update leaving", "update orphan", "delete leaving", "update next"}));
    EXPECT_EQ(labels(root.children), Journal{"next"});
    EXPECT_EQ(root.find("leaving"), nullptr); // the link outlives the node but never hands it out
}

TEST_F(SceneNodeTest, FinishedChildListedTwiceLosesBothEntriesAndIsDeletedOnce) {
    SceneNode root;
    Probe* first = make("first");
    Probe* twice = make("twice");
    Probe* last = make("last");
    twice->keep = false;
    forget(twice);
    root.addChild(first);
    root.addChild(twice);
    root.addChild(last);
    root.addChild(twice);
    root.updateChildren();
    // The first of the two entries finishes at index 1. Both go at once, the list is then first,
    // last, and the walk carries on with last instead of meeting a deleted node at the end.
    EXPECT_EQ(take(), (Journal{"update first", "update twice", "delete twice", "update last"}));
    EXPECT_EQ(labels(root.children), (Journal{"first", "last"}));
}

TEST_F(SceneNodeTest, SecondEntryOfAChildFinishingHandsOnToTheEntryAfterIt) {
    // The entry before the finishing one is "mid"; the walk goes on with what follows "mid"
    // once both entries of the finished child are gone.
    SceneNode root;
    Probe* twice = make("twice");
    Probe* mid = make("mid");
    Probe* last = make("last");
    forget(twice);
    int visits = 0;
    // The first visit makes visits 1 and keeps the node; the second makes it 2 and finishes it,
    // now from its later entry.
    twice->onUpdate = [&] { twice->keep = ++visits < 2; };
    root.addChild(twice);
    root.addChild(mid);
    root.addChild(twice);
    root.addChild(last);
    // The finish comes at index 2 of four entries. With both entries gone only mid and last
    // remain, so index 2 lies past the end, yet last must still have its turn.
    root.updateChildren();
    EXPECT_EQ(take(), (Journal{"update twice", "update mid", "update twice", "delete twice", "update last"}));
    EXPECT_EQ(labels(root.children), (Journal{"mid", "last"}));
}

TEST_F(SceneNodeTest, ChangesDuringTheWalkFollowTheWalkersPlace) {
    // A node appended behind the walker runs in the same pass; one inserted in front of it waits
    // for the next tick; nobody runs twice or is skipped although the list shifted under it.
    SceneNode root;
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* c = make("c");
    Probe* front = make("front");
    Probe* back = make("back");
    Probe* own = make("own");
    root.addChild(a);
    root.addChild(b);
    root.addChild(c);
    b->onUpdate = [&] {
        root.insertChild(front, 0);
        root.addChild(back);
        b->addChild(own);
        // Clearing the script keeps the second pass from inserting front, back and own again.
        b->onUpdate = nullptr;
    };
    root.updateChildren();
    // Inserting front moves b from index 1 to 2, so the walk must go on at 3 with c; going on at 2
    // would run b twice. The node own runs in this pass too, since children are visited after
    // their parent's update.
    EXPECT_EQ(take(), (Journal{"update a", "update b", "update own", "update c", "update back"}));
    root.updateChildren();
    EXPECT_EQ(take(),
              (Journal{"update front", "update a", "update b", "update own", "update c", "update back"}));
}

TEST_F(SceneNodeTest, FinishedChildThatInsertedInFrontOfItselfHandsOnToItsSuccessor) {
    SceneNode root;
    Probe* a = make("a");
    Probe* leaving = make("leaving");
    Probe* z = make("z");
    Probe* inserted = make("inserted");
    forget(leaving);
    leaving->keep = false;
    // Index 1 is leaving's own place: it moves to 2 and z to 3. Once leaving is deleted z is back
    // at 2, and that is where the walk has to go on; inserted, now behind the walker, gets no turn
    // in this pass.
    leaving->onUpdate = [&] { root.insertChild(inserted, 1); };
    root.addChild(a);
    root.addChild(leaving);
    root.addChild(z);
    root.updateChildren();
    EXPECT_EQ(take(), (Journal{"update a", "update leaving", "delete leaving", "update z"}));
    EXPECT_EQ(labels(root.children), (Journal{"a", "inserted", "z"}));
}

TEST_F(SceneNodeTest, RemovingALaterSiblingDuringTheWalkSkipsIt) {
    SceneNode root;
    Probe* killer = make("killer");
    Probe* victim = make("victim");
    Probe* last = make("last");
    forget(victim);
    // The victim is deleted within the killer's turn, before the walk reaches it, so the walk must
    // follow the list as it now stands and not a copy taken at the start.
    killer->onUpdate = [&] { root.removeChild(victim, true); };
    root.addChild(killer);
    root.addChild(victim);
    root.addChild(last);
    root.updateChildren();
    EXPECT_EQ(take(), (Journal{"update killer", "delete victim", "update last"}));
}

TEST_F(SceneNodeTest, DrawsParentsFirstAndSkipsInactiveSubtreesUnlessForced) {
    SceneNode root;
    Probe* a = make("a");
    Probe* aChild = make("a1");
    Probe* off = make("off");
    Probe* offChild = make("off1");
    root.addChild(a);
    a->addChild(aChild);
    root.addChild(off);
    off->addChild(offChild);
    off->active = false;
    // The child off1 is itself active; it stays undrawn because its inactive parent cuts off the
    // whole subtree.
    root.drawChildren(false);
    EXPECT_EQ(take(), (Journal{"draw a", "draw a1"}));
    root.drawChildren(true);
    EXPECT_EQ(take(), (Journal{"draw a", "draw a1", "draw off", "draw off1"}));
    // The forced draw left off inactive, and updating has no such override: off and off1 get no
    // turn.
    root.updateChildren();
    EXPECT_EQ(take(), (Journal{"update a", "update a1"}));
}

TEST_F(SceneNodeTest, ActivationHooksRunOnEveryCallDepthFirst) {
    SceneNode root;
    Probe* a = make("a");
    Probe* a1 = make("a1");
    Probe* b = make("b");
    root.addChild(a);
    a->addChild(a1);
    root.addChild(b);
    // The node is active already, yet its hook runs again; the call stays with this one node and
    // does not reach a1.
    a->setActive(true);
    EXPECT_EQ(take(), Journal{"on a"});
    root.setDescendantsActive(false);
    // Here the whole subtree is switched, each parent before its children, while root itself gets
    // no change.
    EXPECT_EQ(take(), (Journal{"off a", "off a1", "off b"}));
    EXPECT_FALSE(a1->active);
    EXPECT_TRUE(root.active);
}

TEST_F(SceneNodeTest, InsertPositionsWrapThroughTheEndMarker) {
    struct Case {
        int position;
        int expectedIndex;
    };
    // Five children and the end marker make six places, so positions count round by 6: 5 appends,
    // 6 comes back to 0 and 8 gives 2. A negative position does not wrap: -3 goes to the front,
    // not to 3.
    for (const Case& c : {Case{2, 2}, Case{5, 5}, Case{6, 0}, Case{0, 0}, Case{-3, 0}, Case{8, 2}}) {
        SceneNode root;
        for (int i = 0; i < 5; ++i)
            root.addChild(make(std::string("n").append(std::to_string(i))));
        Probe* added = make("added");
        root.insertChild(added, c.position);
        const auto at = std::find(root.children.begin(), root.children.end(), added) - root.children.begin();
        EXPECT_EQ(at, c.expectedIndex) << "position " << c.position;
        EXPECT_EQ(root.children.size(), 6u);
        // Inserting sets the link to the parent as well, not just the list entry.
        EXPECT_EQ(added->find(".."), &root);
    }
}

TEST_F(SceneNodeTest, PathLookup) {
    SceneNode root;
    Probe* game = make("game");
    Probe* ship = make("playership");
    Probe* older = make("enemy");
    // Two siblings share a name so that the lookups can be told apart: find gives the one added
    // last, findChildren gives both in list order.
    Probe* newer = make("enemy");
    root.addChild(game);
    game->addChild(ship);
    game->addChild(older);
    game->addChild(newer);
    struct Case {
        const SceneNode* from;
        std::string path;
        const SceneNode* expected;
    };
    // An empty path is the node itself and one trailing slash is allowed, but a leading or doubled
    // slash finds nothing. A single dot has no special meaning, case matters, and going above the
    // root gives null.
    const Case cases[] = {
        {ship, "", ship},
        {&root, "..", nullptr},
        {ship, "..", game},
        {ship, "../..", &root},
        {ship, "../enemy", newer},
        {&root, "game/", game},
        {&root, "/game", nullptr},
        {&root, "game//playership", nullptr},
        {ship, ".", nullptr},
        {&root, "Game", nullptr},
        {ship, "../../game/playership", ship},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->find(c.path), c.expected) << "'" << c.path << "'";
    // The vector starts with a stray entry to show that findChildren replaces the contents and
    // does not append.
    std::vector<SceneNode*> found{&root};
    game->findChildren("enemy", found);
    EXPECT_EQ(found, (std::vector<SceneNode*>{older, newer}));
    EXPECT_TRUE(game->hasChildNamed("playership"));
    // A name must match in full; the beginning of one is not enough.
    EXPECT_FALSE(game->hasChildNamed("playershi"));
}

TEST_F(SceneNodeTest, ALinkNeverHandsOutADeletedNodeNorANewOneAtItsAddress) {
    SceneNode root;
    Probe* gone = make("viewport");
    root.addChild(gone);
    // Without deletion the node only leaves the list, and freeing it stays with the caller.
    root.removeChild(gone, false);
    EXPECT_EQ(root.find("viewport"), gone); // removed but alive: the link still works
    forget(gone);
    delete gone;
    EXPECT_EQ(root.find("viewport"), nullptr);
    // Whatever the allocator hands out next, even at the same address, is not that node.
    for (int i = 0; i < 8; ++i) {
        Probe* other = make("other");
        EXPECT_EQ(root.find("viewport"), nullptr);
        forget(other);
        delete other;
    }
    take();
}

TEST_F(SceneNodeTest, RemovalTakesEveryEntryAndDeletesOnlyWhenAsked) {
    SceneNode root;
    Probe* twice = make("bonus");
    Probe* keepMe = make("hud");
    Probe* bonus = make("bonus");
    root.addChild(twice);
    root.addChild(keepMe);
    root.addChild(twice);
    root.removeChild(twice, false);
    EXPECT_EQ(labels(root.children), Journal{"hud"});
    root.addChild(bonus);
    root.addChild(twice);
    forget(bonus);
    forget(twice);
    root.removeChildrenNamed("bonus", true);
    EXPECT_EQ(labels(root.children), Journal{"hud"});
    // Both probes carry the same label, so these are two different nodes, each deleted once.
    EXPECT_EQ(take(), (Journal{"delete bonus", "delete bonus"}));
    root.removeChild(nullptr, true); // nothing to delete, nothing listed: no harm
    EXPECT_EQ(root.children.size(), 1u);
}

} // namespace
