#pragma once

#include "workspace.h"

void parseStep(Workspace& ws);  // one press of Parse
