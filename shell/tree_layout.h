#pragma once
// A tidy top-down layout of the parse tree, as textbooks draw it (Reingold and Tilford): each
// subtree is laid out on its own, its children's subtrees are pushed together as closely as
// their outlines level by level allow, and a parent stands centred over its first and last
// child. A press changes one node and adds its children, so only that node's ancestors are
// laid out again. A folded node stands as a leaf: its subtree is hidden and takes no room.

#include <functional>
#include <utility>
#include <vector>

class ParseTree;

class TreeLayout {
public:
    static constexpr double Gap = 10;  // between neighbouring subtrees

    // Lays out the nodes that changed since the last call: those added, the ones named in
    // `changed`, and their ancestors. width(i) is the drawn width of node i; folded[i] is
    // non-zero for a folded node (nodes beyond its end are not).
    void update(const ParseTree& tree, const std::vector<int>& changed,
                const std::function<double(int)>& width, const std::vector<char>& folded);
    void clear() { placed_.clear(); }
    int laidOut() const { return static_cast<int>(placed_.size()); }

    double centre(int node) const { return centre_[static_cast<std::size_t>(node)]; }
    int depth(int node) const { return depth_[static_cast<std::size_t>(node)]; }
    bool shown(int node) const { return !hidden_[static_cast<std::size_t>(node)]; }
    double width() const { return right_ - left_; }  // left_ is 0 after update
    int levels() const { return levels_; }

private:
    struct Placed {
        double offset = 0;  // centre relative to the parent's centre
        double width = 0;
        std::vector<std::pair<double, double>> outline;  // per level below: leftmost, rightmost
    };
    void place(const ParseTree& tree, int node, bool folded);

    std::vector<Placed> placed_;
    std::vector<double> centre_;
    std::vector<int> depth_;
    std::vector<char> hidden_;                               // under a folded node
    std::vector<std::pair<double, double>> previous_, row_;  // scratch, kept for its capacity
    std::vector<double> at_;
    double left_ = 0, right_ = 0;
    int levels_ = 0;
};
