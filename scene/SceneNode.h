// The node tree that every screen, widget and game object lives in: named children, links by
// relative path, update dividers, activation, and the update and draw traversals.
#pragma once

#include <cstdint>
#include <map>
#include <string>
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
    // A link remembers which node it was made for, so a node deleted since (or a new node that
    // happens to reuse its address) is never handed out.
    struct Link {
        SceneNode* node;
        uint64_t serial;
    };
    void link(SceneNode* child);
    SceneNode* followLink(const std::string& segment) const;
    void childrenChanged();

    std::map<std::string, Link, std::less<>> links;
    uint64_t serial;
    uint64_t revision;
};
