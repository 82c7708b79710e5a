#include "button_bar.h"

#include <QPushButton>

#include "text_label.h"
#include "zoom.h"

namespace {

struct StepButton {
    int id;
    int x;
    int width;
};

// ORDER BUTTONS: in creation order; all stand at y 15 and are 25 high.
constexpr StepButton StepButtons[] = {
    {100, 20, 50},
    {200, 80, 60},
    {300, 150, 70},
    {400, 230, 70},
};
static_assert(std::size(StepButtons) == ButtonNames.size());

constexpr int StatusLineId = 500;

}  // namespace

ButtonBar::ButtonBar(QWidget* parent, Zoom& zoom) : QWidget(parent) {
    setObjectName("ButtonBar");
    setWindowTitle("Button");
    for (std::size_t i = 0; i < ButtonNames.size(); ++i) {
        const StepButton& step = StepButtons[i];
        const ButtonName& name = ButtonNames[i];
        auto* button = new QPushButton(QString::fromLatin1(name.caption.data(),
                                                           static_cast<qsizetype>(name.caption.size())),
                                       this);
        button->setObjectName(QString("button%1").arg(step.id));
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
        zoom.place(button, {step.x, 15, step.width, 25});
        buttons_.push_back(button);
        connect(button, &QPushButton::clicked, this,
                [this, which = name.button] { emit clicked(which); });
    }
    status_ = new TextLabel(this);
    status_->setObjectName(QString("status%1").arg(StatusLineId));
    // It reaches past the bar's right edge (x 570 against 551); the bar cuts a long text there.
    status_->setAccessibleName("Status");
    zoom.place(status_, {370, 20, 200, 25});
}

void ButtonBar::bind(Workspace& ws) { status_->bind(ws.status); }

void ButtonBar::refresh() { status_->refresh(); }

void ButtonBar::setStatusToolTip(const QString& text) { status_->setToolTip(text); }
