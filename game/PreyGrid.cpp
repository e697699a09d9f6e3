// The prey binned in square cells over the world; places beyond its edges count in the edge cells.
#include "game/PreyGrid.h"

#include "game/Enemy.h"
#include "render/Viewport.h"
#include "scene/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int cellPixels = 128;
constexpr float cellSize = static_cast<float>(cellPixels);
constexpr int columns = (WORLD_WIDTH + cellPixels - 1) / cellPixels;
constexpr int rows = (WORLD_HEIGHT + cellPixels - 1) / cellPixels;
// Far more than the rounding of a distance below farAway: a cell this much beyond the best
// distance so far cannot hold a nearer prey, nor one as near.
constexpr float roundingSlack = 1.0f;

int cellOf(float x, float y) {
    const int column = static_cast<int>(std::clamp(x / cellSize, 0.0f, static_cast<float>(columns - 1)));
    const int row = static_cast<int>(std::clamp(y / cellSize, 0.0f, static_cast<float>(rows - 1)));
    return row * columns + column;
}

bool isEnemy(const SceneNode* node) {
    return node->name == "enemy";
}

} // namespace

bool PreyGrid::binnedFor(const SceneNode& field) const {
    return binnedField == &field && binnedRevision == field.childrenRevision();
}

void PreyGrid::turnBegins(const Enemy& enemy, const SceneNode& field) {
    // A grid out of date is binned afresh at the next look anyway.
    if (binnedFor(field) && &enemy == firstEnemy) rebuild(field);
}

void PreyGrid::moved(const Enemy& prey, const SceneNode& field) {
    if (!binnedFor(field) || prey.preySlot >= slots.size() || slots[prey.preySlot].prey != &prey) return;
    Slot& slot = slots[prey.preySlot];
    slot.x = prey.x;
    slot.y = prey.y;
    const int cell = cellOf(prey.x, prey.y);
    if (cell == slot.cell) return;
    std::vector<std::size_t>& old = cells[static_cast<std::size_t>(slot.cell)];
    const std::size_t last = old.back();
    old[slot.placeInCell] = last;
    slots[last].placeInCell = slot.placeInCell;
    old.pop_back();
    putInCell(prey.preySlot, cell);
}

void PreyGrid::rebuild(const SceneNode& field) {
    binnedField = &field;
    binnedRevision = field.childrenRevision();
    firstEnemy = nullptr;
    slots.clear();
    cells.resize(static_cast<std::size_t>(columns * rows));
    for (std::vector<std::size_t>& cell : cells)
        cell.clear();
    for (SceneNode* node : field.children) {
        if (!isEnemy(node)) continue;
        auto* enemy = static_cast<Enemy*>(node);
        if (firstEnemy == nullptr) firstEnemy = enemy;
        if (enemy->kind == EATER_KIND) continue;
        enemy->preySlot = slots.size();
        slots.push_back({enemy, enemy->x, enemy->y, 0, 0});
        putInCell(enemy->preySlot, cellOf(enemy->x, enemy->y));
    }
}

void PreyGrid::putInCell(std::size_t slot, int cell) {
    std::vector<std::size_t>& members = cells[static_cast<std::size_t>(cell)];
    slots[slot].cell = cell;
    slots[slot].placeInCell = members.size();
    members.push_back(slot);
}

// The distance as the eaters have always measured it, compared the same way.
void PreyGrid::visitCell(int cell, float x, float y, Enemy*& best, float& bestDistance,
                         std::size_t& bestSlot) const {
    for (const std::size_t slot : cells[static_cast<std::size_t>(cell)]) {
        const Slot& place = slots[slot];
        const float dx = place.x - x;
        const float dy = place.y - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        const bool nearer = d < bestDistance || (d == bestDistance && best != nullptr && slot < bestSlot);
        Enemy* prey = place.prey;
        if (nearer && !prey->dead) { // a prey eaten or shot this tick has no meal left in it
            best = prey;
            bestDistance = d;
            bestSlot = slot;
        }
    }
}

// Rings of cells around the eater's, outwards. A prey in ring r lies more than r - 1 cells away
// along a row or a column (an edge cell holds the places beyond the edge, further still), so the
// look ends once that exceeds the best distance found.
Enemy* PreyGrid::nearest(const SceneNode& field, float x, float y, float farAway) {
    if (!binnedFor(field)) rebuild(field);
    if (slots.empty()) return nullptr; // only eaters left: no cell to look through
    const int home = cellOf(x, y);
    const int homeColumn = home % columns;
    const int homeRow = home / columns;
    const int lastRing = std::max({homeColumn, columns - 1 - homeColumn, homeRow, rows - 1 - homeRow});
    Enemy* best = nullptr;
    float bestDistance = farAway;
    std::size_t bestSlot = 0;
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (best != nullptr && static_cast<float>(ring - 1) * cellSize > bestDistance + roundingSlack) break;
        const int top = std::max(homeRow - ring, 0);
        const int bottom = std::min(homeRow + ring, rows - 1);
        for (int row = top; row <= bottom; ++row) {
            const bool edgeRow = row == homeRow - ring || row == homeRow + ring;
            const int step = edgeRow ? 1 : 2 * ring;
            for (int column = homeColumn - ring; column <= homeColumn + ring; column += std::max(step, 1)) {
                if (column < 0 || column >= columns) continue;
                visitCell(row * columns + column, x, y, best, bestDistance, bestSlot);
            }
        }
    }
    return best;
}
