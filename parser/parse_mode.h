#pragma once
// Parsing: the LL(1) step with the action symbols dropped as they reach the top.

#include "ll1_step.h"

inline constexpr DriverMode ParseMode{StepMode::Parsing, "Parsing...", "Parse Successful", nullptr};
