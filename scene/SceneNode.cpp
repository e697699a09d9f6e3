// Node tree: linking, path lookup and the two traversals.
#include "scene/SceneNode.h"

#include <algorithm>

namespace {

uint64_t nextRevision = 1;
constexpr std::string_view parentSegment = "..";

// Where a node listed from `hint` on (or, failing that, before it) sits now; the list's size
// when it is gone. A node listed twice is found at the entry nearest the walker's place.
std::size_t placeNear(const std::vector<SceneNode*>& list, const SceneNode* node, std::size_t hint) {
    for (std::size_t i = hint; i < list.size(); ++i)
        if (list[i] == node) return i;
    for (std::size_t i = std::min(hint, list.size()); i-- > 0;)
        if (list[i] == node) return i;
    return list.size();
}

} // namespace

SceneNode::SceneNode() : anchor(std::make_shared<Anchor>(Anchor{this})), revision(nextRevision++) {}

SceneNode::~SceneNode() {
    anchor->node = nullptr;
}

void SceneNode::childrenChanged() {
    revision = nextRevision++;
}

SceneNode::Link& SceneNode::linkNamed(std::string_view segment) {
    if (segment == parentSegment) return up;
    return links[std::string(segment)];
}

void SceneNode::link(SceneNode* child) {
    linkNamed(child->name) = child->anchor;
    child->linkNamed(parentSegment) = anchor;
}

void SceneNode::unlisted(std::size_t entries) {
    listings -= std::min(listings, entries);
}

void SceneNode::addChild(SceneNode* child) {
    children.push_back(child);
    ++child->listings;
    childrenChanged();
    link(child);
}

void SceneNode::insertChild(SceneNode* child, int position) {
    const int ring = static_cast<int>(children.size()) + 1;
    const int index = position <= 0 ? 0 : position % ring;
    children.insert(children.begin() + index, child);
    ++child->listings;
    childrenChanged();
    link(child);
}

SceneNode* SceneNode::followLink(std::string_view segment) const {
    if (segment == parentSegment) return up != nullptr ? up->node : nullptr;
    const auto entry = links.find(segment);
    return entry != links.end() && entry->second != nullptr ? entry->second->node : nullptr;
}

SceneNode* SceneNode::find(const std::string& path) const {
    const SceneNode* node = this;
    const std::string_view rest = path;
    std::string_view::size_type start = 0;
    while (start < rest.size()) {
        const auto slash = rest.find('/', start);
        const auto end = slash == std::string_view::npos ? rest.size() : slash;
        node = node->followLink(rest.substr(start, end - start));
        if (node == nullptr) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneNode*>(node);
}

void SceneNode::findChildren(const std::string& childName, std::vector<SceneNode*>& list) const {
    list.clear();
    for (SceneNode* child : children)
        if (child->name == childName) list.push_back(child);
}

bool SceneNode::hasChildNamed(const std::string& childName) const {
    return std::any_of(children.begin(), children.end(),
                       [&](const SceneNode* child) { return child->name == childName; });
}

void SceneNode::removeChild(SceneNode* child, bool deleteIt) {
    if (deleteIt && child != nullptr) delete child;
    const std::size_t entries = std::erase(children, child);
    if (!deleteIt && child != nullptr) child->unlisted(entries);
    childrenChanged();
}

void SceneNode::removeChildrenNamed(const std::string& childName, bool deleteThem) {
    std::vector<SceneNode*> matches;
    findChildren(childName, matches);
    for (SceneNode* child : matches)
        removeChild(child, deleteThem);
}

void SceneNode::setActive(bool on) {
    active = on;
    if (on)
        onActivate();
    else
        onDeactivate();
}

void SceneNode::setDescendantsActive(bool on) {
    // Index-based: a hook may change the list it is walked from.
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneNode* child = children[i];
        child->setActive(on);
        child->setDescendantsActive(on);
    }
}

bool SceneNode::runUpdate() {
    ++tickCounter;
    if (tickCounter % divider != 0) return true;
    tickCounter = 0;
    return update();
}

void SceneNode::updateChildren() {
    // The walker keeps its place by index; nodes may add, insert and remove entries of this
    // list while being updated, so the place is found again after each child's turn.
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneNode* child = children[i];
        if (!child->active) continue;
        const bool keep = child->runUpdate();
        child->updateChildren();
        // The child may have moved in the list (an insertion or a removal in front of it);
        // look it up from its last known place.
        if (i >= children.size() || children[i] != child) {
            const std::size_t place = placeNear(children, child, i);
            if (place == children.size()) continue; // removed by someone else: carry on at i
            i = place;
        }
        if (!keep) finishChild(child, i);
    }
}

// Goes on with the element that now follows the entry before the child, counting the child's
// other entries in front of it that go too. A child listed once loses the entry the walker stands
// on, without a search: a crowded field loses hundreds of children in one walk.
void SceneNode::finishChild(SceneNode* child, std::size_t& place) {
    const bool onlyEntry = child->listings == 1;
    const auto before = onlyEntry ? 0
                                  : std::count(children.begin(),
                                               children.begin() + static_cast<std::ptrdiff_t>(place), child);
    delete child;
    if (onlyEntry && place < children.size() && children[place] == child)
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(place));
    else
        std::erase(children, child);
    childrenChanged();
    place -= static_cast<std::size_t>(before) + 1;
}

void SceneNode::drawChildren(bool force) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneNode* child = children[i];
        if (!child->active && !force) continue;
        child->draw();
        child->drawChildren(force);
    }
}
