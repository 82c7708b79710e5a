/*
 * One press of Parse advances the shared LL(1) step, with actions dropped.
 */
#include "parse_driver.h"

#include "ll1_step.h"

void parseStep(Workspace& ws) {
    static constexpr DriverMode Parsing{StepMode::Parsing, "Parsing...", "Parse Successful",
                                        nullptr};
    ll1Step(ws, Parsing);
}
