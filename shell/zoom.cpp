#include "zoom.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The steps of Zoom In and Zoom Out; Fit to Screen may land between them.
constexpr double Ladder[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The scroll bars of the placed controls: as wide as the zoom makes them, and drawn flat.
// The style's own bars are drawn with gradients and lines that the raster engine splits among
// threads once a bar is a hundred pixels tall; at a large zoom that cost more than the rest
// of a press together.
class ScrollBarStyle : public QProxyStyle {
public:
    explicit ScrollBarStyle(const Zoom& zoom) : zoom_(zoom) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        int base = QProxyStyle::pixelMetric(metric, option, widget);
        bool scrollBar = metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin;
        return scrollBar ? zoom_.scaled(base) : base;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const QPalette& colours = bar->palette;
        painter->fillRect(bar->rect, colours.color(QPalette::Window));
        QRect handle = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        bool pressed = bar->activeSubControls & SC_ScrollBarSlider && bar->state & State_Sunken;
        painter->fillRect(handle, colours.color(pressed ? QPalette::Dark : QPalette::Mid));
        bool across = bar->orientation == Qt::Horizontal;
        const std::pair<SubControl, PrimitiveElement> arrows[] = {
            {SC_ScrollBarSubLine, across ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
            {SC_ScrollBarAddLine, across ? PE_IndicatorArrowRight : PE_IndicatorArrowDown}};
        for (auto [part, arrow] : arrows) {
            QStyleOption button = *bar;
            button.rect = subControlRect(control, bar, part, widget);
            if (!(bar->state & State_Enabled)) button.state &= ~State_Enabled;
            drawPrimitive(arrow, &button, painter, widget);
        }
    }

private:
    const Zoom& zoom_;
};

}  // namespace

Zoom::Zoom(QObject* parent)
    : QObject(parent),
      actualFont_(QApplication::font()),
      scrollBarStyle_(new ScrollBarStyle(*this)) {
    scrollBarStyle_->setParent(this);
}

void Zoom::setFactor(double factor) {
    factor = std::round(std::clamp(factor, Smallest, Largest) * 100) / 100;
    if (factor == factor_) return;
    factor_ = factor;
    apply();
    emit changed(factor_);
}

void Zoom::zoomIn() {
    for (double step : Ladder)
        if (step > factor_ + 0.001) return setFactor(step);
}

void Zoom::zoomOut() {
    for (auto step = std::rbegin(Ladder); step != std::rend(Ladder); ++step)
        if (*step < factor_ - 0.001) return setFactor(*step);
}

int Zoom::scaled(int length) const { return static_cast<int>(std::lround(length * factor_)); }

QRect Zoom::scaled(const QRect& atActualSize) const {
    const QRect& r = atActualSize;
    return {scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height())};
}

QSize Zoom::scaled(const QSize& atActualSize) const {
    return {scaled(atActualSize.width()), scaled(atActualSize.height())};
}

QFont Zoom::font() const {
    QFont font = actualFont_;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor_);
    else
        font.setPixelSize(scaled(font.pixelSize()));
    return font;
}

void Zoom::place(QWidget* control, const QRect& atActualSize) {
    placed_.push_back({control, atActualSize});
    keepFrames(control);
    thickenScrollBars(control);
    control->setGeometry(scaled(atActualSize));
}

void Zoom::follow(QWidget* window) {
    followed_.push_back({window, window->size()});
    window->setFont(font());
    window->installEventFilter(this);
    resizeOnScreen(window, followed_.back().atActualSize);
}

namespace {

QRect roomOf(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// Its frame moved within the room, as far as it needs.
void keepOnScreen(QWidget* window) {
    QRect frame = window->frameGeometry();
    QRect room = roomOf(window);
    QPoint at(
        std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
        std::clamp(frame.y(), room.top(),
                   std::max(room.top(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window->move(at);
}

}  // namespace

void Zoom::resizeOnScreen(QWidget* window, QSize atActualSize) const {
    QSize frame = window->frameGeometry().size() - window->size();
    window->resize(scaled(atActualSize).boundedTo(roomOf(window).size() - frame));
    if (window->isVisible()) keepOnScreen(window);
}

bool Zoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowStateChange) return false;
    for (Followed& f : followed_) {
        if (f.window != watched || f.window->isMinimized()) continue;
        if (f.waiting) resizeOnScreen(f.window, f.atActualSize);
        f.waiting = false;
        if (event->type() != QEvent::Show) continue;
        // Its frame is known once it shows.
        QSize frame = f.window->frameGeometry().size() - f.window->size();
        QSize bounded = f.window->size().boundedTo(roomOf(f.window).size() - frame);
        if (bounded != f.window->size()) f.window->resize(bounded);
        keepOnScreen(f.window);
    }
    return false;
}

// A frame's lines thicken with the rest, so that the areas inside stay in proportion.
void Zoom::keepFrames(QWidget* control) {
    QList<QFrame*> frames = control->findChildren<QFrame*>();
    if (auto* own = qobject_cast<QFrame*>(control)) frames.prepend(own);
    for (QFrame* frame : frames) {
        if (frame->frameShape() == QFrame::NoFrame) continue;
        frames_.push_back({frame, frame->lineWidth()});
        frame->setLineWidth(scaled(frame->lineWidth()));
    }
}

// Placed controls go before the zoom does, so none outlives the style it is given.
void Zoom::thickenScrollBars(QWidget* control) {
    for (QScrollBar* bar : control->findChildren<QScrollBar*>()) bar->setStyle(scrollBarStyle_);
}

void Zoom::apply() {
    for (const Frame& f : frames_)
        if (auto* frame = qobject_cast<QFrame*>(f.frame.data()))
            frame->setLineWidth(scaled(f.lineWidth));
    for (const Placed& p : placed_) {
        if (!p.control) continue;
        p.control->setGeometry(scaled(p.atActualSize));
        thickenScrollBars(p.control);  // setting the style again makes them ask for their size
    }
    for (Followed& f : followed_) {
        if (!f.window) continue;
        f.window->setFont(font());
        // Resizing a minimised window would bring it back, wherever the system puts it.
        f.waiting = f.window->isMinimized();
        if (!f.waiting) resizeOnScreen(f.window, f.atActualSize);
    }
}
