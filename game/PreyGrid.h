// The eaters' prey binned by place: an eater looks through the cells around it, nearest first,
// and finds the very prey a look through every enemy of the field would, at a cost that does
// not grow with the crowd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Enemy;
class SceneNode;

class PreyGrid {
  public:
    // An enemy's turn begins. The field's first enemy opens its tick: the prey are binned afresh
    // there, so places changed between ticks count as well.
    void turnBegins(const Enemy& enemy, const SceneNode& field);
    // A prey took its step: it moves to the cell of its new place.
    void moved(const Enemy& prey, const SceneNode& field);
    // The nearest living non-eater of the field to (x, y) by the straight distance between
    // top-left corners, without the wrap, as a look through the field's list finds it: the
    // earliest in the list on a tie, and none unless nearer than farAway.
    Enemy* nearest(const SceneNode& field, float x, float y, float farAway);

  private:
    // The place is kept beside the prey, so a look reads the enemy itself only for a prey that
    // would be nearer.
    struct Slot {
        Enemy* prey;
        float x;
        float y;
        int cell;
        std::size_t placeInCell;
    };
    bool binnedFor(const SceneNode& field) const;
    void rebuild(const SceneNode& field);
    void putInCell(std::size_t slot, int cell);
    void visitCell(int cell, float x, float y, Enemy*& best, float& bestDistance,
                   std::size_t& bestSlot) const;

    const SceneNode* binnedField = nullptr;
    uint64_t binnedRevision = 0;
    const Enemy* firstEnemy = nullptr;
    std::vector<Slot> slots; // in list order, so a slot's number settles a tie
    std::vector<std::vector<std::size_t>> cells;
};
