/*
 * Decides run bounds from button and outcome; a Started press opens a new run even when the same
 * button's last run never ended.
 */
#include "run_bounds.h"

bool endsRun(PressKind press) {
    return press.button == Button::QuadFile || press.outcome == Outcome::Succeeded ||
           press.outcome == Outcome::Failed || press.outcome == Outcome::Written;
}

bool continuesRun(PressKind previous, PressKind press) {
    return press.outcome != Outcome::Started && press.button != Button::QuadFile &&
           previous.button == press.button && !endsRun(previous);
}
