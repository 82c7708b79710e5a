/*
 * Steps the LL(1) parser in one fixed mode; a full run repeats that step until it reports Ended.
 */
#include "compile_driver.h"

#include "actions.h"
#include "ll1_step.h"

namespace {

constexpr DriverMode Compiling{StepMode::Compiling, "Compiling...", "Compile Successful",
                               runAction};

}  // namespace

void compileStep(Workspace& ws) { ll1Step(ws, Compiling); }

void compileAll(Workspace& ws) {
    while (ll1Step(ws, Compiling) != StepResult::Ended) {
    }
}
