/*
 * Builds the step buttons from two tables read side by side, one for places and one for captions,
 * and turns each click into the clicked signal carrying the button's value. The status label is
 * only placed here; what it shows comes from the workspace handed over in bind().
 */
#include "button_bar.h"

#include <QPushButton>

#include "text_label.h"
#include "window_layout.h"
#include "zoom.h"

// The loop below reads both tables with one index.
static_assert(std::size(StepButtonPlaces) == ButtonNames.size());

ButtonBar::ButtonBar(QWidget* parent, Zoom& zoom) : QWidget(parent) {
    setObjectName("ButtonBar");
    setWindowTitle("Button");
    for (std::size_t i = 0; i < ButtonNames.size(); ++i) {
        const WidgetPlace& step = StepButtonPlaces[i];
        const ButtonName& name = ButtonNames[i];
        auto* button = new QPushButton(
            QString::fromLatin1(name.caption.data(), static_cast<qsizetype>(name.caption.size())),
            this);
        button->setObjectName(QString("button%1").arg(step.id));
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
        zoom.place(button, {step.x, step.y, step.width, step.height});
        buttons_.push_back(button);
        // The value is copied into the handler, since the loop's reference is gone by the time of
        // a click.
        connect(button, &QPushButton::clicked, this,
                [this, which = name.button] { emit clicked(which); });
    }
    status_ = new TextLabel(this);
    status_->setObjectName(QString("status%1").arg(StatusLinePlace.id));
    status_->setAccessibleName("Status");
    zoom.place(status_, {StatusLinePlace.x, StatusLinePlace.y, StatusLinePlace.width,
                         StatusLinePlace.height});
}

void ButtonBar::bind(Workspace& ws) { status_->bind(ws.status); }

void ButtonBar::refresh() { status_->refresh(); }

void ButtonBar::setStatusToolTip(const QString& text) { status_->setToolTip(text); }
