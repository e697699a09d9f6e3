// The node tree that every screen, widget and game object lives in: named children, links by
// relative path, update dividers, activation, and the update and draw traversals.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SceneNode {
  public:
    SceneNode();
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    virtual bool update() { return true; }
    virtual void draw() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}

    // List children only through these two: a node counts the lists that hold it, which lets a
    // finished child go without a search through the list.
    void addChild(SceneNode* child);
    // Position p lands at p modulo (number of children + 1); 0 or less inserts at the front.
    void insertChild(SceneNode* child, int position);
    SceneNode* find(const std::string& path) const;
    void findChildren(const std::string& name, std::vector<SceneNode*>& list) const;
    bool hasChildNamed(const std::string& name) const;
    void removeChild(SceneNode* child, bool deleteIt);
    void removeChildrenNamed(const std::string& name, bool deleteThem);
    void setActive(bool on);
    void setDescendantsActive(bool on);
    // Changes whenever the list of children does, and is never the same for two lists: a node
    // that walks another's children every tick can keep what it found until this moves on.
    uint64_t childrenRevision() const { return revision; }

    bool runUpdate();
    void updateChildren();
    void drawChildren(bool force);

    int divider = 1;
    std::string name = "unnamed";
    std::vector<SceneNode*> children;
    int tickCounter = 0;
    bool active = true;

  private:
    // Every node has one anchor, which forgets it when the node is deleted. A link holds the
    // anchor of the node it was made for, so a node deleted since (or a new node that happens to
    // reuse its address) is never handed out.
    struct Anchor {
        SceneNode* node;
    };
    using Link = std::shared_ptr<const Anchor>;
    void link(SceneNode* child);
    Link& linkNamed(std::string_view segment);
    SceneNode* followLink(std::string_view segment) const;
    void childrenChanged();
    void finishChild(SceneNode* child, std::size_t& place);
    void unlisted(std::size_t entries);

    std::shared_ptr<Anchor> anchor;
    // Entries of children lists that hold this node, or more (a list cleared by hand is not
    // counted off): one means the entry the walker stands on is the only one.
    std::size_t listings = 0;
    // The parent's link is asked for on every tick by every node: it is kept apart from the map.
    Link up;
    std::map<std::string, Link, std::less<>> links;
    uint64_t revision;
};
