#include "button_bar.h"

#include <QPushButton>

#include "compile_driver.h"
#include "parse_driver.h"
#include "quad_file.h"
#include "scanner.h"
#include "text_label.h"
#include "zoom.h"

namespace {

struct StepButton {
    int id;
    const char* text;
    int x;
    int width;
    void (*operation)(Workspace&);
};

// In creation order; all stand at y 15 and are 25 high.
constexpr StepButton StepButtons[] = {
    {100, "Scan", 20, 50, scanCommand},
    {200, "Parse", 80, 60, parseStep},
    {300, "Compile", 150, 70, compileStep},
    {400, "QuadFile", 230, 70, writeQuadFile},
};

constexpr int StatusLineId = 500;

}  // namespace

ButtonBar::ButtonBar(QWidget* parent, Zoom& zoom) : QWidget(parent) {
    setObjectName("ButtonBar");
    setWindowTitle("Button");
    for (const StepButton& step : StepButtons) {
        auto* button = new QPushButton(step.text, this);
        button->setObjectName(QString("button%1").arg(step.id));
        button->setAutoDefault(false);
        button->setAccessibleName(step.text);
        zoom.place(button, {step.x, 15, step.width, 25});
        buttons_.push_back(button);
        connect(button, &QPushButton::clicked, this, [this, operation = step.operation] {
            if (!ws_) return;
            operation(*ws_);
            emit stepped();
        });
    }
    status_ = new TextLabel(this);
    status_->setObjectName(QString("status%1").arg(StatusLineId));
    // It reaches past the bar's right edge (x 570 against 551); the bar cuts a long text there.
    status_->setAccessibleName("Status");
    zoom.place(status_, {370, 20, 200, 25});
}

void ButtonBar::bind(Workspace& ws) {
    ws_ = &ws;
    status_->bind(ws.status);
}

void ButtonBar::refresh() { status_->refresh(); }
