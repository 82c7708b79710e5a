#include "tab_order.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr int LevelWithin = 4;  // tops this close stand on one line

}  // namespace

void orderTabsByLayout(QWidget* window) {
    std::vector<std::pair<QPoint, QWidget*>> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A pane whose focus is an editor inside it stands for the editor, where it stands.
        QWidget* takes = w->focusProxy();
        if (takes && !w->isAncestorOf(takes)) continue;  // a part of a control, as a viewport
        if (w->isWindow() || !((takes ? takes : w)->focusPolicy() & Qt::TabFocus)) continue;
        if (w->parentWidget() && w->parentWidget()->focusProxy() == w) continue;
        if (w->window() != window) continue;    // the controls of a tool window are its own
        if (!w->isVisibleTo(window)) continue;  // a folded part joins when it shows
        controls.emplace_back(w->mapTo(window, QPoint(0, 0)), w);
    }
    auto byTop = [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); };
    std::stable_sort(controls.begin(), controls.end(), byTop);
    for (auto line = controls.begin(); line != controls.end();) {
        auto end = std::find_if(line, controls.end(), [&](const auto& c) {
            return c.first.y() > line->first.y() + LevelWithin;
        });
        std::stable_sort(line, end,
                         [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
        line = end;
    }

    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
}
