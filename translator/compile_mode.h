#pragma once
// Compiling is parsing with the action symbols kept on the stack and run when they reach
// the top.

#include "actions.h"
#include "ll1_step.h"

inline constexpr DriverMode CompileMode{StepMode::Compiling, "Compiling...", "Compile Successful",
                                        runAction};
