/*
 * Computes node positions in two passes. The first runs from the last node to the first and redoes
 * only dirty nodes, leaving in placed_ each one's outline and its children's offsets, which
 * persist between calls. The second runs the other way over the whole tree and turns the offsets
 * into absolute centres, depths and hidden flags. Both rely on a parent's index being lower than
 * its children's.
 */
#include "tree_layout.h"

#include <algorithm>

#include "parse_tree.h"

void TreeLayout::update(const ParseTree& tree, const std::vector<int>& changed,
                        const std::function<double(int)>& width, const std::vector<char>& folded) {
    auto isFolded = [&folded](int node) {
        return static_cast<std::size_t>(node) < folded.size() &&
               folded[static_cast<std::size_t>(node)];
    };
    int count = tree.nodeCount();
    if (laidOut() > count) placed_.clear();  // nodes went: lay out everything again
    int fresh = laidOut();
    placed_.resize(static_cast<std::size_t>(count));
    std::vector<char> dirty(static_cast<std::size_t>(count), 0);
    for (int i = fresh; i < count; ++i) dirty[static_cast<std::size_t>(i)] = 1;
    for (int node : changed)
        if (node >= 0 && node < count) dirty[static_cast<std::size_t>(node)] = 1;
    // Children come after their parent, so the nodes from the last up meet children first. A
    // subtree whose width and outline came out as before leaves its parent's layout alone.
    for (int i = count - 1; i >= 0; --i) {
        if (!dirty[static_cast<std::size_t>(i)]) continue;
        Placed& p = placed_[static_cast<std::size_t>(i)];
        double oldWidth = p.width;
        // The swap keeps the old outline for the comparison below and hands place() a vector whose
        // capacity it can reuse.
        std::swap(p.outline, previous_);
        p.width = width(i);
        place(tree, i, isFolded(i));
        int parent = tree.node(i).parent;
        // A new node dirties its parent whatever its size, as the parent's row has no place for it
        // yet.
        if (parent >= 0 && (i >= fresh || p.width != oldWidth || p.outline != previous_))
            dirty[static_cast<std::size_t>(parent)] = 1;
    }

    centre_.assign(static_cast<std::size_t>(count), 0);
    depth_.assign(static_cast<std::size_t>(count), 0);
    hidden_.assign(static_cast<std::size_t>(count), 0);
    left_ = right_ = 0;
    levels_ = count > 0 ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        const Placed& p = placed_[static_cast<std::size_t>(i)];
        int parent = tree.node(i).parent;
        if (parent >= 0) {
            auto up = static_cast<std::size_t>(parent);
            // The flag passes from parent to child, so one fold hides every level below it. A
            // hidden node's offset is not read and its box does not widen the tree.
            hidden_[static_cast<std::size_t>(i)] = hidden_[up] || isFolded(parent);
            if (hidden_[static_cast<std::size_t>(i)]) continue;
            centre_[static_cast<std::size_t>(i)] = centre_[up] + p.offset;
            depth_[static_cast<std::size_t>(i)] = depth_[up] + 1;
        }
        left_ = std::min(left_, centre_[static_cast<std::size_t>(i)] - p.width / 2);
        right_ = std::max(right_, centre_[static_cast<std::size_t>(i)] + p.width / 2);
        levels_ = std::max(levels_, depth_[static_cast<std::size_t>(i)] + 1);
    }
    for (double& c : centre_) c -= left_;
    right_ -= left_;
    left_ = 0;
}

void TreeLayout::place(const ParseTree& tree, int node, bool folded) {
    const TreeNode& n = tree.node(node);
    Placed& p = placed_[static_cast<std::size_t>(node)];
    p.outline.clear();
    // An empty outline makes a folded node count as a single level when its own parent packs its
    // row.
    if (n.childCount == 0 || folded) return;
    // The children's row, the first child's centre at 0: each next child goes as far left as
    // the outlines of those before it allow.
    std::vector<double>& at = at_;
    at.assign(static_cast<std::size_t>(n.childCount), 0);
    std::vector<std::pair<double, double>>& row = row_;  // level 0: the children themselves
    row.clear();
    auto first = static_cast<std::size_t>(n.firstChild);
    for (int c = 0; c < n.childCount; ++c) {
        const Placed& child = placed_[first + static_cast<std::size_t>(c)];
        std::size_t levels = child.outline.size() + 1;
        auto extent = [&](std::size_t level) {
            return level == 0 ? std::pair{-child.width / 2, child.width / 2}
                              : child.outline[level - 1];
        };
        double shift = 0;
        if (c > 0) {
            shift = -1e300;
            // Only levels that both sides have can collide. With leaves 40 and 60 wide the row
            // ends at 20 and the second starts at -30, so the shift is 20 + 30 + 10 = 60.
            for (std::size_t l = 0; l < std::min(levels, row.size()); ++l)
                shift = std::max(shift, row[l].second - extent(l).first + Gap);
        }
        at[static_cast<std::size_t>(c)] = shift;
        for (std::size_t l = 0; l < levels; ++l) {
            auto [left, right] = extent(l);
            if (l < row.size()) {
                row[l].first = std::min(row[l].first, left + shift);
                row[l].second = std::max(row[l].second, right + shift);
            } else {
                row.emplace_back(left + shift, right + shift);
            }
        }
    }
    // Moves the origin from the first child's centre to the parent's: the leaves at 0 and 60 get
    // offsets -30 and 30.
    double middle = (at.front() + at.back()) / 2;
    for (int c = 0; c < n.childCount; ++c)
        placed_[first + static_cast<std::size_t>(c)].offset =
            at[static_cast<std::size_t>(c)] - middle;
    for (auto& [left, right] : row) p.outline.emplace_back(left - middle, right - middle);
}
