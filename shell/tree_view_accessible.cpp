/*
 * Presents the tree view to assistive technology through two kinds of interface: one for the view
 * itself and one for each node, held as a flat list of children in which a child's number is its
 * node index. Qt calls the factory when it needs an interface for a widget; node interfaces are
 * made on first request, registered with Qt and found again by id. Nothing about a node is copied,
 * so each answer reflects the view and tree at the moment of asking.
 */
#include "tree_view_accessible.h"

#include <QAccessibleWidget>
#include <QHash>

#include "parse_tree.h"
#include "tree_view.h"

namespace {

// One node, known by its index; it stays valid while the tree has that many nodes.
class NodeAccessible : public QAccessibleInterface {
public:
    NodeAccessible(TreeView* view, int node) : view_(view), node_(node) {}

    // The pointer turns null when the view is destroyed, so a node interface that a reader still
    // holds reports itself invalid.
    bool isValid() const override { return view_ && node_ < view_->tree().nodeCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? view_->nodeText(node_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = node_ == view_->selectedNode();
        // Keyboard focus belongs to the view as a whole; the selected node counts as focused while
        // the view has it.
        s.focused = s.selected && view_->hasFocus();
        s.invisible = !view_->isShown(node_);
        s.expandable = view_->tree().node(node_).childCount > 0;
        s.collapsed = view_->isFolded(node_);
        s.expanded = s.expandable && !s.collapsed;
        return s;
    }
    QRect rect() const override {
        // The box is scaled by the zoom and laid around its centre: at zoom 1.5 a 40 by 20 box
        // becomes 60 by 30, with its corner 30 left of and 15 above the centre.
        QSizeF size = view_->nodeRect(node_).size() * view_->zoom();
        QPointF centre = view_->viewport()->mapToGlobal(view_->viewPosition(node_));
        return QRectF(centre - QPointF(size.width(), size.height()) / 2, size).toRect();
    }

private:
    QPointer<TreeView> view_;
    int node_;
};

class TreeViewAccessible : public QAccessibleWidget {
public:
    explicit TreeViewAccessible(TreeView* view) : QAccessibleWidget(view, QAccessible::Tree) {}
    ~TreeViewAccessible() override {
        // Registration handed the node interfaces to Qt's cache, so they must be deleted by id
        // here.
        for (QAccessible::Id id : std::as_const(nodes_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return view()->tree().nodeCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = nodes_.constFind(index);
        if (found != nodes_.constEnd()) return QAccessible::accessibleInterface(*found);
        auto* node = new NodeAccessible(view(), index);
        nodes_.insert(index, QAccessible::registerAccessibleInterface(node));
        return node;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the nodes already handed out; an interface made elsewhere gives -1.
        for (auto it = nodes_.constBegin(); it != nodes_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QPoint inView = view()->viewport()->mapFromGlobal(QPoint(x, y));
        int node = view()->nodeAt(inView);
        return node >= 0 ? child(node) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return view()->selectedNode() >= 0 ? child(view()->selectedNode()) : nullptr;
    }

private:
    TreeView* view() const { return static_cast<TreeView*>(widget()); }

    mutable QHash<int, QAccessible::Id> nodes_;  // the nodes asked for so far
};

QAccessibleInterface* treeViewFactory(const QString& className, QObject* object) {
    // The cast relies on the class name alone. Returning null lets Qt go on to other factories.
    if (className == QLatin1String("TreeView") && object && object->isWidgetType())
        return new TreeViewAccessible(static_cast<TreeView*>(object));
    return nullptr;
}

}  // namespace

void installTreeViewAccessibility() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(treeViewFactory);
    installed = true;
}
